#pragma once
// The advertising configuration (assets/data/ads.json): test mode, both sets
// of unit identifiers, the test device, which placements are requested, the
// interstitial cool-down and whether every player is asked for consent.
#include <string>

#include "ads/AdManager.h"
#include "engine/Json.h"

namespace content {

struct AdsConfig {
    bool isTest = true;
    AdManager::UnitIds testUnits, productionUnits;
    std::string testDevice;
    bool appOpen = true, topBanner = false, bottomBanner = false, rectBanner = false, interstitial = true,
         rewarded = true;
    int cooldownMinutes = 3;
    // Ask every player for advertising consent, wherever they are.
    bool consentRequired = false;
};

AdsConfig parseAdsConfig(const engine::Json& root, const std::string& file);
AdsConfig loadAdsConfig(const std::string& file = "ads.json");

}  // namespace content
