#pragma once
// The desktop's advertising backend: sample adverts drawn as visible
// placeholders so a player sees what a phone would show. Banners are strips
// at the top or bottom of the screen, full-screen adverts cover it with a
// close button after a few seconds (a rewarded advert is earned when the
// button appears), and the consent form asks to accept or decline. With
// adverts turned off every load fails, so the game's rules stay the same.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adsdk/AdBackend.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace adsdk {

class PlaceholderAdBackend : public AdBackend {
  public:
    struct Options {
        bool advertsOn = true;
        // Consent is asked only where the law asks for it; the desktop says so by a switch.
        bool consentRequired = false;
        double fillSeconds = 0.3;
        double closeAfterSeconds = 3;
    };
    explicit PlaceholderAdBackend(Options options) : options_(options) {}

    void initialize(std::function<void(std::optional<InitStatus>)> done) override;
    void load(Format format, const std::string& unitId,
              std::function<void(std::optional<ResponseInfo>, std::optional<AdError>)> answer) override;
    void show(const std::shared_ptr<FullScreenAd>& ad) override;
    void bannerVisibility(const std::shared_ptr<BannerView>& banner, bool visible) override;
    void destroyed(const Ad& ad) override;
    bool consentRequired() const override { return options_.consentRequired; }
    void updateConsentInfo(ErrorCallback done) override;
    void loadAndShowConsentFormIfRequired(ErrorCallback done) override;
    bool canRequestAds() const override;

  private:
    engine::GameObject* overlay(const std::string& name, int order);
    Options options_;
    std::map<const Ad*, engine::Ref<engine::GameObject>> banners_;
    // The form on screen and every request that waits for its answer: a second
    // request while it shows gets the same answer instead of a second form.
    // (Shared with the form's buttons, which may outlive this backend.)
    struct ConsentAsk {
        engine::Ref<engine::GameObject> form;
        std::vector<ErrorCallback> waiting;
    };
    std::shared_ptr<ConsentAsk> consent_ = std::make_shared<ConsentAsk>();
};

}  // namespace adsdk
