// The advertising configuration file: the shipped one reads, damaged ones are
// refused with the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "content/AdsData.h"
#include "content/Content.h"
#include "support/GameTest.h"

namespace {

// Loads the shipped advertising configuration and checks its values, then feeds hand-written JSON
// to the same parser's entry point to check what it accepts and refuses. Neither test needs a
// scene.
class AdsConfigTest : public testing_support::EngineTest {};

TEST_F(AdsConfigTest, TheShippedConfigurationIsInTestModeWithEveryRewardedPlacement) {
    content::AdsConfig c = content::loadAdsConfig();
    EXPECT_TRUE(c.isTest);
    EXPECT_TRUE(c.rewarded);
    EXPECT_FALSE(c.testUnits.rewarded.empty());
    // The two sets must differ, or test mode would request the production unit.
    EXPECT_NE(c.testUnits.rewarded, c.productionUnits.rewarded);
    EXPECT_FALSE(c.consentRequired);  // asked only where the law asks
    // The shipped file has consent switched off, so a second configuration is parsed to show that
    // the flag is really read.
    const std::string units = R"({"appOpen":"a","banner":"b","interstitial":"i","rewarded":"r"})";
    content::AdsConfig everywhere =
        content::parseAdsConfig(engine::Json::parse(R"({"testUnits":)" + units + R"(,"productionUnits":)" +
                                                    units + R"(,"consentRequired":true})"),
                                "ads.json");
    EXPECT_TRUE(everywhere.consentRequired);
}

TEST_F(AdsConfigTest, DamagedConfigurationsAreRefusedWithTheirField) {
    const std::string units = R"({"appOpen":"a","banner":"b","interstitial":"i","rewarded":"r"})";
    // The second field is a piece of text the error message must contain, usually the name of the
    // offending field.
    struct Case {
        std::string json;
        std::string names;
    };
    // Each text is well-formed JSON, so the refusal must come from the configuration's own checks:
    // a wrong root, a missing group or unit, a string where a flag belongs, or a negative number.
    const Case cases[] = {
        {"[]", "the root must be an object"},
        {R"({"productionUnits":)" + units + "}", "testUnits"},
        {R"({"testUnits":)" + units +
             R"(,"productionUnits":{"appOpen":"a","banner":"b","interstitial":"i"}})",
         "rewarded"},
        {R"({"testUnits":)" + units + R"(,"productionUnits":)" + units +
             R"(,"placements":{"appOpen":"yes"}})",
         "appOpen"},
        {R"({"testUnits":)" + units + R"(,"productionUnits":)" + units + R"(,"cooldownMinutes":-1})",
         "cooldownMinutes"},
        {R"({"testUnits":)" + units + R"(,"productionUnits":)" + units + R"(,"consentRequired":"yes"})",
         "consentRequired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            content::parseAdsConfig(engine::Json::parse(c.json), "ads.json");
            // Reached only when parsing did not throw, which means damaged input got through.
            ADD_FAILURE() << "accepted";
        } catch (const content::ContentError& e) {
            // The message must name both the file passed in and the field, so that a broken
            // configuration can be found from the error alone.
            const std::string what = e.what();
            EXPECT_NE(what.find("ads.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.names), std::string::npos) << what;
        }
    }
}

}  // namespace
