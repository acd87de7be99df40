// The music and effects buttons of both villages show their switch: the "on"
// picture while it is on, the "off" picture once flipped, and the saved state
// after a restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "scenes/Scenes.h"
#include "support/GameTest.h"

namespace {

class SoundSwitches : public testing_support::EngineTest {
  protected:
    // From the start scene to `scene`, after the tutorial (no dialogue in the way).
    void launch(const std::string& scene) {
        store().setInt("StoryProgress", 19);
        store().setInt("DialogIndex", 8);
        scenes::registerScenes(engine());
        engine().loadSceneNow(scenes::kStartScene);
        runFor(2);
        if (scene != "Main") {
            engine().loadSceneNow(scene);
            step(2);
        }
        ASSERT_EQ(engine().activeSceneName(), scene);
    }
    engine::GameObject* button(const char* name) { return engine().find(name); }
    std::string shown(const char* name) {
        engine::GameObject* b = button(name);
        auto* image = b ? b->getComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    void click(const char* name) {
        button(name)->getComponent<engine::Button>()->onClick.invoke();
        step();
    }
};

TEST_F(SoundSwitches, EachButtonShowsItsSwitchInBothVillagesAndAfterARestart) {
    struct Case {
        const char* scene;
        const char* button;
        const char* key;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {"Main", "btnMusic", "sound", "Music on", "Music off"},
        {"Main", "btnFx", "fx", "FX on", "FX off"},
        {"MainLeft", "btnMusic", "sound", "Music on", "Music off"},
        {"MainLeft", "btnFx", "fx", "FX on", "FX off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        newGame();
        launch(c.scene);
        ASSERT_NE(button(c.button), nullptr);
        EXPECT_EQ(shown(c.button), c.on);
        click(c.button);
        EXPECT_EQ(store().getInt(c.key, 1), 0);
        EXPECT_EQ(shown(c.button), c.off);
        // The other switch is left as it was.
        const char* other = std::string(c.button) == "btnMusic" ? "btnFx" : "btnMusic";
        EXPECT_EQ(shown(other), std::string(other) == "btnMusic" ? "Music on" : "FX on");

        restartProcess();
        launch(c.scene);
        EXPECT_EQ(shown(c.button), c.off);
        click(c.button);
        EXPECT_EQ(shown(c.button), c.on);
    }
}

}  // namespace
