#pragma once
// A deterministic advertising backend: tests script what each start-up, load,
// show and consent request answers; everything else fills and succeeds. It
// also serves when nobody chose a backend. Calls are recorded in `calls`.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "adsdk/AdBackend.h"

namespace adsdk {

class ScriptedAdBackend : public AdBackend {
  public:
    enum class Step { Opened, Impression, Clicked, Paid, Reward, Closed, FailToOpen };
    struct ShowStep {
        Step step;
        AdValue value{};
        Reward reward{};
        AdError error{};
    };

    // Start-up: reported at the next pump (or never), with this status.
    bool initReports = true;
    std::optional<InitStatus> initStatus = InitStatus{{"SampleNetwork", "Ready"}};

    // Loads: what the next loads of a format answer, in order; then `fillByDefault`.
    void failNextLoad(Format format, std::string message) {
        loads_[format].push_back(AdError{std::move(message)});
    }
    void fillNextLoad(Format format) { loads_[format].push_back(std::nullopt); }
    bool fillByDefault = true;

    // Shows: the steps of the next show of a format; else a watched advert
    // (opened, impression, for rewarded adverts the reward, closed).
    void scriptNextShow(Format format, std::vector<ShowStep> steps) {
        shows_[format].push_back(std::move(steps));
    }
    bool showable = true;

    // Consent.
    bool requiresConsent = false;
    std::optional<AdError> consentUpdateError;
    std::optional<AdError> consentFormError;
    bool consentCanRequest = true;
    int consentFormsShown = 0;

    std::vector<std::string> calls;

    // Raises fn the way a network thread would: from another thread, joined before returning.
    static void raiseFromOtherThread(std::function<void()> fn);

    void initialize(std::function<void(std::optional<InitStatus>)> done) override;
    void load(Format format, const std::string& unitId,
              std::function<void(std::optional<ResponseInfo>, std::optional<AdError>)> answer) override;
    bool canShow(const FullScreenAd&) const override { return showable; }
    void show(const std::shared_ptr<FullScreenAd>& ad) override;
    void bannerVisibility(const std::shared_ptr<BannerView>& banner, bool visible) override;
    void destroyed(const Ad& ad) override;
    void updateConsentInfo(ErrorCallback done) override;
    void loadAndShowConsentFormIfRequired(ErrorCallback done) override;
    bool canRequestAds() const override { return consentCanRequest; }
    bool consentRequired() const override { return requiresConsent; }

  private:
    std::map<Format, std::deque<std::optional<AdError>>> loads_;
    std::map<Format, std::deque<std::vector<ShowStep>>> shows_;
};

}  // namespace adsdk
