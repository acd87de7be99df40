/*
 * Carries out a scene change behind a fading canvas. LoadScnee activates the object, subscribes to
 * the scene-loaded event and starts LoadSceneProcess, which fades in, begins the load and polls
 * its progress once a frame. At 0.9 that routine permits activation and ends; OnSceneLoaded then
 * starts the fade-out, whose last step deactivates the object. loadSceneName ties the event to the
 * request, and a non-zero sceneLoadedToken_ means a subscription is held.
 */
#include "foundation/LoadingSceneController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"

using engine::Log;

namespace {
// The position of a code here is the index into noticeImages, so both must keep the same order.
const char* const kNoticeOrder[] = {"kr", "en", "jp", "es", "vi", "th", "zh-Hant"};

void setProgress(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}
}  // namespace

// The stored reference is tried first because a screen that has faded out is inactive, and the
// search covers active objects only.
LoadingSceneController* LoadingSceneController::Instance() {
    if (LoadingSceneController* l = instance.get()) return l;
    LoadingSceneController* found = engine::findObjectOfType<LoadingSceneController>();
    if (!found) {
        const engine::Prefab* prefab = engine::Resources::loadPrefab("CanvasLoadingUI");
        if (!prefab) {
            Log::error("LoadingSceneController: the resource 'CanvasLoadingUI' is missing");
            return nullptr;
        }
        if (engine::GameObject* made = engine::instantiate(*prefab, nullptr))
            found = made->getComponentInChildren<LoadingSceneController>(true);
    }
    if (found) {
        instance = found;
        engine::keepAcrossScenes(found->gameObject());
    }
    return found;
}

void LoadingSceneController::awake() {
    // A second copy removes its own object and returns before registering, so the first one stays
    // the shared instance.
    if (instance && instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    instance = this;
    engine::keepAcrossScenes(gameObject());
}

void LoadingSceneController::onDestroy() {
    // A rejected copy is destroyed too and must not wipe the registration of the live screen.
    if (instance.get() == this) instance = nullptr;
    unsubscribe();
}

void LoadingSceneController::unsubscribe() {
    // Zero stands for no subscription, which makes repeated calls harmless.
    if (sceneLoadedToken_ == 0) return;
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->sceneLoaded().unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void LoadingSceneController::LoadScnee(std::string sceneName) {
    // The previous fade-out left the object inactive, so it is switched on before the routine
    // starts.
    gameObject()->setActive(true);
    // A further request while a subscription is held reuses it, so one event does not call
    // OnSceneLoaded twice.
    if (sceneLoadedToken_ == 0) {
        // The callback holds a Ref instead of a bare this, so it can tell when the controller is
        // gone.
        engine::Ref<LoadingSceneController> self(this);
        sceneLoadedToken_ = engine::SceneManager::sceneLoaded().subscribe([self](const std::string& name) {
            if (LoadingSceneController* l = self.get()) l->OnSceneLoaded(name);
        });
    }
    loadSceneName = std::move(sceneName);
    startRoutine(LoadSceneProcess());
}

engine::Routine LoadingSceneController::LoadSceneProcess() {
    setProgress(progressTxt, "Loading...\n0%");
    co_await Fade(true);

    auto op = engine::SceneManager::loadSceneAsync(loadSceneName);
    if (op->isDone()) {
        // No such scene (the engine has logged it): give the screen back
        // rather than leave the player behind it.
        unsubscribe();
        co_await Fade(false);
        co_return;
    }
    // Holds the new scene back until the loop below has shown 99%.
    op->allowSceneActivation = false;

    co_await engine::nextFrame();
    while (!op->isDone()) {
        float p = op->progress();
        if (p < 0.9f) {
            // Two decimals first, then percent: 0.4567 shows 46.
            double twoDecimals = std::round(static_cast<double>(p) * 100.0) / 100.0;
            long percent = std::lround(twoDecimals * 100.0);
            setProgress(progressTxt, "Loading...\n" + std::to_string(percent) + "%");
        } else {
            setProgress(progressTxt, "Loading...\n99%");
            // The routine ends here without fading out; that is left to OnSceneLoaded, once the
            // scene has really taken over.
            op->allowSceneActivation = true;
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Routine LoadingSceneController::Fade(bool isFadeIn) {
    float timer = 0;
    // Waiting a frame first keeps the delta time of the frame that started the fade out of the
    // timer.
    co_await engine::nextFrame();
    while (true) {
        // Unscaled: a paused battle (time scale 0) still fades in about 1/3 s.
        timer += 3.0f * static_cast<float>(engine::Time::unscaledDeltaTime());
        float a = std::min(timer, 1.0f);
        if (engine::CanvasGroup* g = fadeGroup.get()) g->setAlpha(isFadeIn ? a : 1.0f - a);
        // The alpha was clamped just above, so the fade ends at exactly 1 or 0 even when a long
        // frame overshoots: a timer of 1.3 still gives 1.
        if (timer > 1.0f) {
            if (!isFadeIn) gameObject()->setActive(false);
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void LoadingSceneController::OnSceneLoaded(const std::string& sceneName) {
    // Another scene's event is ignored and the subscription kept, so the requested scene can still
    // end the wait.
    if (sceneName != loadSceneName) return;
    startRoutine(Fade(false));
    unsubscribe();
}

void LoadingSceneController::setLanguage() {
    // A code that is already set wins, and the notice picture is then left as it is.
    if (!playLang.empty()) return;
    engine::Language lang = gameObject()->engine().device().language();
    Log::info(engine::languageName(lang));
    switch (lang) {
        case engine::Language::Korean:
            playLang = "kr";
            break;
        case engine::Language::ChineseTraditional:
            playLang = "zh-Hant";
            break;
        case engine::Language::Japanese:
            playLang = "jp";
            break;
        case engine::Language::Spanish:
            playLang = "es";
            break;
        case engine::Language::Thai:
            playLang = "th";
            break;
        case engine::Language::Vietnamese:
            playLang = "vi";
            break;
        default:
            playLang = "en";
            break;
    }
    for (size_t i = 0; i < std::size(kNoticeOrder); ++i) {
        if (playLang != kNoticeOrder[i]) continue;
        // With fewer pictures than codes, the current picture stays: "th" has index 5 and needs at
        // least six entries.
        if (engine::Image* img = noticeImg.get(); img && i < noticeImages.size())
            img->setSprite(noticeImages[i].get());
    }
}

void LoadingSceneController::PlayRandomAnim(int count) {
    int r = gameObject()->engine().random().range(0, count);
    // Draws 0 to 4 map to "Loading1" to "Loading5", so 2 plays "Loading3"; a draw outside that
    // range plays plain "Loading".
    std::string state = (r >= 0 && r <= 4) ? "Loading" + std::to_string(r + 1) : "Loading";
    if (engine::Animator* a = anim.get()) a->play(state);
}
