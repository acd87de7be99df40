// The advertising manager over the scripted advertising backend: placements
// and their logs, rewarded adverts and what each request code grants, the
// reload after a close, the app-open advert on a return to the foreground,
// the interstitial cool-down, the consent flow, the cold start and the
// not-ready texts; and the platform's delivery on the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "adsdk/AdSdk.h"
#include "adsdk/ScriptedAdBackend.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/LoadingSceneController.h"
#include "hub/MainManager.h"
#include "scenes/IntroScene.h"
#include "support/AdManagerFixture.h"
#include "support/HubFixture.h"

namespace {

using adsdk::Format;
using adsdk::ScriptedAdBackend;
using Step = ScriptedAdBackend::Step;

class Ads : public testing_support::HubTest {
  protected:
    // The ad platform keeps its state statically, so it is reset both before and after each test.
    // Without that, a backend or queued callbacks from one test would carry over into the next.
    Ads() {
        adsdk::AdSdk::reset();
        backend = std::make_shared<ScriptedAdBackend>();
    }
    ~Ads() override { adsdk::AdSdk::reset(); }

    // The small hub with an advertising manager; `setup` adjusts it before its start.
    void startWithAds(std::function<void(AdManager&)> setup = {}) {
        // The backend goes in before the scene is built because the manager makes its first load
        // requests while starting. The platform holds the same shared object as the fixture, so a
        // test can still script it and read its calls afterwards.
        adsdk::AdSdk::setBackend(backend);
        start([this, setup](MainManager&) {
            ads = testing_support::addAdManager();
            ads->testUnits = {"t-open", "t-banner", "t-inter", "t-reward"};
            ads->productionUnits = {"p-open", "p-banner", "p-inter", "p-reward"};
            // Runs after the unit identifiers are filled in and before the manager starts, so a
            // test can override any of these fields and the first requests already follow the
            // change.
            if (setup) setup(*ads);
        });
        // Load answers arrive on the next frame. This step delivers them, which is why tests may
        // use rewardedAd or appOpenAd straight after this call.
        step();
    }
    // Counts only lines that begin with the prefix: rfind with position 0 can match nowhere but at
    // the start. The comparison adds 1 or 0 to the total.
    size_t triesLogged() {
        size_t n = 0;
        for (const auto& l : log().lines())
            n += l.text.rfind("cntTry : ", 0) == 0;
        return n;
    }
    bool notReadyShown() const { return ads->PopupCantShowAD->activeSelf(); }
    // Compares the whole recorded call, unit identifier included, so a load of t-reward is not
    // counted as a load of p-reward.
    size_t callsOf(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : backend->calls)
            n += c == call;
        return n;
    }
    // The date is fixed and only the time of day varies, so two settings in one test are always on
    // the same day.
    void setClock(int h, int m, int s) {
        engine().device().setLocalNow(engine::DateTime::fromParts(2025, 3, 7, h, m, s));
    }

    // Replaced by a fresh object in tests that loop over cases, which drops the old script and
    // call record. The new one has no effect until startWithAds installs it.
    std::shared_ptr<ScriptedAdBackend> backend;
    // Filled in by startWithAds and owned by the scene. After restartProcess it must not be used
    // until the next startWithAds has set it again.
    AdManager* ads = nullptr;
};

TEST_F(Ads, EachPlacementLogsItsLoadOrItsFailure) {
    struct Case {
        Format format;
        const char* loaded;
        const char* failed;
    };
    const Case cases[] = {
        {Format::AppOpen,
         "App open ad loaded with response : ", "app open ad failed to load an ad with error : No fill."},
        {Format::Banner, "Banner view loaded an ad with response : ",
         "Banner view failed to load an ad with error : No fill."},
        {Format::Interstitial, "Interstitial ad loaded with response : ",
         "interstitial ad failed to load an ad with error : No fill."},
        {Format::Rewarded,
         "Rewarded ad loaded with response : ", "Rewarded ad failed to load an ad with error : No fill."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(adsdk::formatName(c.format));
        // Each placement is started twice, once filled and once refused. That makes eight separate
        // starts, each with its own platform, backend and process, so no log line can come from an
        // earlier pass.
        for (bool fill : {true, false}) {
            adsdk::AdSdk::reset();
            backend = std::make_shared<ScriptedAdBackend>();
            // The failure has to be scripted before startWithAds, since the load it applies to is
            // made during the start.
            if (!fill) backend->failNextLoad(c.format, "No fill.");
            // The top banner is switched on so that the Banner row has a load to report. The other
            // three placements are requested without any change here.
            startWithAds([](AdManager& a) { a.useAdmobTopBanner = true; });
            EXPECT_EQ(log().contains(fill ? engine::LogLevel::Info : engine::LogLevel::Error,
                                     fill ? c.loaded : c.failed),
                      true);
            restartProcess();
        }
    }
}

TEST_F(Ads, TheTestSwitchChoosesTheUnitIdentifiersAndTheSwitchesChooseThePlacements) {
    startWithAds([](AdManager& a) {
        // With the test switch off, the p- identifiers are used. The expected calls below name
        // them, so a load made with a t- identifier would leave the counts at 0.
        a.isTest = false;
        a.useAdmobOpenAd = false;
        a.useAdmobInterstitial = false;
        a.useAdmobRectBanner = true;
    });
    EXPECT_EQ(ads->admobRewardVideoUnitId, "p-reward");
    EXPECT_EQ(callsOf("load app open p-open"), 0u);
    EXPECT_EQ(callsOf("load interstitial p-inter"), 0u);
    // Exactly one banner load: the rectangular banner is the only one this setup switches on.
    EXPECT_EQ(callsOf("load banner p-banner"), 1u);
    EXPECT_EQ(callsOf("load rewarded p-reward"), 1u);
    ASSERT_TRUE(ads->bannerViewRectBottom);
    EXPECT_TRUE(ads->bannerViewRectBottom->visible());
}

TEST_F(Ads, ARewardedAdvertShowsWhenReadyAndTheNotReadyPopupRequestsOneWhenNot) {
    // With rewarded adverts switched off nothing is loaded at the start, which gives the not-ready
    // path an empty rewardedAd to begin from.
    startWithAds([](AdManager& a) { a.useAdmobRewarded = false; });
    EXPECT_FALSE(ads->rewardedAd);
    ads->LoadRewardedAd(0);
    EXPECT_TRUE(log().contains("보상형 광고 실행 안됨"));
    EXPECT_TRUE(notReadyShown());
    EXPECT_TRUE(ads->isOpenPopup);
    // The request is made during LoadRewardedAd, but its advert is held only once the next frame
    // has delivered the answer.
    step();
    ASSERT_TRUE(ads->rewardedAd);  // the request the popup made
    ads->ClosePopup();
    EXPECT_FALSE(notReadyShown());
    // The same call as before now finds an advert, so it shows it and the popup stays closed.
    ads->LoadRewardedAd(0);
    step();
    EXPECT_EQ(callsOf("show rewarded"), 1u);
    EXPECT_FALSE(notReadyShown());
}

TEST_F(Ads, ClosingARewardedAdvertLogsBothLinesAndRequestsExactlyOneMore) {
    startWithAds();
    // Taken after the start, so the load made while starting is left out and the difference is
    // exactly what the close requested.
    const size_t before = callsOf("load rewarded t-reward");
    ads->LoadRewardedAd(7);
    step();
    EXPECT_EQ(callsOf("load rewarded t-reward"), before + 1);
    const auto& lines = log().lines();
    // The line count stands for "not found", since no index can reach it. The ASSERT_LT checks
    // below fail on it before the order is compared.
    size_t first = lines.size(), second = lines.size();
    // The two texts differ only in "ad" against "Ad", so they are compared exactly. If a line were
    // repeated, its last position would be kept.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text == "Rewarded ad full screen content closed.") first = i;
        if (lines[i].text == "Rewarded Ad full screen content closed.") second = i;
    }
    ASSERT_LT(first, lines.size());
    ASSERT_LT(second, lines.size());
    EXPECT_LT(first, second);
    // Code 7 shows the advert and logs the reward, but grants nothing.
    EXPECT_TRUE(log().contains("Rewarded ad rewarded the user. Type: Reward, amount: 1."));
    EXPECT_FALSE(hub->popupReward->activeSelf());
}

TEST_F(Ads, EachRequestCodeGrantsOnceHoweverTheRewardIsReported) {
    struct Case {
        const char* name;
        std::vector<ScriptedAdBackend::ShowStep> steps;
        int grants;
    };
    const adsdk::Reward r{"Reward", 1};
    // Covers the orders in which a reward can be reported: before the close, twice, after the
    // close, or not at all. A reward after the close must still grant, so the close alone cannot
    // settle that nothing was earned.
    const Case cases[] = {
        {"watched", {{Step::Opened}, {Step::Reward, {}, r}, {Step::Closed}}, 1},
        {"reward reported twice",
         {{Step::Opened}, {Step::Reward, {}, r}, {Step::Reward, {}, r}, {Step::Closed}},
         1},
        {"reward after the close", {{Step::Opened}, {Step::Closed}, {Step::Reward, {}, r}}, 1},
        {"closed early", {{Step::Opened}, {Step::Closed}}, 0},
        {"failed to open", {{Step::FailToOpen, {}, {}, {"internal error"}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithAds();
        // The script applies to the next show only, so it is set after the start and before the
        // request that shows the advert.
        backend->scriptNextShow(Format::Rewarded, c.steps);
        ads->LoadRewardedAd(0);
        step(2);
        EXPECT_EQ(hub->popupReward->activeSelf(), c.grants == 1);
        // One grant for code 0 leaves 3 here. In the two cases without a reward the value stays 0
        // and the popup stays closed.
        EXPECT_EQ(hub->RewardManaStone, c.grants == 1 ? 3 : 0);
        // The hub and its reward amount would otherwise carry over to the next case, as would the
        // script and call record of the old backend.
        restartProcess();
        adsdk::AdSdk::reset();
        backend = std::make_shared<ScriptedAdBackend>();
    }
}

TEST_F(Ads, ARewardedLoadAskedWhileOneIsInFlightDestroysTheEarlierAdvert) {
    startWithAds();
    ASSERT_TRUE(ads->rewardedAd);
    const size_t destroyed = callsOf("destroy rewarded");
    // Two requests before either answer arrives (answers come on the next frame).
    ads->RequestRewarded();
    // The first request destroys the advert already held. The second finds nothing held yet, so
    // the count has risen by one and not by two at this point.
    ads->RequestRewarded();
    EXPECT_EQ(callsOf("destroy rewarded"), destroyed + 1);  // the advert held before
    step();
    // The earlier answer was held when the later one came: it went, it is not left alive.
    EXPECT_EQ(callsOf("destroy rewarded"), destroyed + 2);
    // The advert that remains is the one from the later answer. It must be usable, which the show
    // and the grant below confirm.
    ASSERT_TRUE(ads->rewardedAd);
    EXPECT_FALSE(ads->rewardedAd->destroyed());
    ads->LoadRewardedAd(0);
    step(2);
    EXPECT_EQ(callsOf("show rewarded"), 1u);
    EXPECT_EQ(hub->RewardManaStone, 3);
}

TEST_F(Ads, WhileConsentForbidsAdvertsNothingIsRequestedOrShownAndNothingIsGranted) {
    // Set before the start so that the requests made while starting are refused too, not just
    // later ones.
    backend->consentCanRequest = false;
    startWithAds([](AdManager& a) { a.useAdmobTopBanner = true; });
    for (const char* call : {"load app open t-open", "load banner t-banner", "load interstitial t-inter",
                             "load rewarded t-reward"})
        EXPECT_EQ(callsOf(call), 0u) << call;
    EXPECT_EQ(callsOf("initialize"), 1u);  // the platform still starts (the cold start waits for it)
    ads->LoadRewardedAd(0);
    step(2);
    EXPECT_TRUE(notReadyShown());
    EXPECT_EQ(callsOf("load rewarded t-reward"), 0u);
    EXPECT_EQ(hub->RewardManaStone, 0);
    EXPECT_FALSE(hub->popupReward->activeSelf());
    ads->ShowAdMobInterstitial();
    ads->ShowAppOpenAd();
    step();
    EXPECT_EQ(callsOf("show interstitial"), 0u);
    EXPECT_EQ(callsOf("show app open"), 0u);

    // Adverts held from before consent went are not shown either.
    restartProcess();
    adsdk::AdSdk::reset();
    backend = std::make_shared<ScriptedAdBackend>();
    // This second half starts with consent given, so an advert is already held when consent goes.
    // It proves that consent is checked again when showing and not only when loading.
    startWithAds();
    ASSERT_TRUE(ads->rewardedAd);
    backend->consentCanRequest = false;
    ads->LoadRewardedAd(0);
    step(2);
    EXPECT_EQ(callsOf("show rewarded"), 0u);
    EXPECT_TRUE(notReadyShown());
    EXPECT_EQ(hub->RewardManaStone, 0);
}

TEST_F(Ads, TheShopReRollIsGrantedThroughTheHub) {
    startWithAds();
    // Any object serves here. It only has to be open as the second popup, so that its closing
    // shows the re-roll took place.
    hub->OpenPopup2(hub->popupAlert.get());
    ASSERT_TRUE(hub->CurrentPopup2);
    // Code 1 is the re-roll, where code 0 in the tests above grants mana stones.
    ads->LoadRewardedAd(1);
    step(2);
    EXPECT_FALSE(hub->CurrentPopup2);  // the re-roll closes the shop's second popup and draws anew
}

TEST_F(Ads, TheAppOpenAdvertShowsOnAReturnToTheForegroundWhileItHasNotExpired) {
    // The clock is set before the start because the advert's age counts from its load.
    setClock(9, 0, 0);
    startWithAds();
    ASSERT_TRUE(ads->appOpenAd);
    focus(false);
    step();
    EXPECT_TRUE(log().contains("App State is Background"));
    EXPECT_EQ(callsOf("show app open"), 0u);
    focus(true);
    step();
    EXPECT_TRUE(log().contains("App State is Foreground"));
    EXPECT_TRUE(log().contains("Showing app open ad."));
    EXPECT_EQ(callsOf("show app open"), 1u);

    // Loaded at 09:00, it has expired at 13:00: nothing shows, nothing is requested.
    restartProcess();
    adsdk::AdSdk::reset();
    backend = std::make_shared<ScriptedAdBackend>();
    setClock(9, 0, 0);
    startWithAds();
    // Four hours after the load the advert counts as expired. This half leaves and returns through
    // pause, where the first half used focus, so both routes are covered.
    setClock(13, 0, 0);
    pause(true);
    step();
    pause(false);
    step();
    EXPECT_EQ(callsOf("show app open"), 0u);
    // The single load is the one made at the start. The return to the foreground adds none, even
    // though the held advert can no longer be shown.
    EXPECT_EQ(callsOf("load app open t-open"), 1u);
}

TEST_F(Ads, TheAppOpenAdvertsRevenueLoadsIntroDirectly) {
    bool introBuilt = false;
    engine().registerScene("Intro", [&introBuilt] { introBuilt = true; });
    startWithAds();
    // The Paid step is what triggers the change of scene. It is placed between opening and
    // closing, and its value is logged as given, 1200 and not a converted amount.
    backend->scriptNextShow(Format::AppOpen, {{Step::Opened}, {Step::Paid, {1200, "USD"}}, {Step::Closed}});
    ads->ShowAppOpenAd();
    step(2);
    EXPECT_TRUE(log().contains("App open ad paid 1200 USD."));
    EXPECT_TRUE(introBuilt);
}

TEST_F(Ads, TheCooldownFollowsTheTimeOfDayAndAnOpenedRewardedAdvertRestartsIt) {
    setClock(10, 15, 0);
    startWithAds([](AdManager& a) { a.AdCooldownTime = 3; });
    // The stamp is the time of day written as hours, minutes and seconds: 10:15:00 becomes 101500.
    EXPECT_EQ(store().getString("lastCooldownTime", ""), "101500");
    struct Case {
        int h, m, s;
        bool passed;
    };
    // Three minutes after 10:15:00 is 10:18:00. So 10:17:59 is one second short and 10:18:01 is
    // just past it, while 9:00:00 lies before the stamp and counts as not passed.
    for (Case c : {Case{10, 17, 59, false}, Case{10, 18, 1, true}, Case{9, 0, 0, false}}) {
        setClock(c.h, c.m, c.s);
        EXPECT_EQ(ads->CheckCooldownTime(), c.passed) << c.h << ":" << c.m << ":" << c.s;
    }
    // By 11:00 the old stamp is 45 minutes old and would have passed. The check is false again
    // only because the rewarded advert wrote a new stamp when it opened.
    setClock(11, 0, 0);
    ads->LoadRewardedAd(5);
    step();
    EXPECT_EQ(store().getString("lastCooldownTime", ""), "110000");
    EXPECT_FALSE(ads->CheckCooldownTime());
    // A damaged stamp counts as now.
    store().setString("lastCooldownTime", "soon");
    EXPECT_FALSE(ads->CheckCooldownTime());
}

TEST_F(Ads, TheTimedInterstitialShowsOnlyAfterTheCooldown) {
    setClock(10, 0, 0);
    startWithAds();
    ads->ShowAdMobTimeInterstitial();
    // The line is logged even though the cool-down holds the advert back, so only the recorded
    // calls tell whether it was shown.
    EXPECT_TRUE(log().contains("Showing TimeInterstitial ad."));
    EXPECT_EQ(callsOf("show interstitial"), 0u);
    setClock(10, 4, 0);
    ads->ShowAdMobTimeInterstitial();
    step();
    // Four minutes after the start's stamp the cool-down is over and the same call shows the
    // advert.
    EXPECT_EQ(callsOf("show interstitial"), 1u);
    // Closing it requests the next one once.
    EXPECT_EQ(callsOf("load interstitial t-inter"), 2u);
}

TEST_F(Ads, TheConsentFlowEndsAtEachFailureAndStartsThePlatformOnSuccess) {
    struct Case {
        const char* name;
        std::optional<adsdk::AdError> update, form;
        bool canRequest;
        const char* logged;
        bool forms, startsPlatform;
    };
    const Case cases[] = {
        {"update error", adsdk::AdError{"offline"}, {}, true, "동의 상태 확인 실패: offline", false, false},
        {"form error",
         {},
         adsdk::AdError{"dismissed badly"},
         true,
         "동의 획득 실패: dismissed badly",
         true,
         false},
        {"cannot request", {}, {}, false, "광고 요청 불가 상태...", true, false},
        {"success", {}, {}, true, "양식 로드 시도", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start runs with the default consent answers. The errors are set only afterwards, so
        // they affect the setGDPR call and not the start.
        startWithAds();
        backend->consentUpdateError = c.update;
        backend->consentFormError = c.form;
        backend->consentCanRequest = c.canRequest;
        // The start has already initialized the platform, so the cases compare against this count
        // and not against zero.
        const size_t inits = callsOf("initialize");
        ads->setGDPR();
        // The flow is a chain of callbacks, from update to form to platform start and its
        // completion, so several frames are run to let it reach its end.
        step(6);
        EXPECT_TRUE(log().contains(c.logged));
        EXPECT_EQ(backend->consentFormsShown, c.forms ? 1 : 0);
        // Success starts the platform, whose completion runs setAD (a second start).
        EXPECT_EQ(callsOf("initialize") - inits, c.startsPlatform ? 2u : 0u);
        restartProcess();
        adsdk::AdSdk::reset();
        backend = std::make_shared<ScriptedAdBackend>();
    }
}

TEST_F(Ads, TheColdStartHandsOverAfterTheFirstSecondOrAfterFiveTries) {
    bool mainLoaded = false;
    for (bool reports : {true, false}) {
        SCOPED_TRACE(reports);
        // With initReports off the platform never reports that it is ready, so the cold start has
        // to run through its tries.
        backend->initReports = reports;
        startWithAds();
        engine().registerScene("Main", [&mainLoaded] { mainLoaded = true; });
        engine().registerPrefab(scenes::loadingScreenPrefab());
        ads->ColdStart();
        // Ready, 1.2 s is enough for the first check after one second. Not ready, 4.5 s covers the
        // tries at one to four seconds and stops before the fifth.
        runFor(reports ? 1.2 : 4.5);

        EXPECT_EQ(triesLogged(), reports ? 0u : 4u);
        if (!reports) {
            EXPECT_FALSE(mainLoaded);
            // Brings the time to 5.5 s, past the fifth try, after which the cold start gives up
            // waiting and goes on.
            runFor(1.0);
            for (int n = 1; n <= 5; ++n)
                EXPECT_TRUE(log().contains("cntTry : " + std::to_string(n)));
            EXPECT_EQ(triesLogged(), 5u);
        }
        // The hand-over goes through the loading screen, so Main is built some time after the last
        // check.
        runFor(1.5);
        EXPECT_TRUE(mainLoaded);
        EXPECT_EQ(store().getString("Language", ""), "en");
        // Both passes share this flag through the scene builder's reference. Left set, the second
        // pass would fail its check that Main is not loaded yet.
        mainLoaded = false;
        restartProcess();
        adsdk::AdSdk::reset();
        backend = std::make_shared<ScriptedAdBackend>();
    }
}

TEST_F(Ads, TheNotReadyTextsFollowTheDeviceLanguage) {
    struct Case {
        engine::Language language;
        const char* code;
        const char* message;
        const char* ok;
    };
    const Case cases[] = {
        {engine::Language::Korean, "kr", "아직 광고가 준비되지 않았습니다.\n잠시후 다시 시도해 주세요.",
         "확인"},
        {engine::Language::Japanese, "jp",
         "まだ広告の準備ができていません。\nしばらくしてからもう一度お試しください。", "OK"},
        {engine::Language::Spanish, "es",
         "La publicidad aún no está lista.\nIntente de nuevo después de un rato.", "Aceptar"},
        {engine::Language::Vietnamese, "vi", "Quảng cáo vẫn chưa được chuẩn bị.\nMột lát nữa hãy thử lại.",
         "OK"},
        {engine::Language::Thai, "th", "โฆษณายังไม่พร้อมครับ\nกรุณาลองใหม่อีกครั้งในอีกสักครู่ค่ะ", "OK"},
        {engine::Language::ChineseTraditional, "zh-Hant", "廣告還沒有準備好.\n請稍後再試.", "OK"},
        {engine::Language::ChineseSimplified, "en",
         "The advertisement is not ready yet.\nPlease try again in a moment.", "OK"},
        {engine::Language::French, "en", "The advertisement is not ready yet.\nPlease try again in a moment.",
         "OK"},
    };
    startWithAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine().device().setLanguage(c.language);
        // Cleared for each language so that the check for the fallback line sees only this call's
        // output.
        log().clear();
        ads->setLanguage();
        EXPECT_EQ(ads->playLang, c.code);
        EXPECT_EQ(store().getString("Language", ""), c.code);
        EXPECT_EQ(ads->txtAlertContent->text(), c.message);
        EXPECT_EQ(ads->txtAlertOK->text(), c.ok);
        // French and Simplified Chinese have no texts of their own here and fall back to English.
        // They are the only rows with the code en, so the code tells which rows must log the
        // fallback line.
        EXPECT_EQ(log().contains("기타"), std::string(c.code) == "en");
    }
}

TEST_F(Ads, TheAdFreeSwitchStoresItsModeAndKeepsBannersWhileOn) {
    startWithAds([](AdManager& a) { a.useAdmobTopBanner = true; });
    ads->setAdFree();
    EXPECT_EQ(store().getInt("ad_mode", -1), 1);
    EXPECT_FALSE(ads->bannerViewTop);
    ads->RequestBannerTop();
    ads->DestroyAds();
    // The same wait follows DestroyAds in both halves. The banner outlives it with ad_mode 1 and
    // is gone after it with ad_mode 0, so the mode makes the difference and not the time.
    runFor(1.2);
    EXPECT_TRUE(ads->bannerViewTop);  // ad-free: banners are not destroyed by DestroyAds
    ads->cancelAdFree();
    EXPECT_EQ(store().getInt("ad_mode", -1), 0);
    ads->DestroyAds();
    runFor(1.2);
    EXPECT_FALSE(ads->bannerViewTop);
}

TEST_F(Ads, CallbacksRaisedOnAnotherThreadReachTheGameInTheNextFrame) {
    startWithAds();
    int delivered = 0;
    ScriptedAdBackend::raiseFromOtherThread([&delivered] { ++delivered; });
    // The callback is queued and not run by the raising thread. It runs in step() on the test's
    // own thread, so the plain int needs no lock.
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(adsdk::AdSdk::queued(), 1u);
    step();
    EXPECT_EQ(delivered, 1);
}

}  // namespace
