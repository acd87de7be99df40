// AdManager: registration, start-up, placements and their events, rewarded
// adverts with their grants, app-open on a return to the foreground,
// interstitials with their cool-down, the ad-free switch and the popups.
// The consent flow, the cold start and the language step are in
// AdManagerColdStart.cpp.
#include "ads/AdManager.h"

#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/ui/Text.h"
#include "foundation/Persistent.h"
#include "foundation/SaveStore.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"

using engine::Log;

namespace {

// How long a loaded app-open advert may be used. RequestOpenAd() turns it into 14,400 seconds when
// the advert arrives.
constexpr double kAppOpenLifetimeHours = 4;

// Does nothing when the reference is unset or its object is gone, so callers need no check of
// their own.
void show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.get()) go->setActive(on);
}

engine::DateTime localNow() {
    return engine::Engine::current().device().now();
}

// The amount stays in millionths of the currency unit: 1.50 USD is logged as "1500000 USD".
std::string valueText(const adsdk::AdValue& v) {
    return std::to_string(v.valueMicros) + " " + v.currencyCode;
}

// Destroys the advert before dropping the pointer, because an SDK object may be held elsewhere too
// and letting go of this share alone would not end it. An empty slot is fine.
void destroyAd(std::shared_ptr<adsdk::FullScreenAd>& ad) {
    if (ad) ad->destroy();
    ad.reset();
}

void destroyAd(std::shared_ptr<adsdk::BannerView>& ad) {
    if (ad) ad->destroy();
    ad.reset();
}

// While the consent module says no, nothing is requested or shown.
bool adsAllowed() {
    return adsdk::AdSdk::canRequestAds();
}

// A loaded advert takes its slot. When two requests of a kind were in flight,
// the earlier answer is held by then: it is destroyed, not left behind alive.
template <class T>
void keepLoaded(std::shared_ptr<T>& slot, const std::shared_ptr<T>& loaded) {
    // The comparison covers an answer that delivers the advert already held: without it that
    // advert would be destroyed and then kept.
    if (slot && slot != loaded) slot->destroy();
    slot = loaded;
}

}  // namespace

// Ties the strings used by invoke() to the methods. A delayed call names its method by text, so
// renaming one of these means changing its string here and at the invoke() calls.
AdManager::AdManager() {
    invokable("SplashOff", &AdManager::SplashOff);
    invokable("DestroyBanner", &AdManager::DestroyBanner);
    invokable("ColdStart", &AdManager::ColdStart);
    routineNamed("fetchAd", &AdManager::fetchAd);
}

AdManager* AdManager::instance() {
    return foundation::persistentInstance(_instance);
}

// ---------------------------------------------------------------- lifecycle

void AdManager::awake() {
    Log::info("AdManager Awake()");
    // When registration is refused, this object leaves before it picks unit ids, shows the splash
    // or subscribes to app state, so a second manager does not react to the same events.
    if (!foundation::registerPersistent(_instance, this)) return;
    // The ids have to be chosen here, because start() makes the first requests with them.
    const UnitIds& ids = isTest ? testUnits : productionUnits;
    AD_UNIT_ID = ids.appOpen;
    admobBannerUnitId = ids.banner;
    admobVideoUnitId = ids.interstitial;
    admobRewardVideoUnitId = ids.rewarded;
    if (engine::GameObject* splash = Splash.get()) {
        splash->setActive(true);
        invoke("SplashOff", 1);
    }
    appStateToken_ =
        adsdk::AdSdk::appStateChanged().subscribe([this](adsdk::AppState s) { OnAppStateChanged(s); });
}

void AdManager::start() {
    Log::info("AdManager Start()");
    // The requests go out first, then the cool-down is stamped as if an advert had just been
    // shown. The first timed interstitial therefore has to wait a full cool-down after start-up.
    setAD();
    CooldownTimeStart();
    adsdk::AdSdk::deliverEventsOnMainThread(true);
}

// The subscribed lambda holds a plain this, so it must be removed before the object goes. Token 0
// stands for no subscription.
void AdManager::onDestroy() {
    if (appStateToken_) adsdk::AdSdk::appStateChanged().unsubscribe(appStateToken_);
    appStateToken_ = 0;
}

void AdManager::onApplicationQuit() {
    if (admode == 0) destroyFullScreenAndBanners();
}

// Leaves rewardedAd and appOpenAd alone: switching to ad-free mode takes away banners and the
// interstitial, while an advert the player asks for in return for a reward stays loaded.
void AdManager::destroyFullScreenAndBanners() {
    destroyAd(bannerViewTop);
    destroyAd(bannerViewBottom);
    destroyAd(bannerViewRectBottom);
    destroyAd(interstitial);
}

// ---------------------------------------------------------------- start-up and requests

void AdManager::setAD() {
    Log::info("Call the setAD()");
    engine::Ref<AdManager> self = this;
    // The SDK may answer after this object is gone, so the callback holds a Ref and checks it
    // instead of capturing this. The load callbacks below do the same.
    adsdk::AdSdk::initialize([self](std::optional<adsdk::InitStatus> status) {
        AdManager* me = self.get();
        if (!me) return;
        // An empty status means that initialization failed, and isColdStart then keeps its value.
        if (!status) {
            Log::error("Advertising SDK initialization failed.");
            return;
        }
        for (const adsdk::AdapterStatus& a : *status)
            Log::info("Adapter " + a.name + " is " + a.state);
        Log::info("Advertising SDK initialization complete.");
        me->isColdStart = false;
    });
    adsdk::AdSdk::setTestDeviceIds({testDeviceId});
    // Only a log line: the requests below still run, and each tests consent itself, emptying its
    // slot and asking for nothing.
    if (!adsAllowed()) Log::info("No adverts are requested: the consent module does not allow them.");
    if (useAdmobOpenAd) RequestOpenAd();
    if (useAdmobTopBanner) RequestBannerTop();
    if (useAdmobBottomBanner) RequestBannerBottom();
    if (useAdmobRectBanner) RequestBannerRectBottom();
    if (useAdmobInterstitial) RequestInterstitial();
    if (useAdmobRewarded) RequestRewarded();
}

// Attaches the handlers shared by all formats. It must be called once for each new advert, since
// handlers belong to the advert object and a replacement starts without them. Reloading is not
// done here but by the interstitial and rewarded requests.
void AdManager::subscribeEvents(adsdk::Ad& ad, const char* kind) {
    // Copied into a string because the handlers outlive this call and must not depend on the
    // caller's pointer.
    const std::string k = kind;
    const bool fullScreen =
        ad.format() == adsdk::Format::Interstitial || ad.format() == adsdk::Format::Rewarded;
    const bool appOpen = ad.format() == adsdk::Format::AppOpen;
    engine::Ref<AdManager> self = this;
    ad.events.paid.subscribe([k, appOpen](adsdk::AdValue v) {
        Log::info(k + " paid " + valueText(v) + ".");
        // The revenue of an app-open advert starts the game's hand-over again.
        if (appOpen) engine::SceneManager::loadScene("Intro");
    });
    ad.events.impression.subscribe([k] { Log::info(k + " recorded an impression."); });
    ad.events.clicked.subscribe([k] { Log::info(k + " was clicked."); });
    ad.events.fullScreenOpened.subscribe([k, fullScreen, self] {
        Log::info(k + " full screen content opened.");
        // The cool-down restarts when an interstitial or a rewarded advert opens, so a rewarded
        // advert also pushes back the next timed interstitial. App-open adverts and banners do not
        // count.
        if (fullScreen)
            if (AdManager* me = self.get()) me->CooldownTimeStart();
    });
    ad.events.fullScreenClosed.subscribe([k] { Log::info(k + " full screen content closed."); });
    if (ad.format() != adsdk::Format::Banner)
        ad.events.fullScreenFailed.subscribe([k](adsdk::AdError e) {
            Log::error(k + " failed to open full screen content with error : " + e.message);
        });
}

// Empties the slot before asking for consent, so an advert loaded earlier does not stay available
// once consent is refused. The other requests keep this order.
void AdManager::RequestOpenAd() {
    destroyAd(appOpenAd);
    if (!adsAllowed()) return;
    engine::Ref<AdManager> self = this;
    adsdk::AdSdk::loadAppOpen(
        AD_UNIT_ID, request,
        [self](std::shared_ptr<adsdk::FullScreenAd> ad, std::optional<adsdk::AdError> error) {
            AdManager* me = self.get();
            if (!me) return;
            if (!ad || error) {
                Log::error("app open ad failed to load an ad with error : " +
                           (error ? error->message : std::string("no advert")));
                return;
            }
            Log::info("App open ad loaded with response : " + ad->response().description);
            // The lifetime counts from the answer, not from the request: an advert that arrives at
            // 10:00 is offered until just before 14:00.
            me->expireTime = localNow().addSeconds(kAppOpenLifetimeHours * 3600);
            keepLoaded(me->appOpenAd, ad);
            me->subscribeEvents(*ad, "App open ad");
        });
}

namespace {
// Attaches the load handlers before the banner is returned. Callers start load() only afterwards,
// so an answer that comes at once is still logged.
std::shared_ptr<adsdk::BannerView> makeBanner(const std::string& unit, adsdk::BannerSize size,
                                              adsdk::BannerPosition position) {
    auto banner = adsdk::AdSdk::createBanner(unit, size, position);
    banner->adLoaded.subscribe([](adsdk::ResponseInfo r) {
        Log::info("Banner view loaded an ad with response : " + r.description);
    });
    banner->adLoadFailed.subscribe(
        [](adsdk::AdError e) { Log::error("Banner view failed to load an ad with error : " + e.message); });
    return banner;
}
}  // namespace

void AdManager::RequestBannerTop() {
    destroyAd(bannerViewTop);
    if (!adsAllowed()) return;
    bannerViewTop = makeBanner(admobBannerUnitId, adsdk::BannerSize::Standard, adsdk::BannerPosition::Top);
    subscribeEvents(*bannerViewTop, "Banner view");
    bannerViewTop->load(request);
}

void AdManager::RequestBannerBottom() {
    destroyAd(bannerViewBottom);
    if (!adsAllowed()) return;
    bannerViewBottom =
        makeBanner(admobBannerUnitId, adsdk::BannerSize::Standard, adsdk::BannerPosition::Bottom);
    subscribeEvents(*bannerViewBottom, "Banner view");
    bannerViewBottom->load(request);
    // Loaded but kept out of sight until ShowBannerBottom() is called, unlike the top and
    // rectangle banners, which are not hidden here.
    bannerViewBottom->hide();
}

void AdManager::RequestBannerRectBottom() {
    destroyAd(bannerViewRectBottom);
    if (!adsAllowed()) return;
    bannerViewRectBottom =
        makeBanner(admobBannerUnitId, adsdk::BannerSize::MediumRectangle, adsdk::BannerPosition::Bottom);
    subscribeEvents(*bannerViewRectBottom, "Banner view");
    bannerViewRectBottom->load(request);
}

// Keeps one interstitial ready: once the loaded advert closes or fails to open, its handlers call
// this method again. A failed load is not retried here. The next attempt comes when a show method
// finds nothing ready.
void AdManager::RequestInterstitial() {
    destroyAd(interstitial);
    if (!adsAllowed()) return;
    engine::Ref<AdManager> self = this;
    adsdk::AdSdk::loadInterstitial(
        admobVideoUnitId, request,
        [self](std::shared_ptr<adsdk::FullScreenAd> ad, std::optional<adsdk::AdError> error) {
            AdManager* me = self.get();
            if (!me) return;
            if (!ad || error) {
                Log::error("interstitial ad failed to load an ad with error : " +
                           (error ? error->message : std::string("no advert")));
                return;
            }
            Log::info("Interstitial ad loaded with response : " + ad->response().description);
            keepLoaded(me->interstitial, ad);
            me->subscribeEvents(*ad, "Interstitial ad");
            // Reload handlers, after the events so that they run last.
            ad->events.fullScreenClosed.subscribe([self] {
                Log::info("Interstitial Ad full screen content closed.");
                if (AdManager* m = self.get()) m->RequestInterstitial();
            });
            ad->events.fullScreenFailed.subscribe([self](adsdk::AdError e) {
                Log::error("Interstitial ad failed to open full screen content with error : " + e.message);
                if (AdManager* m = self.get()) m->RequestInterstitial();
            });
        });
}

// Works as RequestInterstitial() does, for the rewarded slot. The reward itself is handled by the
// callback passed to show(), so closing the advert only fetches the next one.
void AdManager::RequestRewarded() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd.reset();
    if (!adsAllowed()) return;
    engine::Ref<AdManager> self = this;
    adsdk::AdSdk::loadRewarded(
        admobRewardVideoUnitId, request,
        [self](std::shared_ptr<adsdk::RewardedAd> ad, std::optional<adsdk::AdError> error) {
            AdManager* me = self.get();
            if (!me) return;
            if (!ad || error) {
                Log::error("Rewarded ad failed to load an ad with error : " +
                           (error ? error->message : std::string("no advert")));
                return;
            }
            Log::info("Rewarded ad loaded with response : " + ad->response().description);
            keepLoaded(me->rewardedAd, ad);
            me->subscribeEvents(*ad, "Rewarded ad");
            ad->events.fullScreenClosed.subscribe([self] {
                Log::info("Rewarded Ad full screen content closed.");
                if (AdManager* m = self.get()) m->RequestRewarded();
            });
            ad->events.fullScreenFailed.subscribe([self](adsdk::AdError e) {
                Log::error("Rewarded ad failed to open full screen content with error : " + e.message);
                if (AdManager* m = self.get()) m->RequestRewarded();
            });
        });
}

// ---------------------------------------------------------------- rewarded adverts

void AdManager::LoadRewardedAd(int requestCode) {
    if (adsAllowed() && rewardedAd && rewardedAd->canShow()) {
        // One grant per shown advert, however often (or late) the reward is reported.
        auto granted = std::make_shared<bool>(false);
        engine::Ref<AdManager> self = this;
        rewardedAd->show([self, requestCode, granted](adsdk::Reward reward) {
            Log::info("Rewarded ad rewarded the user. Type: " + reward.type +
                      ", amount: " + engine::floatText(static_cast<float>(reward.amount)) + ".");
            // The flag is shared, not copied, so every copy of the callback sees the same value. A
            // second report for this advert is logged and then dropped.
            if (*granted) return;
            *granted = true;
            if (AdManager* me = self.get()) me->grant(requestCode, reward);
        });
        return;
    }
    Log::info("보상형 광고 실행 안됨");
    // With no advert to show, the player gets the popup and a new request starts, so a later try
    // can succeed. Nothing is granted.
    OpenPopup(PopupCantShowAD.get());
    RequestRewarded();
}

// The code given to ShowRewardedAd() alone decides the result; the type and amount reported by the
// SDK are ignored. An unknown code grants nothing, and so does a known one whose board or hub does
// not exist at that moment.
void AdManager::grant(int code, const adsdk::Reward&) {
    switch (code) {
        case 2:
            if (DispatchMng* dispatch = DispatchMng::instance()) dispatch->DispatchQuickComplete();
            break;
        case 1:
            if (MainManager* hub = MainManager::Instance.get()) hub->RefreshMallList();
            break;
        case 0:
            if (MainManager* hub = MainManager::Instance.get()) hub->ShowReward(0, 3, 0, 0, 0, 0);
            break;
        default:
            break;
    }
}

void AdManager::ShowRewardedAd(int requestCode) {
    // For any other platform number the call does nothing: no advert, no popup and no grant.
    if (AdPlatformNum == 0) LoadRewardedAd(requestCode);
}

// ---------------------------------------------------------------- banners, interstitials, app-open

void AdManager::ShowBannerTop() {
    // Consent is asked again at the moment of showing, since it can change after the banner was
    // loaded. Hiding needs no consent.
    if (bannerViewTop && adsAllowed()) bannerViewTop->show();
}
void AdManager::HideBannerTop() {
    if (bannerViewTop) bannerViewTop->hide();
}
void AdManager::ShowBannerBottom() {
    if (bannerViewBottom && adsAllowed()) bannerViewBottom->show();
}
void AdManager::HideBannerBottom() {
    if (bannerViewBottom) bannerViewBottom->hide();
}
void AdManager::ShowBannerRect() {
    if (bannerViewRectBottom && adsAllowed()) bannerViewRectBottom->show();
}
void AdManager::HideBannerRect() {
    if (bannerViewRectBottom) bannerViewRectBottom->hide();
}

void AdManager::ShowAdMobInterstitial() {
    if (adsAllowed() && interstitial && interstitial->canShow()) {
        Log::info("Showing interstitial ad.");
        interstitial->show();
        return;
    }
    Log::error("Interstitial ad is not ready yet.");
    RequestInterstitial();
}

void AdManager::ShowAdMobTimeInterstitial() {
    // Readiness is tested before the cool-down, so a missing advert is requested even while the
    // cool-down runs and can be ready when it ends.
    if (!adsAllowed() || !interstitial || !interstitial->canShow()) {
        Log::error("Interstitial ad is not ready yet.");
        RequestInterstitial();
        return;
    }
    Log::info("Showing TimeInterstitial ad.");
    // If the cool-down has not passed, the advert stays loaded for a later call.
    if (CheckCooldownTime()) interstitial->show();
}

// Checks only that an advert is held and has not expired. Consent and canShow() are left to
// ShowAppOpenAd(), which in turn does not look at the expiry.
bool AdManager::IsAdAvailable() const {
    return appOpenAd && localNow() < expireTime;
}

void AdManager::ShowAppOpenAd() {
    if (!adsAllowed() || !appOpenAd || !appOpenAd->canShow()) {
        Log::error("App open ad is not ready yet.");
        return;
    }
    Log::info("Showing app open ad.");
    appOpenAd->show();
}

void AdManager::OnAppStateChanged(adsdk::AppState state) {
    Log::info(std::string("App State is ") + adsdk::appStateName(state));
    if (state == adsdk::AppState::Foreground && IsAdAvailable()) ShowAppOpenAd();
}

// ---------------------------------------------------------------- cool-down, ad-free, popups

void AdManager::CooldownTimeStart() {
    // Stored as six digits, so 09:05:07 becomes "090507". CheckCooldownTime() reads the stamp back
    // in this same format, so the two must change together.
    nowTime = localNow().format("HHmmss");
    SaveStore::storeText("lastCooldownTime", nowTime);
    // Flushed at once, as the stamp is taken when a full-screen advert opens and the game may not
    // come back from it.
    SaveStore::flush();
}

bool AdManager::CheckCooldownTime() {
    const std::string now = localNow().format("HHmmss");
    // A missing stamp defaults to the current time, so the answer is no until a real stamp has
    // been stored.
    std::string last = SaveStore::fetchText("lastCooldownTime", now);
    std::optional<engine::DateTime> stamp = engine::DateTime::parse(last, "HHmmss");
    if (!stamp) {
        // A damaged stamp counts as one taken now, so no advert shows early.
        Log::warning("lastCooldownTime is not a time of day: " + last);
        stamp = engine::DateTime::parse(now, "HHmmss");
    }
    const std::string due = stamp->addMinutes(AdCooldownTime).format("HHmmss");
    // Both texts are compared as plain numbers, leading zeros included. With a cool-down of 3
    // minutes, a stamp of 101500 is due at 101800: the answer is still no at 101800 and yes at
    // 101801.
    return std::atoi(now.c_str()) > std::atoi(due.c_str());
}

// Saves the choice before touching the screen or the adverts, so it is kept whatever happens
// after.
void AdManager::setAdFree() {
    SaveStore::storeInt("ad_mode", 1);
    SaveStore::flush();
    admode = 1;
    show(BtnAdfree, false);
    destroyFullScreenAndBanners();
}

// Restores the mode and the button but requests nothing, so adverts destroyed by setAdFree() do
// not come back through this call.
void AdManager::cancelAdFree() {
    SaveStore::storeInt("ad_mode", 0);
    SaveStore::flush();
    admode = 0;
    show(BtnAdfree, true);
}

void AdManager::DestroyAds() {
    invoke("DestroyBanner", 1);
}

void AdManager::DestroyBanner() {
    // The mode is read when the delayed call runs, not when DestroyAds() asked for it.
    if (admode != 0) return;
    destroyAd(bannerViewTop);
    destroyAd(bannerViewBottom);
    destroyAd(bannerViewRectBottom);
}

// A null popup is accepted: isOpenPopup is still set, and ClosePopup() clears it again without
// touching an object.
void AdManager::OpenPopup(engine::GameObject* popup) {
    CurrentPopup = popup;
    isOpenPopup = true;
    if (popup) popup->setActive(true);
}

void AdManager::ClosePopup() {
    if (engine::GameObject* popup = CurrentPopup.get()) popup->setActive(false);
    CurrentPopup = nullptr;
    isOpenPopup = false;
}

void AdManager::ShowAlert(std::string msg) {
    // An empty message keeps the text already in the alert, which is shown either way. The alert
    // bypasses OpenPopup(), so ClosePopup() does not hide it.
    if (!msg.empty())
        if (engine::Text* t = txtAlertMsg.get()) t->setText(msg);
    show(popupAlert, true);
}

void AdManager::printLog(std::string text) {
    // Log is the text member here. In Log::info elsewhere it means the engine's class, because a
    // name before :: is looked up only among types and namespaces.
    Log += text + "\n";
    if (engine::Text* t = DebugText.get()) t->setText(Log);
}

bool AdManager::RandomNumber(int percent) {
    // True when the draw is below percent: 30 accepts 0 to 29, and 0 or less accepts nothing.
    return engine::Engine::current().random().range(0, 100) < percent;
}

void AdManager::SplashOff() {
    show(Splash, false);
}
