#pragma once
// The advertising platform the game talks to: start-up with adapter states,
// request configuration, app-open, banner, interstitial and rewarded
// placements with their events, app-state notifications and the consent
// module. What actually fills and shows an advert is a backend (a scripted
// one for tests, visible placeholders on the desktop); a phone would put a
// real network behind the same interface.
//
// What callers may rely on:
// - Every callback and event may be raised by the backend from any thread.
//   Once deliverEventsOnMainThread(true) is set they are queued and run on the
//   game's main thread by the frame loop (one pump a frame, in the update
//   phase); before that they run where they were raised.
// - A loaded advert is shown at most once; after a show or a destroy it can
//   no longer be shown. Destroying an advert stops its events.
// - App state follows the engine's focus and pause: background when either is
//   lost, foreground when both are back; each change is reported once.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace adsdk {

struct AdError {
    std::string message;
};
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};
struct Reward {
    std::string type;
    double amount = 0;
};
struct ResponseInfo {
    std::string description;
};
struct AdapterStatus {
    std::string name;
    std::string state;  // "Ready" or "NotReady"
};
using InitStatus = std::vector<AdapterStatus>;
struct AdRequest {};

enum class Format { AppOpen, Banner, Interstitial, Rewarded };
enum class AppState { Foreground, Background };
enum class BannerSize { Standard, MediumRectangle };
enum class BannerPosition { Top, Bottom };
const char* formatName(Format f);
const char* appStateName(AppState s);

// The events every advert can raise.
struct AdEvents {
    engine::Signal<AdValue> paid;
    engine::Signal<> impression;
    engine::Signal<> clicked;
    engine::Signal<> fullScreenOpened;
    engine::Signal<> fullScreenClosed;
    engine::Signal<AdError> fullScreenFailed;
};

class Ad : public std::enable_shared_from_this<Ad> {
  public:
    Ad(Format format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
    virtual ~Ad() = default;
    Format format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    const ResponseInfo& response() const { return response_; }
    bool destroyed() const { return destroyed_; }
    void destroy();
    AdEvents events;

  protected:
    friend class AdSdk;
    std::shared_ptr<Ad> shared() { return shared_from_this(); }
    Format format_;
    std::string unitId_;
    ResponseInfo response_;
    bool destroyed_ = false;
};

// App-open and interstitial adverts.
class FullScreenAd : public Ad {
  public:
    using Ad::Ad;
    bool canShow() const;
    void show();

  protected:
    friend class AdSdk;
    bool shown_ = false;
    std::function<void(Reward)> onReward_;
};

class RewardedAd : public FullScreenAd {
  public:
    RewardedAd(std::string unitId) : FullScreenAd(Format::Rewarded, std::move(unitId)) {}
    // onReward runs when the backend reports the reward earned (it may do so
    // more than once, or after the close; the caller decides what counts).
    void show(std::function<void(Reward)> onReward);
};

class BannerView : public Ad {
  public:
    BannerView(std::string unitId, BannerSize size, BannerPosition position)
        : Ad(Format::Banner, std::move(unitId)), size_(size), position_(position) {}
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    bool visible() const { return visible_; }
    bool isLoaded() const { return loaded_; }
    void load(const AdRequest& request);
    void show();
    void hide();

    engine::Signal<ResponseInfo> adLoaded;
    engine::Signal<AdError> adLoadFailed;

  private:
    friend class AdSdk;
    BannerSize size_;
    BannerPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
};

class AdBackend;

template <class T>
using LoadCallback = std::function<void(std::shared_ptr<T> ad, std::optional<AdError> error)>;
using ErrorCallback = std::function<void(std::optional<AdError> error)>;

class AdSdk {
  public:
    // The backend every later call uses; without one a scripted backend that
    // starts at once and fills every request serves (tests get it for free).
    static void setBackend(std::shared_ptr<AdBackend> backend);
    static AdBackend& backend();

    static void initialize(std::function<void(std::optional<InitStatus>)> done);
    static void setTestDeviceIds(std::vector<std::string> ids);
    static const std::vector<std::string>& testDeviceIds();
    static void deliverEventsOnMainThread(bool on);

    // Foreground and background changes of the application.
    static engine::Signal<AppState>& appStateChanged();

    static void loadAppOpen(const std::string& unitId, const AdRequest& request,
                            LoadCallback<FullScreenAd> done);
    static void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                 LoadCallback<FullScreenAd> done);
    static void loadRewarded(const std::string& unitId, const AdRequest& request,
                             LoadCallback<RewardedAd> done);
    static std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                    BannerPosition position);

    // The consent module. Consent is required where the backend says the law
    // asks for it, and everywhere once the game says so (a build that asks
    // every player); while it is required and not given, no advert may be
    // requested (canRequestAds is false).
    static void requireConsentEverywhere(bool on);
    static bool consentRequired();
    static void updateConsentInfo(ErrorCallback done);
    static void loadAndShowConsentFormIfRequired(ErrorCallback done);
    static bool canRequestAds();

    // ---- for backends ----
    // Runs fn on the main thread at the next pump when main-thread delivery is
    // on, else at once. Safe from any thread.
    static void raise(std::function<void()> fn);
    // Runs fn on the main thread after that many seconds of real time.
    static void later(double realSeconds, std::function<void()> fn);
    // What a shown advert reports; each is raised like any callback.
    static void reportOpened(const std::shared_ptr<Ad>& ad);
    static void reportImpression(const std::shared_ptr<Ad>& ad);
    static void reportClicked(const std::shared_ptr<Ad>& ad);
    static void reportPaid(const std::shared_ptr<Ad>& ad, AdValue value);
    static void reportReward(const std::shared_ptr<Ad>& ad, Reward reward);
    static void reportClosed(const std::shared_ptr<Ad>& ad);
    static void reportFailedToOpen(const std::shared_ptr<Ad>& ad, AdError error);

    // ---- for the frame loop and tests ----
    // Runs what is queued and what is due; called once a frame.
    static void pump();
    static size_t queued();
    // Forgets everything (the backend too): a fresh process.
    static void reset();
    // The application's focus or pause changed (the pump object forwards them).
    static void applicationActive(bool focused, bool unpaused);

  private:
    template <class T>
    static void load(Format format, std::shared_ptr<T> ad, LoadCallback<T> done);
    static void ensurePump();
    friend class FullScreenAd;
    friend class RewardedAd;
    friend class BannerView;
    friend class Ad;
};

}  // namespace adsdk
