#pragma once
// A tour of the shipped game as a player takes it: every scene is built with
// each of a few saves, and from each its panels are opened by pressing the
// buttons a player can press, button after button to a few presses deep;
// after every press the fixture looks at the screen.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "support/GameTest.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace testing_support {

struct TourSave {
    const char* name;
    std::function<void(engine::MemoryPreferenceStore&)> fill;
    bool advertsFill = true;          // false: every advert fails to load, so the not-ready popup shows
    const char* onlyScene = nullptr;  // every scene when none
};

// "Root/Child/Leaf" of an object.
std::string tourPathOf(const engine::GameObject* go);

class ScreenTour : public EngineTest {
  protected:
    // How many presses deep from a scene's start the walk goes.
    static constexpr int kDepth = 4;

    ScreenTour();
    ~ScreenTour() override;

    // A new game, one past the tutorial, and that one with no advert to show.
    static std::vector<TourSave> standardSaves();

    // Every registered scene with every save (a save's only scene, when it names one).
    void tour(const std::vector<TourSave>& saves);

    // The device's language of every start.
    engine::Language language = engine::Language::English;
    // Called once a start's scene has run its first moments, before any press.
    std::function<void()> afterLoad;
    // The screen after a start or a press; `trail` names the scene, the save and the presses.
    virtual void onScreen(const std::string& trail) = 0;

    // The UI texts shown now (enabled, under active objects); their objects'
    // names and their parents' go into `shown`.
    std::vector<engine::Text*> textsShown();
    std::set<std::string> shown;

  private:
    void load(const std::string& scene, const TourSave& save);
    std::vector<std::string> pressable();
    bool press(const std::string& path);
    void explore(const std::string& scene, const TourSave& save, std::vector<std::string> trail,
                 const std::string& path, std::set<std::string> known);
    void walk(const std::string& scene, const TourSave& save);
};

}  // namespace testing_support
