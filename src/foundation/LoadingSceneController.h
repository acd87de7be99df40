#pragma once
// The loading screen: a full-screen canvas that fades in, loads the requested
// scene in the background while it shows the percentage, lets the new scene
// take over and fades out. One shared instance survives scene changes; it is
// made from the resource "CanvasLoadingUI" the first time it is needed.
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

class LoadingSceneController : public engine::Behaviour {
  public:
    static inline engine::Ref<LoadingSceneController> instance;

    // --- scene data and state, in declaration order ---
    engine::Ref<engine::CanvasGroup> fadeGroup;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::Animator> anim;
    int animMaxCnt = 0;  // not read
    engine::Ref<engine::Image> noticeImg;
    // By language code, in the order "kr", "en", "jp", "es", "vi", "th", "zh-Hant".
    std::vector<engine::Ref<engine::Sprite>> noticeImages;
    std::string playLang;
    engine::Language sl = engine::Language::English;  // not used
    std::string loadSceneName;

    // The registered screen; else the first one among the active objects;
    // else a fresh copy of "CanvasLoadingUI". Null only when that resource is missing.
    static LoadingSceneController* Instance();

    void awake() override;
    void onDestroy() override;

    // Changes to the named scene behind the loading screen.
    void LoadScnee(std::string sceneName);
    engine::Routine LoadSceneProcess();
    engine::Routine Fade(bool isFadeIn);
    void OnSceneLoaded(const std::string& sceneName);
    void setLanguage();
    void PlayRandomAnim(int count);

  private:
    void unsubscribe();
    int sceneLoadedToken_ = 0;
};
