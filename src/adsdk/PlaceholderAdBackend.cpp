/*
 * Draws each advert and the consent form as canvases built in code, using AdSdk::later for the
 * fill delay, the countdown and the close button. Small helpers build the boxes, labels and
 * buttons, and each advert or form gets its own root from overlay, which survives scene changes.
 * Deferred callbacks hold Ref or weak_ptr handles and test them first, as the object may be gone
 * when they run. Banner roots stay in banners_ until the advert is destroyed; the consent answer
 * goes to the preferences, where canRequestAds reads it back.
 */
#include "adsdk/PlaceholderAdBackend.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace adsdk {

namespace {

// The consent module keeps its answer in the device's preferences, apart from the game's keys.
constexpr const char* kConsentKey = "adsdk.consent";  // 0 not asked, 1 accepted, 2 declined
constexpr int kOverlayOrder = 2000;                   // above every game canvas, the loading screen too

// The cast is unchecked, so pass only objects created with a RectTransform, as everything built
// here is.
engine::RectTransform* rectOf(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// The one anchor serves as both anchors and the pivot, so pos is the offset from that same point
// of the parent: anchor {0.5, 0} with pos {0, 0} sets the box's bottom centre on the parent's
// bottom centre.
engine::GameObject* box(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 pos, engine::Vec2 anchor, engine::Color color) {
    auto* go = engine::GameObject::create<engine::RectTransform>(name, parent->transform());
    engine::RectTransform* r = rectOf(go);
    r->setAnchorMin(anchor);
    r->setAnchorMax(anchor);
    r->setPivot(anchor);
    r->setSizeDelta(size);
    r->setAnchoredPosition(pos);
    go->addComponent<engine::Image>()->setColor(color);
    return go;
}

engine::Text* text(engine::GameObject* parent, const std::string& value, int size) {
    auto* go = engine::GameObject::create<engine::RectTransform>("Text", parent->transform());
    rectOf(go)->setStretch();
    auto* t = go->addComponent<engine::Text>();
    t->setText(value);
    t->setFontSize(size);
    t->setColor(engine::Color::white());
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    // The label fills its parent, so it must not catch the clicks meant for the button beneath it.
    t->setRaycastTarget(false);
    return t;
}

engine::GameObject* button(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vec2 pos, std::function<void()> onClick) {
    engine::GameObject* b = box(parent, name, {240, 84}, pos, {0.5f, 0.5f}, {0.25f, 0.55f, 0.85f, 1});
    text(b, caption, 30);
    b->addComponent<engine::Button>()->onClick.addListener(std::move(onClick));
    return b;
}

// Null while no engine is current; each caller has to test for it.
engine::PreferenceStore* prefs() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->prefs() : nullptr;
}

}  // namespace

// The order is added to 2000, which gives banners 2001 or 2002, a full-screen advert 2010 and the
// consent form 2020, so each kind covers the ones before it. A root made here is not removed with
// its scene and must be destroyed explicitly.
engine::GameObject* PlaceholderAdBackend::overlay(const std::string& name, int order) {
    auto* go = engine::GameObject::create<engine::RectTransform>(name);
    go->addComponent<engine::Canvas>()->setSortingOrder(kOverlayOrder + order);
    go->addComponent<engine::GraphicRaycaster>();
    engine::keepAcrossScenes(go);
    return go;
}

void PlaceholderAdBackend::initialize(std::function<void(std::optional<InitStatus>)> done) {
    InitStatus status;
    // With adverts off, start-up still completes, with an empty adapter list rather than no
    // status.
    if (options_.advertsOn) status.push_back({"SamplePlaceholders", "Ready"});
    AdSdk::later(0.1, [done, status] { done(status); });
}

void PlaceholderAdBackend::load(
    Format format, const std::string&,
    std::function<void(std::optional<ResponseInfo>, std::optional<AdError>)> answer) {
    // The refusal is answered before load returns, while a fill is answered after fillSeconds, so
    // the answer callback must cope with both.
    if (!options_.advertsOn) {
        answer(std::nullopt, AdError{"adverts are turned off on this computer"});
        return;
    }
    AdSdk::later(options_.fillSeconds, [answer, format] {
        answer(ResponseInfo{std::string("sample ") + formatName(format) + " placeholder"}, std::nullopt);
    });
}

void PlaceholderAdBackend::show(const std::shared_ptr<FullScreenAd>& ad) {
    engine::GameObject* root = overlay("SampleAdvert", 10);
    engine::GameObject* back =
        box(root, "Background", {1920, 1080}, {0, 0}, {0.5f, 0.5f}, {0.07f, 0.08f, 0.12f, 1});
    rectOf(back)->setStretch();
    engine::GameObject* card =
        box(root, "Card", {960, 540}, {0, 110}, {0.5f, 0.5f}, {0.95f, 0.55f, 0.25f, 1});
    const bool rewarded = ad->format() == Format::Rewarded;
    text(card,
         std::string("Sample ") + formatName(ad->format()) + " advert\n\n" +
             (rewarded ? "Watch to the end for your reward" : "Your game goes on in a moment"),
         34);
    engine::Text* countdown =
        text(box(root, "Countdown", {400, 80}, {0, -300}, {0.5f, 0.5f}, {0, 0, 0, 0}),
             "Close in " + std::to_string(static_cast<int>(options_.closeAfterSeconds)), 30);
    AdSdk::reportOpened(ad);
    AdSdk::reportImpression(ad);

    // The timers below may fire after the overlay or the advert is gone. The handles then yield
    // null, and the weak pointer keeps a pending timer from holding the advert alive.
    engine::Ref<engine::GameObject> rootRef = root;
    engine::Ref<engine::Text> countdownRef = countdown;
    std::weak_ptr<FullScreenAd> weak = ad;
    const int wait = static_cast<int>(options_.closeAfterSeconds);
    // With 3 seconds the label starts at 3, shows 2 after one second and 1 after two. A fraction
    // is cut off for the label only: 3.5 counts the same way, but the button comes at 3.5.
    for (int left = wait - 1; left > 0; --left)
        AdSdk::later(wait - left, [countdownRef, left] {
            if (engine::Text* t = countdownRef.get()) t->setText("Close in " + std::to_string(left));
        });
    AdSdk::later(options_.closeAfterSeconds, [rootRef, countdownRef, weak, rewarded] {
        std::shared_ptr<FullScreenAd> shown = weak.lock();
        engine::GameObject* r = rootRef.get();
        if (!r) return;
        if (engine::Text* t = countdownRef.get()) t->setText(rewarded ? "Reward earned" : "");
        // The reward is reported before the close button exists, so it comes ahead of the close
        // event however fast the player clicks.
        if (shown && rewarded) AdSdk::reportReward(shown, Reward{"Reward", 1});
        button(r, "btnClose", "Close", {0, -420}, [rootRef, weak] {
            // The overlay goes even if the advert has expired meanwhile; only the close event
            // needs a living advert.
            if (engine::GameObject* go = rootRef.get()) engine::destroy(go);
            if (std::shared_ptr<FullScreenAd> closed = weak.lock()) AdSdk::reportClosed(closed);
        });
    });
}

void PlaceholderAdBackend::bannerVisibility(const std::shared_ptr<BannerView>& banner, bool visible) {
    // The lookup creates an empty slot for a new banner. The overlay is built on the first call,
    // even one that hides, and the last line then sets whether it shows.
    engine::Ref<engine::GameObject>& slot = banners_[banner.get()];
    if (!slot) {
        const bool rect = banner->size() == BannerSize::MediumRectangle;
        const bool top = banner->position() == BannerPosition::Top;
        engine::GameObject* root = overlay("SampleBanner", rect ? 2 : 1);
        engine::Vec2 size = rect ? engine::Vec2{600, 500} : engine::Vec2{720, 100};
        engine::GameObject* strip =
            box(root, "Banner", size, {0, 0}, {0.5f, top ? 1.f : 0.f}, {0.2f, 0.2f, 0.25f, 0.95f});
        text(strip, rect ? "Sample advert (rectangle)" : "Sample advert (banner)", 28);
        slot = root;
    }
    slot->setActive(visible);
}

void PlaceholderAdBackend::destroyed(const Ad& ad) {
    // Only banners have an entry here. It has to be erased because the key is the advert's
    // address, which a later banner could be given again.
    auto it = banners_.find(&ad);
    if (it == banners_.end()) return;
    if (engine::GameObject* go = it->second.get()) engine::destroy(go);
    banners_.erase(it);
}

void PlaceholderAdBackend::updateConsentInfo(ErrorCallback done) {
    // Nothing needs fetching, so this reports success from a later pump instead of inside the
    // call.
    AdSdk::later(0, [done] { done(std::nullopt); });
}

void PlaceholderAdBackend::loadAndShowConsentFormIfRequired(ErrorCallback done) {
    engine::PreferenceStore* store = prefs();
    // No form appears when consent is not required, when there is no store to keep the answer, or
    // when 1 or 2 is already saved. The callback gets no error even after a decline, so the
    // outcome must be read from canRequestAds.
    if (!AdSdk::consentRequired() || !store || store->getInt(kConsentKey, 0) != 0) {
        AdSdk::later(0, [done] { done(std::nullopt); });
        return;
    }
    // Queued before the test for an open form, so the early return below does not lose this
    // request.
    consent_->waiting.push_back(std::move(done));
    if (consent_->form) return;
    engine::GameObject* root = overlay("SampleConsentForm", 20);
    consent_->form = root;
    engine::GameObject* back = box(root, "Background", {1920, 1080}, {0, 0}, {0.5f, 0.5f}, {0, 0, 0, 0.7f});
    rectOf(back)->setStretch();
    engine::GameObject* card = box(root, "Card", {620, 520}, {0, 60}, {0.5f, 0.5f}, {0.96f, 0.96f, 0.98f, 1});
    text(card, "", 28)
        ->setText("This game shows adverts.\nMay our advertising partner use\ndata to choose them for you?");
    // The text helper makes white labels, which could not be read on this nearly white card.
    static_cast<engine::Text*>(card->getComponentInChildren<engine::Text>())
        ->setColor({0.1f, 0.1f, 0.15f, 1});
    engine::Ref<engine::GameObject> rootRef = root;
    // The choice is saved before the waiting callbacks run, so one that calls canRequestAds at
    // once sees the new answer.
    auto answer = [ask = consent_, rootRef](int choice) {
        if (engine::PreferenceStore* s = prefs()) {
            s->setInt(kConsentKey, choice);
            s->flush();
        }
        if (engine::GameObject* go = rootRef.get()) engine::destroy(go);
        ask->form = nullptr;
        std::vector<ErrorCallback> waiting;
        // Taken out of the shared list first, so nothing a callback does to that list can disturb
        // the loop. Empty callbacks are skipped because calling one would throw.
        waiting.swap(ask->waiting);
        for (ErrorCallback& w : waiting)
            if (w) w(std::nullopt);
    };
    button(root, "btnAccept", "Accept", {-140, -280}, [answer] { answer(1); });
    button(root, "btnDecline", "Decline", {140, -280}, [answer] { answer(2); });
}

bool PlaceholderAdBackend::canRequestAds() const {
    // Only an accepted form lets adverts be requested; a declined one keeps them off.
    engine::PreferenceStore* store = prefs();
    // When consent is required, a missing store counts as no consent, as do 0 and 2. When it is
    // not required, the saved value does not matter.
    return !AdSdk::consentRequired() || (store && store->getInt(kConsentKey, 0) == 1);
}

}  // namespace adsdk
