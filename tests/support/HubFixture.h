#pragma once
// A small "Main" for the hub's tests: the wallet and the sound player, a
// camera with the village controller, the story player with a four-member
// roster, a mission manager, and a MainManager whose menus, popups, texts,
// one lodging and one building are plain named objects. Tests change the
// saved keys or the objects before calling start(), then tap and step.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "support/GameTest.h"

class MainManager;
class DialogueSystem;
class QuestMng;
class SoundManager;
class CamCtrl;

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace testing_support {

class HubTest : public EngineTest {
  protected:
    HubTest();

    // Loads the small "Main"; `extra` runs inside the build, after the hub's
    // objects exist and before any awake.
    void build(std::function<void(MainManager&)> extra = {});
    // build() and one frame, so every start-up has run.
    void start(std::function<void(MainManager&)> extra = {});

    // A world object with a 1x1 box collider at (x, y), under the world root.
    engine::GameObject* worldTarget(const std::string& name, float x, float y);
    // Presses and releases the pointer where the world point shows on screen (one frame).
    void tapWorld(engine::Vec3 world);
    void tapObject(engine::GameObject* obj);
    // A tap on `name` with the hub out of UI mode and the saved story step set.
    void tapAtStep(const std::string& name, int progress);

    MainManager* hub = nullptr;
    DialogueSystem* story = nullptr;
    QuestMng* quests = nullptr;
    SoundManager* sound = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* world = nullptr;
    // The house test builds (text objects etc.) outlive frames; kept by name.
    engine::GameObject* object(const std::string& name) const;
    const std::string& text(const engine::Text* t) const;

  private:
    int made_ = 0;
};

}  // namespace testing_support
