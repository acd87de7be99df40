#pragma once
// The game's advertising: one manager that survives scene changes, starts the
// advertising platform, requests the placements the scene enables, shows the
// app-open advert on a return to the foreground, interstitials after a
// cool-down, and rewarded adverts for the hub's three requests (0 the daily
// gift, 1 the shop's re-roll, 2 finishing a dispatch now); plus the consent
// flow, the cold start that hands over to the hub, and the texts of the
// advert-not-ready popup in the device's language. While the consent module
// says adverts may not be requested, none is requested or shown: a rewarded
// advert then shows the not-ready popup and grants nothing.
#include <memory>
#include <string>

#include "adsdk/AdSdk.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

class AdManager : public engine::Behaviour {
  public:
    enum class RewardType { HINT, ITEM, OPENSLOT, DAILYCOIN, DAILYCOLORTICKET };  // not used

    // One set of unit identifiers (configuration values).
    struct UnitIds {
        std::string appOpen, banner, interstitial, rewarded;
    };

    static inline engine::Ref<AdManager> _instance;

    // --- scene data and state, in declaration order ---
    bool isTest = true;
    std::string AD_UNIT_ID;
    std::string admobBannerUnitId;
    std::string admobVideoUnitId;
    std::string admobRewardVideoUnitId;
    int admode = 0;
    std::string playLang;
    engine::Ref<engine::GameObject> popupAlert;
    engine::Ref<engine::Text> txtAlertMsg;
    engine::Ref<engine::GameObject> BtnAdfree;
    engine::Ref<engine::GameObject> PopupCantShowAD;
    bool isOpenPopup = false;
    engine::Ref<engine::GameObject> CurrentPopup;
    engine::Ref<engine::Text> txtAlertContent;
    engine::Ref<engine::Text> txtAlertOK;
    adsdk::AdRequest request;
    std::shared_ptr<adsdk::FullScreenAd> appOpenAd;
    std::shared_ptr<adsdk::BannerView> bannerViewTop;
    std::shared_ptr<adsdk::BannerView> bannerViewBottom;
    std::shared_ptr<adsdk::BannerView> bannerViewRectBottom;
    std::shared_ptr<adsdk::FullScreenAd> interstitial;
    std::shared_ptr<adsdk::RewardedAd> rewardedAd;
    engine::DateTime expireTime;
    engine::Ref<engine::Text> DebugText;
    bool useAdmobOpenAd = true;
    bool useAdmobTopBanner = false;
    bool useAdmobBottomBanner = false;
    bool useAdmobRectBanner = false;
    bool useAdmobInterstitial = true;
    bool useAdmobRewarded = true;
    bool isColdStart = true;
    int cntTry = 0;
    int AdPlatformNum = 0;
    int AdCooldownTime = 3;
    std::string nowTime;
    engine::Ref<engine::GameObject> Splash;
    std::string Log;

    // Configuration values: both identifier sets and the one test device.
    UnitIds testUnits, productionUnits;
    std::string testDeviceId;

    AdManager();

    // The registered manager while its object lives; else one found in the
    // loaded scenes (registered); else nothing, with the log "no Singleton obj".
    static AdManager* instance();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    // --- rewarded adverts ---
    void LoadRewardedAd(int requestCode);
    void ShowRewardedAd(int requestCode);

    // --- start-up and requests ---
    void setAD();
    void RequestOpenAd();
    void RequestBannerTop();
    void RequestBannerBottom();
    void RequestBannerRectBottom();
    void RequestInterstitial();
    void RequestRewarded();

    // --- banners, interstitials, app-open ---
    void ShowBannerTop();
    void HideBannerTop();
    void ShowBannerBottom();
    void HideBannerBottom();
    void ShowBannerRect();
    void HideBannerRect();
    void ShowAdMobInterstitial();
    void ShowAdMobTimeInterstitial();
    bool IsAdAvailable() const;
    void ShowAppOpenAd();
    void OnAppStateChanged(adsdk::AppState state);

    // --- cool-down, ad-free, popups, small helpers ---
    void CooldownTimeStart();
    bool CheckCooldownTime();
    void setAdFree();
    void cancelAdFree();
    void DestroyAds();
    void DestroyBanner();
    void OpenPopup(engine::GameObject* popup);
    void ClosePopup();
    void ShowAlert(std::string msg);
    void printLog(std::string text);
    bool RandomNumber(int percent);
    void SplashOff();

    // --- consent, cold start, language ---
    void ColdStart();
    engine::Routine fetchAd();
    void setGDPR();
    void OnConsentInfoUpdated(std::optional<adsdk::AdError> error);
    void setLanguage();

  private:
    void subscribeEvents(adsdk::Ad& ad, const char* kind);
    // Pays what request code `code` grants, once per shown advert.
    void grant(int code, const adsdk::Reward& reward);
    void destroyFullScreenAndBanners();
    int appStateToken_ = 0;
};
