/*
 * Plays back the answers a test has queued and logs the requests in the order they arrive. Loads
 * and shows take the front of a queue kept per format and fall back to a default when it is empty.
 * Loads and consent requests answer before they return, while initialize answers through
 * AdSdk::later.
 */
#include "adsdk/ScriptedAdBackend.h"

#include <thread>

namespace adsdk {

void ScriptedAdBackend::raiseFromOtherThread(std::function<void()> fn) {
    // Because of the join, fn is already queued for the pump on return, or has already run on the
    // other thread if main-thread delivery is off.
    std::thread t([fn = std::move(fn)] { AdSdk::raise(fn); });
    t.join();
}

void ScriptedAdBackend::initialize(std::function<void(std::optional<InitStatus>)> done) {
    calls.push_back("initialize");
    if (!initReports) return;
    AdSdk::later(0, [done, status = initStatus] { done(status); });
}

void ScriptedAdBackend::load(
    Format format, const std::string& unitId,
    std::function<void(std::optional<ResponseInfo>, std::optional<AdError>)> answer) {
    calls.push_back(std::string("load ") + formatName(format) + " " + unitId);
    std::optional<AdError> error;
    auto& queue = loads_[format];
    // A queued entry overrides fillByDefault both ways: an empty optional means a fill, an error
    // means a failure.
    if (!queue.empty()) {
        error = queue.front();
        queue.pop_front();
    } else if (!fillByDefault) {
        error = AdError{"No fill."};
    }
    if (error)
        answer(std::nullopt, error);
    else
        answer(ResponseInfo{std::string("scripted ") + formatName(format)}, std::nullopt);
}

void ScriptedAdBackend::show(const std::shared_ptr<FullScreenAd>& ad) {
    calls.push_back(std::string("show ") + formatName(ad->format()));
    std::vector<ShowStep> steps;
    auto& queue = shows_[ad->format()];
    if (!queue.empty()) {
        // The script is removed before any step is reported, so a handler that shows another
        // advert gets the next script.
        steps = std::move(queue.front());
        queue.pop_front();
    } else {
        steps = {{Step::Opened}, {Step::Impression}};
        if (ad->format() == Format::Rewarded) steps.push_back({Step::Reward, {}, {"Reward", 1}});
        steps.push_back({Step::Closed});
    }
    // Steps are reported exactly as scripted, with no check of their order, so a test can send a
    // reward twice or after the close.
    for (const ShowStep& s : steps) {
        switch (s.step) {
            case Step::Opened:
                AdSdk::reportOpened(ad);
                break;
            case Step::Impression:
                AdSdk::reportImpression(ad);
                break;
            case Step::Clicked:
                AdSdk::reportClicked(ad);
                break;
            case Step::Paid:
                AdSdk::reportPaid(ad, s.value);
                break;
            case Step::Reward:
                AdSdk::reportReward(ad, s.reward);
                break;
            case Step::Closed:
                AdSdk::reportClosed(ad);
                break;
            case Step::FailToOpen:
                AdSdk::reportFailedToOpen(ad, s.error);
                break;
        }
    }
}

void ScriptedAdBackend::bannerVisibility(const std::shared_ptr<BannerView>&, bool visible) {
    calls.push_back(visible ? "banner shown" : "banner hidden");
}

void ScriptedAdBackend::destroyed(const Ad& ad) {
    calls.push_back(std::string("destroy ") + formatName(ad.format()));
}

void ScriptedAdBackend::updateConsentInfo(ErrorCallback done) {
    calls.push_back("consent update");
    done(consentUpdateError);
}

void ScriptedAdBackend::loadAndShowConsentFormIfRequired(ErrorCallback done) {
    calls.push_back("consent form");
    // Counts the requests, including those answered with consentFormError.
    ++consentFormsShown;
    done(consentFormError);
}

}  // namespace adsdk
