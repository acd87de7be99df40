/*
 * Turns a JSON configuration into an AdsConfig: loadAdsConfig loads the file and hands it to
 * parseAdsConfig, which checks and converts it. Both sets of unit identifiers are read whatever
 * isTest says, so the unused set has to be valid too. The placements block may be left out.
 */
#include "content/AdsData.h"

#include "content/Content.h"

namespace content {

namespace {

AdManager::UnitIds units(const Record& root, const char* field) {
    if (!root.has(field) || !root.json()[field].is_object())
        root.fail(field, "must be an object of unit identifiers");
    // The nested record carries the full path, such as "the configuration.testUnits", so errors
    // can point to the right block.
    Record r(root.json()[field], root.file(), root.where() + "." + field);
    AdManager::UnitIds ids{r.text("appOpen"), r.text("banner"), r.text("interstitial"), r.text("rewarded")};
    for (const auto* id : {&ids.appOpen, &ids.banner, &ids.interstitial, &ids.rewarded})
        if (id->empty()) r.fail("appOpen", "unit identifiers must not be empty");
    return ids;
}

}  // namespace

AdsConfig parseAdsConfig(const engine::Json& root, const std::string& file) {
    if (!root.is_object()) throw ContentError(file + ": the root must be an object");
    Record r(root, file, "the configuration");
    AdsConfig c;
    c.isTest = r.boolean("isTest", true);
    c.testUnits = units(r, "testUnits");
    c.productionUnits = units(r, "productionUnits");
    c.testDevice = r.text("testDevice", "");
    if (r.has("placements")) {
        if (!root["placements"].is_object()) r.fail("placements", "must be an object of switches");
        Record p(root["placements"], file, "placements");
        // The current value serves as the fallback, so a switch left out keeps the default from
        // AdsConfig.
        c.appOpen = p.boolean("appOpen", c.appOpen);
        c.topBanner = p.boolean("topBanner", c.topBanner);
        c.bottomBanner = p.boolean("bottomBanner", c.bottomBanner);
        c.rectBanner = p.boolean("rectBanner", c.rectBanner);
        c.interstitial = p.boolean("interstitial", c.interstitial);
        c.rewarded = p.boolean("rewarded", c.rewarded);
    }
    c.cooldownMinutes = r.integer("cooldownMinutes", c.cooldownMinutes);
    // Both ends are allowed: 0 and 1440, a full day, pass, while 1441 is refused.
    if (c.cooldownMinutes < 0 || c.cooldownMinutes > 24 * 60)
        r.fail("cooldownMinutes", "must be from 0 to 1440");
    c.consentRequired = r.boolean("consentRequired", c.consentRequired);
    return c;
}

AdsConfig loadAdsConfig(const std::string& file) {
    return parseAdsConfig(loadFile(file), file);
}

}  // namespace content
