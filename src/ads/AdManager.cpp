/*
 * Gives callers one shared AdManager through the _instance reference, which awake registers, and
 * answers each request for a rewarded advert with a logged warning.
 */
#include "ads/AdManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/Persistent.h"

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
