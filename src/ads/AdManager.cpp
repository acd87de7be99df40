#include "ads/AdManager.h"

#include <string>
#include "foundation/Persistent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

AdManager* AdManager::instance() {
    return foundation::persistentInstance(_instance);
}

void AdManager::awake() {
    if (!foundation::registerPersistent(_instance, this)) return;
}

void AdManager::LoadRewardedAd(int requestCode) {
    engine::Log::warning("AdManager::LoadRewardedAd(" + std::to_string(requestCode) +
                         "): rewarded adverts have not arrived yet");
}
