/*
 * Stands between the game and the advert backend: requests go straight to the backend, and its
 * answers and reports come back through raise(). With main-thread delivery on, raise() queues them
 * under a mutex and pump() runs them on the next frame; with it off they run at once on the thread
 * that answered. Everything shared sits in one State object. ensurePump() creates the object that
 * drives the frames and clears that state when a new engine run begins, so entry points that start
 * work or subscribe call it first.
 */
#include "adsdk/AdSdk.h"

#include <utility>

#include "adsdk/AdBackend.h"
#include "adsdk/ScriptedAdBackend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace adsdk {

namespace {

// Forwards the frame and the application's focus and pause to the platform.
class AdSdkPump : public engine::Behaviour {
  public:
    static constexpr int executionOrder = -1000;  // callbacks land before the game's updates
    void update() override { AdSdk::pump(); }
    // Focus and pause arrive in separate callbacks, so the last value of each is kept and both are
    // passed on every time.
    void onApplicationFocus(bool focus) override {
        focused_ = focus;
        AdSdk::applicationActive(focused_, unpaused_);
    }
    void onApplicationPause(bool paused) override {
        unpaused_ = !paused;
        AdSdk::applicationActive(focused_, unpaused_);
    }

  private:
    bool focused_ = true, unpaused_ = true;
};

// The mutex guards the queue, the timers and the mainThread and consentEverywhere flags. It is not
// recursive, so no callback may run while it is held.
struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::vector<std::pair<double, std::function<void()>>> timers;  // guarded by mutex too
    std::shared_ptr<AdBackend> backend;
    bool mainThread = false;
    bool consentEverywhere = false;
    std::vector<std::string> testDevices;
    engine::Signal<AppState> appState;
    AppState lastState = AppState::Foreground;
    engine::Ref<engine::GameObject> pump;
    // Stays true after the pump object is gone, which is how ensurePump() tells a new run from the
    // very first start.
    bool hadPump = false;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& state() {
    static State s;
    return s;
}

// Without an engine the clock reads 0, so a timer of 2 seconds set then is due when the engine's
// clock reaches 2.
double realNow() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->unscaledTime() : 0;
}

// Runs fn when the advert is still there and not destroyed.
void withAd(const std::shared_ptr<Ad>& ad, std::function<void(Ad&)> fn) {
    // A waiting event does not keep its advert alive. The check is made at delivery, so an advert
    // destroyed after the report but before the next pump gets no event.
    std::weak_ptr<Ad> weak = ad;
    AdSdk::raise([weak, fn = std::move(fn)] {
        if (std::shared_ptr<Ad> a = weak.lock())
            if (!a->destroyed()) fn(*a);
    });
}

}  // namespace

const char* formatName(Format f) {
    switch (f) {
        case Format::AppOpen:
            return "app open";
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* appStateName(AppState s) {
    return s == AppState::Foreground ? "Foreground" : "Background";
}

// ---------------------------------------------------------------- adverts

void Ad::destroy() {
    // A second call does nothing, so the backend is told once for each advert.
    if (destroyed_) return;
    destroyed_ = true;
    AdSdk::backend().destroyed(*this);
}

// An advert can be shown once: shown_ is not cleared after the show, and another show needs a
// newly loaded advert.
bool FullScreenAd::canShow() const {
    return !destroyed_ && !shown_ && AdSdk::backend().canShow(*this);
}

void FullScreenAd::show() {
    // A refused show raises no event, so a caller that needs to know must ask canShow() first.
    if (!canShow()) return;
    // Set before the backend is called, so a show() made from inside one of its reports is
    // refused.
    shown_ = true;
    // The backend reports through shared pointers; this advert is owned by one.
    AdSdk::backend().show(std::static_pointer_cast<FullScreenAd>(shared()));
}

void RewardedAd::show(std::function<void(Reward)> onReward) {
    // Stored before the show because the backend may report the reward from inside it, and with
    // direct delivery the handler must already be there.
    onReward_ = std::move(onReward);
    FullScreenAd::show();
}

void BannerView::load(const AdRequest&) {
    if (destroyed_) return;
    AdSdk::ensurePump();
    // The request holds the banner weakly, so letting go of the banner while it loads drops the
    // answer. Full-screen adverts are held until they are answered.
    std::weak_ptr<Ad> weak = shared();
    AdSdk::backend().load(Format::Banner, unitId_,
                          [weak](std::optional<ResponseInfo> response, std::optional<AdError> error) {
                              AdSdk::raise([weak, response, error] {
                                  auto ad = std::static_pointer_cast<BannerView>(weak.lock());
                                  if (!ad || ad->destroyed()) return;
                                  if (response) {
                                      ad->response_ = *response;
                                      ad->loaded_ = true;
                                      ad->adLoaded.emit(*response);
                                      // Passes on a show() or hide() made while the banner was
                                      // loading. It comes after adLoaded, so a handler that hides
                                      // the banner is respected too.
                                      AdSdk::backend().bannerVisibility(ad, ad->visible_);
                                  } else {
                                      // An answer with neither response nor error counts as "no
                                      // fill".
                                      ad->adLoadFailed.emit(error.value_or(AdError{"no fill"}));
                                  }
                              });
                          });
}

void BannerView::show() {
    if (destroyed_ || visible_) return;
    visible_ = true;
    // Before the load ends only the wish is recorded; the load's answer then hands it to the
    // backend.
    if (loaded_) AdSdk::backend().bannerVisibility(std::static_pointer_cast<BannerView>(shared()), true);
}

void BannerView::hide() {
    if (destroyed_ || !visible_) return;
    visible_ = false;
    if (loaded_) AdSdk::backend().bannerVisibility(std::static_pointer_cast<BannerView>(shared()), false);
}

// ---------------------------------------------------------------- the platform

void AdSdk::setBackend(std::shared_ptr<AdBackend> backend) {
    ensurePump();  // a new process forgets the old one's state first
    state().backend = std::move(backend);
}

AdBackend& AdSdk::backend() {
    State& s = state();
    // Used when no backend was set, and again after reset(), which drops the one set for the
    // earlier run.
    if (!s.backend) s.backend = std::make_shared<ScriptedAdBackend>();
    return *s.backend;
}

void AdSdk::initialize(std::function<void(std::optional<InitStatus>)> done) {
    ensurePump();
    backend().initialize([done = std::move(done)](std::optional<InitStatus> status) {
        raise([done, status] {
            // An empty callback is allowed; the backend still does its work.
            if (done) done(status);
        });
    });
}

void AdSdk::setTestDeviceIds(std::vector<std::string> ids) {
    state().testDevices = std::move(ids);
}

const std::vector<std::string>& AdSdk::testDeviceIds() {
    return state().testDevices;
}

// Turning this off does not strand callbacks already queued: pump() still runs them on the next
// frame, while new ones run at once.
void AdSdk::deliverEventsOnMainThread(bool on) {
    std::lock_guard lock(state().mutex);
    state().mainThread = on;
}

engine::Signal<AppState>& AdSdk::appStateChanged() {
    // Comes before the signal is handed out, as the reset at the start of a new run would
    // otherwise wipe the fresh subscription.
    ensurePump();
    return state().appState;
}

// The pending answer owns the advert. When filled it is handed to done, which must keep the
// pointer or the advert is released; on failure done gets null and an error.
template <class T>
void AdSdk::load(Format format, std::shared_ptr<T> ad, LoadCallback<T> done) {
    ensurePump();
    backend().load(
        format, ad->unitId(),
        [ad, done = std::move(done)](std::optional<ResponseInfo> response, std::optional<AdError> error) {
            raise([ad, done, response, error] {
                if (!done) return;
                if (response) {
                    ad->response_ = *response;
                    done(ad, std::nullopt);
                } else {
                    done(nullptr, error.value_or(AdError{"no fill"}));
                }
            });
        });
}

void AdSdk::loadAppOpen(const std::string& unitId, const AdRequest&, LoadCallback<FullScreenAd> done) {
    load(Format::AppOpen, std::make_shared<FullScreenAd>(Format::AppOpen, unitId), std::move(done));
}

void AdSdk::loadInterstitial(const std::string& unitId, const AdRequest&, LoadCallback<FullScreenAd> done) {
    load(Format::Interstitial, std::make_shared<FullScreenAd>(Format::Interstitial, unitId), std::move(done));
}

void AdSdk::loadRewarded(const std::string& unitId, const AdRequest&, LoadCallback<RewardedAd> done) {
    load(Format::Rewarded, std::make_shared<RewardedAd>(unitId), std::move(done));
}

// Only builds the view: nothing is requested until its load() is called.
std::shared_ptr<BannerView> AdSdk::createBanner(const std::string& unitId, BannerSize size,
                                                BannerPosition position) {
    ensurePump();
    return std::make_shared<BannerView>(unitId, size, position);
}

void AdSdk::requireConsentEverywhere(bool on) {
    ensurePump();  // a new run's first call must not be forgotten by the reset that starts it
    std::lock_guard lock(state().mutex);
    state().consentEverywhere = on;
}

bool AdSdk::consentRequired() {
    bool everywhere = false;
    {
        // The lock ends with this block, before the backend is asked, since a backend that calls
        // back into raise() would otherwise deadlock.
        std::lock_guard lock(state().mutex);
        everywhere = state().consentEverywhere;
    }
    return everywhere || backend().consentRequired();
}

void AdSdk::updateConsentInfo(ErrorCallback done) {
    ensurePump();
    backend().updateConsentInfo([done = std::move(done)](std::optional<AdError> error) {
        raise([done, error] {
            if (done) done(error);
        });
    });
}

void AdSdk::loadAndShowConsentFormIfRequired(ErrorCallback done) {
    ensurePump();
    backend().loadAndShowConsentFormIfRequired([done = std::move(done)](std::optional<AdError> error) {
        raise([done, error] {
            if (done) done(error);
        });
    });
}

bool AdSdk::canRequestAds() {
    // Answered directly rather than through raise(), so the caller can act on the result at once.
    return backend().canRequestAds();
}

// ---------------------------------------------------------------- delivery

void AdSdk::raise(std::function<void()> fn) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.mainThread) {
            s.queue.push_back(std::move(fn));
            return;
        }
    }
    // Runs after the lock is released, because fn may itself call raise() or later(), which take
    // the same mutex.
    fn();
}

void AdSdk::later(double realSeconds, std::function<void()> fn) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Timers wait for pump() even when main-thread delivery is off. One set at 10.0 for half a
    // second runs on the first frame at or after 10.5.
    s.timers.emplace_back(realNow() + realSeconds, std::move(fn));
}

void AdSdk::reportOpened(const std::shared_ptr<Ad>& ad) {
    withAd(ad, [](Ad& a) { a.events.fullScreenOpened.emit(); });
}
void AdSdk::reportImpression(const std::shared_ptr<Ad>& ad) {
    withAd(ad, [](Ad& a) { a.events.impression.emit(); });
}
void AdSdk::reportClicked(const std::shared_ptr<Ad>& ad) {
    withAd(ad, [](Ad& a) { a.events.clicked.emit(); });
}
void AdSdk::reportPaid(const std::shared_ptr<Ad>& ad, AdValue value) {
    withAd(ad, [value](Ad& a) { a.events.paid.emit(value); });
}
void AdSdk::reportReward(const std::shared_ptr<Ad>& ad, Reward reward) {
    // The reward belongs to the show: it reaches its handler even when it comes
    // after the close, once the game has let go of (or replaced) the advert.
    raise([ad, reward] {
        // The cast is unchecked, so ad must be a non-null full-screen advert. The captured pointer
        // keeps it alive until delivery.
        auto& full = static_cast<FullScreenAd&>(*ad);
        if (full.onReward_) full.onReward_(reward);
    });
}
void AdSdk::reportClosed(const std::shared_ptr<Ad>& ad) {
    withAd(ad, [](Ad& a) { a.events.fullScreenClosed.emit(); });
}
void AdSdk::reportFailedToOpen(const std::shared_ptr<Ad>& ad, AdError error) {
    withAd(ad, [error](Ad& a) { a.events.fullScreenFailed.emit(error); });
}

void AdSdk::pump() {
    State& s = state();
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(s.mutex);
        // Takes the whole queue at once; what the callbacks queue while running waits for the next
        // frame, so a callback that queues itself cannot hold up this one.
        run.swap(s.queue);
        const double now = realNow();
        for (auto it = s.timers.begin(); it != s.timers.end();) {
            if (it->first <= now) {
                // Due timers run after the queued callbacks, in the order they were added rather
                // than by due time.
                run.push_back(std::move(it->second));
                it = s.timers.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The mutex is free again here, so callbacks may call back into the platform.
    for (auto& fn : run)
        fn();
}

size_t AdSdk::queued() {
    std::lock_guard lock(state().mutex);
    return state().queue.size();
}

void AdSdk::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.hadPump = false;
    s.queue.clear();
    s.timers.clear();
    // If this was the last owner, the backend's destructor runs with the mutex held, so it must
    // not call raise() or later().
    s.backend.reset();
    s.mainThread = false;
    s.consentEverywhere = false;
    s.testDevices.clear();
    s.appState.clear();
    s.lastState = AppState::Foreground;
    s.pump = nullptr;
}

void AdSdk::applicationActive(bool focused, bool unpaused) {
    State& s = state();
    const AppState now = focused && unpaused ? AppState::Foreground : AppState::Background;
    // Losing focus and then pausing gives one Background event, as the second call changes
    // nothing. Foreground follows only once both are back.
    if (now == s.lastState) return;
    s.lastState = now;
    // The state is captured by value, so a quick switch away and back still delivers both events
    // in order.
    raise([now] { state().appState.emit(now); });
}

void AdSdk::ensurePump() {
    State& s = state();
    // Without an engine no pump is made, and the calling function simply carries on.
    if (s.pump || !engine::Engine::currentOrNull()) return;
    // The pump went with the engine that ran it: this is a new run of the
    // game, and nothing queued or subscribed for the old one may reach it.
    if (s.hadPump) reset();
    // Must follow reset(), which clears the flag.
    s.hadPump = true;
    engine::GameObject* go = engine::GameObject::create("AdSdk");
    go->addComponent<AdSdkPump>();
    // Losing the pump in a scene change would look like a new run and wipe the queue, the backend
    // and the subscriptions.
    engine::keepAcrossScenes(go);
    s.pump = go;
}

}  // namespace adsdk
