// The start of the shipped game where advertising consent is required (the
// desktop's --ads-consent, or "consentRequired" in ads.json): "Intro" hands
// over through the advertising cold start, the consent form asks once, the hub
// is loaded once, and a declined form keeps every advert away.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/AdColdStart.h"
#include "ads/AdManager.h"
#include "adsdk/AdSdk.h"
#include "adsdk/PlaceholderAdBackend.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/IntroManager.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

class ConsentStart : public testing_support::EngineTest {
  protected:
    ConsentStart() { adsdk::AdSdk::reset(); }
    ~ConsentStart() override { adsdk::AdSdk::reset(); }

    // A launch as the desktop makes it: a fresh advertising platform with its
    // placeholders, then the start scene.
    void launch(bool consentRequired = true) {
        adsdk::AdSdk::reset();
        adsdk::PlaceholderAdBackend::Options options;
        options.consentRequired = consentRequired;
        options.fillSeconds = 0.1;
        adsdk::AdSdk::setBackend(std::make_shared<adsdk::PlaceholderAdBackend>(options));
        scenes::registerScenes(engine());
        engine().loadSceneNow(scenes::kStartScene);
    }
    void relaunch(bool consentRequired = true) {
        restartProcess();
        log().clear();
        launch(consentRequired);
    }
    // A launch with the consent form answered by `button`, on to the hub.
    void startAnswering(const std::string& button) {
        launch();
        runFor(0.5);
        ASSERT_NO_FATAL_FAILURE(answer(button));
        runFor(2.5);
        ASSERT_EQ(engine().activeSceneName(), "Main");
    }
    bool formShown() { return engine().find("SampleConsentForm") != nullptr; }
    void answer(const std::string& button) {
        engine::GameObject* b = engine().find("SampleConsentForm/" + button);
        ASSERT_NE(b, nullptr) << "no consent form with " << button;
        b->getComponent<engine::Button>()->onClick.invoke();
        step();
    }
    void press(const std::string& name) {
        engine::GameObject* b = engine().find(name);
        ASSERT_NE(b, nullptr) << name << " is not shown";
        b->getComponent<engine::Button>()->onClick.invoke();
        step();
    }
    size_t rewardedRequests() {
        size_t n = 0;
        for (const auto& l : log().lines())
            n += l.text.rfind("Rewarded ad loaded", 0) == 0 ||
                 l.text.rfind("Rewarded ad failed to load", 0) == 0;
        return n;
    }
};

TEST_F(ConsentStart, ANewSaveShowsTheFormAndTheHubLoadsOnceAfterTheColdStart) {
    launch();
    EXPECT_TRUE(engine::findObjectsOfType<IntroManager>(true).empty());
    EXPECT_EQ(engine::findObjectsOfType<AdColdStart>(true).size(), 1u);
    runFor(0.5);
    EXPECT_TRUE(log().contains("Loading..."));
    EXPECT_TRUE(log().contains("GDPR 동의 상태 확인 완료!"));
    EXPECT_TRUE(formShown());
    EXPECT_FALSE(log().contains("양식 로드 시도"));  // the form waits for the player
    runFor(2.5);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_TRUE(formShown());  // over the hub until answered
    EXPECT_EQ(rewardedRequests(), 0u);

    answer("btnAccept");
    runFor(0.5);
    EXPECT_FALSE(formShown());
    EXPECT_TRUE(log().contains("양식 로드 시도"));
    EXPECT_EQ(log().count("MainManager Awake()"), 1u);
    EXPECT_EQ(store().getString("Language", ""), "en");
    EXPECT_TRUE(log().contains("Rewarded ad loaded with response : sample rewarded placeholder"));

    // The next start asks again, finds the answer and shows no form.
    relaunch();
    runFor(0.5);
    EXPECT_FALSE(formShown());
    EXPECT_TRUE(log().contains("GDPR 동의 상태 확인 완료!"));
    EXPECT_TRUE(log().contains("양식 로드 시도"));
    runFor(2);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_EQ(log().count("MainManager Awake()"), 1u);
}

TEST_F(ConsentStart, TheColdStartStoresTheLanguageCodeAndSetsTheNotReadyTexts) {
    struct Case {
        engine::Language device;
        const char* code;
        const char* message;
        const char* ok;
    };
    const Case cases[] = {
        {engine::Language::Korean, "kr", "아직 광고가 준비되지 않았습니다.\n잠시후 다시 시도해 주세요.",
         "확인"},
        {engine::Language::Spanish, "es",
         "La publicidad aún no está lista.\nIntente de nuevo después de un rato.", "Aceptar"},
        {engine::Language::French, "en", "The advertisement is not ready yet.\nPlease try again in a moment.",
         "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        newGame();
        log().clear();
        engine().device().setLanguage(c.device);
        ASSERT_NO_FATAL_FAILURE(startAnswering("btnAccept"));
        EXPECT_EQ(store().getString("Language", ""), c.code);
        AdManager* ads = AdManager::instance();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->txtAlertContent->text(), c.message);
        EXPECT_EQ(ads->txtAlertOK->text(), c.ok);
        ASSERT_TRUE(MainManager::Instance);
        EXPECT_EQ(MainManager::Instance->playLang, c.code);  // the hub reads what the cold start stored
    }
}

TEST_F(ConsentStart, ASecondConsentRequestWhileTheFormShowsGetsTheSameAnswer) {
    launch();
    runFor(0.5);
    ASSERT_TRUE(formShown());
    AdManager* ads = AdManager::instance();
    ASSERT_NE(ads, nullptr);
    ads->setGDPR();
    step(2);
    size_t forms = 0;
    for (engine::GameObject* root : engine().rootObjects())
        forms += root->name() == "SampleConsentForm";
    EXPECT_EQ(forms, 1u);
    answer("btnAccept");
    EXPECT_EQ(log().count("양식 로드 시도"), 2u);
    EXPECT_FALSE(formShown());
}

TEST_F(ConsentStart, ADeclinedFormRequestsNoAdvertAndTheDailyGiftShowsTheNotReadyPopup) {
    ASSERT_NO_FATAL_FAILURE(startAnswering("btnDecline"));
    EXPECT_TRUE(log().contains("광고 요청 불가 상태..."));
    EXPECT_EQ(rewardedRequests(), 0u);
    EXPECT_FALSE(log().contains("App open ad loaded"));
    EXPECT_FALSE(log().contains("Interstitial ad loaded"));

    // After a restart the answer holds: still nothing requested, and the gift pays nothing.
    relaunch();
    runFor(3);
    ASSERT_EQ(engine().activeSceneName(), "Main");
    EXPECT_FALSE(formShown());
    const int stones = store().getInt("PowerStoneAmount", 0);
    press("btnDailyItem");
    runFor(5);
    AdManager* ads = AdManager::instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->PopupCantShowAD->activeSelf());
    EXPECT_EQ(ads->txtAlertContent->text(),
              "The advertisement is not ready yet.\nPlease try again in a moment.");
    EXPECT_TRUE(log().contains("보상형 광고 실행 안됨"));
    EXPECT_EQ(engine().find("SampleAdvert"), nullptr);
    EXPECT_EQ(rewardedRequests(), 0u);
    EXPECT_EQ(store().getInt("PowerStoneAmount", 0), stones);
}

TEST_F(ConsentStart, AnIntroReloadRunsTheColdStartAgainAndLoadsTheHubOnce) {
    ASSERT_NO_FATAL_FAILURE(startAnswering("btnAccept"));
    AdManager* ads = AdManager::instance();
    ASSERT_NE(ads, nullptr);
    ads->cntTry = 5;  // a cold start that ran out of tries before: the count is never reset
    log().clear();

    // What the app-open advert's revenue does.
    engine::SceneManager::loadScene("Intro");
    step(2);
    EXPECT_EQ(engine().activeSceneName(), "Intro");
    EXPECT_EQ(AdManager::instance(), ads);  // the later copy removed itself
    runFor(3);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_EQ(log().count("MainManager Awake()"), 1u);
    EXPECT_TRUE(log().contains("GDPR 동의 상태 확인 완료!"));
    EXPECT_EQ(ads->cntTry, 5);
    EXPECT_FALSE(formShown());
}

TEST_F(ConsentStart, WithoutConsentRequiredTheStartUpHandsOverAtOnceWithoutTheColdStart) {
    launch(false);
    EXPECT_EQ(engine::findObjectsOfType<IntroManager>(true).size(), 1u);
    EXPECT_TRUE(engine::findObjectsOfType<AdColdStart>(true).empty());
    runFor(3);
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_EQ(log().count("MainManager Awake()"), 1u);
    EXPECT_FALSE(log().contains("GDPR 동의 상태 확인 완료!"));
    EXPECT_FALSE(formShown());
    EXPECT_FALSE(store().values().count("Language"));
    EXPECT_TRUE(log().contains("Rewarded ad loaded with response : sample rewarded placeholder"));
}

// A build that asks every player: the setting in ads.json, wherever the player is.
TEST_F(ConsentStart, TheConfigurationCanRequireConsentEverywhere) {
    // A copy of the shipped content with the setting on; the assets come back whatever happens.
    struct CopiedAssets {
        fs::path root = fs::temp_directory_path() / ("hamlet-consent-" + std::to_string(::getpid()));
        std::string before = engine::Resources::assetsRoot();
        CopiedAssets() {
            fs::remove_all(root);
            fs::create_directories(root);
            fs::copy(fs::path(before) / "data", root / "data", fs::copy_options::recursive);
        }
        ~CopiedAssets() {
            engine::Resources::setAssetsRoot(before);
            fs::remove_all(root);
        }
    } assets;
    std::string text;
    {
        std::ifstream in(assets.root / "data/ads.json");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string off = "\"consentRequired\": false";
    ASSERT_NE(text.find(off), std::string::npos);
    text.replace(text.find(off), off.size(), "\"consentRequired\": true");
    std::ofstream(assets.root / "data/ads.json", std::ios::trunc) << text;
    engine::Resources::setAssetsRoot(assets.root.string());

    launch(false);  // where the law does not ask
    EXPECT_TRUE(engine::findObjectsOfType<IntroManager>(true).empty());
    EXPECT_EQ(engine::findObjectsOfType<AdColdStart>(true).size(), 1u);
    runFor(0.5);
    EXPECT_TRUE(formShown());
    EXPECT_FALSE(log().contains("Rewarded ad loaded"));
}

}  // namespace
