// The advertising manager of "Intro": its configuration and its own canvas
// with the advert-not-ready popup and a general alert (the manager outlives
// every scene, so its popups travel with it). Where consent is required,
// "Intro" binds the manager's cold start in place of IntroManager.
#include "ads/AdManager.h"
#include "adsdk/AdSdk.h"
#include "content/AdsData.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/UIRaycasterFixed.h"
#include "scenes/IntroScene.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/UiNode.h"

namespace scenes {

namespace {
// Above the hub's popups and the story, below the loading screen.
constexpr int kAdsCanvasOrder = 500;
}  // namespace

void buildAdManager(engine::GameObject* splash) {
    const content::AdsConfig config = content::loadAdsConfig();
    if (config.consentRequired) adsdk::AdSdk::requireConsentEverywhere(true);

    engine::GameObject* obj = engine::GameObject::create("AdManager");
    auto* ads = obj->addComponent<AdManager>();
    ads->isTest = config.isTest;
    ads->testUnits = config.testUnits;
    ads->productionUnits = config.productionUnits;
    ads->testDeviceId = config.testDevice;
    ads->useAdmobOpenAd = config.appOpen;
    ads->useAdmobTopBanner = config.topBanner;
    ads->useAdmobBottomBanner = config.bottomBanner;
    ads->useAdmobRectBanner = config.rectBanner;
    ads->useAdmobInterstitial = config.interstitial;
    ads->useAdmobRewarded = config.rewarded;
    ads->AdCooldownTime = config.cooldownMinutes;
    ads->isColdStart = true;
    ads->Splash = splash;

    UiNode canvas = UiNode::make(obj->transform(), "CanvasAds").stretch();
    canvas.go()->addComponent<engine::Canvas>()->setSortingOrder(kAdsCanvasOrder);
    canvas.go()->addComponent<UIRaycasterFixed>();

    Popup notReady = popup(canvas, "PopupCantShowAD", {600, 360});
    ads->txtAlertContent =
        label(notReady.box, "txtAlertContent",
              "The advertisement is not ready yet.\nPlease try again in a moment.", {560, 180}, {0, 50}, 28);
    engine::Text* ok = nullptr;
    captionButton(notReady.box, "btnOK", "OK", {200, 76}, {0, -120}, palette::kButton, {0.5f, 0.5f}, &ok)
        .onClick(ads, &AdManager::ClosePopup);
    ads->txtAlertOK = ok;
    ads->PopupCantShowAD = notReady.root.go();

    Popup alert = popup(canvas, "popupAlert", {560, 320});
    ads->txtAlertMsg = label(alert.box, "txtAlertMsg", "", {520, 160}, {0, 40}, 28);
    captionButton(alert.box, "btnOK", "OK", {200, 76}, {0, -110}, palette::kButton)
        .onClick(alert.root.go(), &engine::GameObject::setActive, false);
    ads->popupAlert = alert.root.go();
}

}  // namespace scenes
