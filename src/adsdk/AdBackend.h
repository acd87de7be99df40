#pragma once
// What fills and shows adverts behind the advertising platform. A backend
// answers through the callbacks it is given and AdSdk::report*, from any
// thread; the platform takes care of delivering them on the main thread.
#include <memory>
#include <optional>
#include <string>

#include "adsdk/AdSdk.h"

namespace adsdk {

class AdBackend {
  public:
    virtual ~AdBackend() = default;

    virtual void initialize(std::function<void(std::optional<InitStatus>)> done) = 0;
    // A load request; answer with a response (filled) or an error.
    virtual void load(Format format, const std::string& unitId,
                      std::function<void(std::optional<ResponseInfo>, std::optional<AdError>)> answer) = 0;
    virtual bool canShow(const FullScreenAd&) const { return true; }
    // Shows a full-screen advert and reports what happens through AdSdk::report*.
    virtual void show(const std::shared_ptr<FullScreenAd>& ad) = 0;
    virtual void bannerVisibility(const std::shared_ptr<BannerView>&, bool /*visible*/) {}
    virtual void destroyed(const Ad&) {}

    // Whether the law where the player is asks for consent before adverts.
    virtual bool consentRequired() const { return false; }
    virtual void updateConsentInfo(ErrorCallback done) = 0;
    virtual void loadAndShowConsentFormIfRequired(ErrorCallback done) = 0;
    virtual bool canRequestAds() const = 0;
};

}  // namespace adsdk
