#include "ads/AdManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

AdManager* AdManager::instance() {
    if (AdManager* a = _instance.get()) return a;
    if (AdManager* found = engine::findObjectOfType<AdManager>()) {
        _instance = found;
        return found;
    }
    engine::Log::info("no Singleton obj");
    return nullptr;
}

void AdManager::awake() {
    if (_instance && _instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    _instance = this;
    engine::keepAcrossScenes(gameObject());
}

void AdManager::LoadRewardedAd(int requestCode) {
    engine::Log::warning("AdManager::LoadRewardedAd(" + std::to_string(requestCode) +
                         "): rewarded adverts have not arrived yet");
}
