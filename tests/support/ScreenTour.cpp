/*
 * Visits scenes under several saves and presses their buttons in chains, handing each screen
 * reached to onScreen(). tour() pairs saves with scenes, walk() takes the buttons present at the
 * start, and explore() recurses into those that a press reveals. Each chain is replayed from a
 * fresh load(), so no branch inherits state from another. Buttons are remembered by path instead
 * of by pointer, because every load replaces the objects.
 */
#include "support/ScreenTour.h"

#include <memory>

#include "adsdk/AdSdk.h"
#include "adsdk/ScriptedAdBackend.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"

namespace testing_support {

// Joins the names from the root down, as in "CanvasHUD/UImenu/MenuBar". Siblings of the same name
// get the same path.
std::string tourPathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

ScreenTour::ScreenTour() {
    // The advert SDK's state is not part of the engine, so a new engine does not clear it; it is
    // reset at both ends of a tour.
    adsdk::AdSdk::reset();
}
ScreenTour::~ScreenTour() {
    adsdk::AdSdk::reset();
}

std::vector<TourSave> ScreenTour::standardSaves() {
    const auto pastTheTutorial = [](engine::MemoryPreferenceStore& s) {
        s.setInt("StoryProgress", 19);
        s.setInt("DialogIndex", 8);
        s.setInt("GameStarted", 1);
        for (int m = 0; m < 4; ++m)
            s.setInt("Character" + std::to_string(m) + "_Unlock", 1);
        s.setInt("HouseCnt", 1);
        s.setInt("House0_nowFloor", 1);
        s.setInt("Building0_nowState", 1);
        s.setInt("CoinAmount", 40);  // enough for little: the shortage alerts show too
        s.setInt("JemAmount", 3);
        s.setInt("WoodAmount", 10);
    };
    return {
        {"new game", [](engine::MemoryPreferenceStore&) {}},
        {"past the tutorial", pastTheTutorial},
        {"past the tutorial, no advert to show", pastTheTutorial, false, "Intro"},
    };
}

// The backend, language and save are all set before the scene loads, so its start-up code already
// sees them. newGame() makes a new engine, which is why the scenes are registered on every call.
void ScreenTour::load(const std::string& scene, const TourSave& save) {
    newGame();
    adsdk::AdSdk::reset();
    auto ads = std::make_shared<adsdk::ScriptedAdBackend>();
    ads->fillByDefault = save.advertsFill;
    adsdk::AdSdk::setBackend(ads);
    engine().device().setLanguage(language);
    save.fill(store());
    scenes::registerScenes(engine());
    engine().loadSceneNow(scene);
    runFor(1.5);
    if (afterLoad) afterLoad();
}

std::vector<engine::Text*> ScreenTour::textsShown() {
    std::vector<engine::Text*> out;
    for (engine::Text* t : engine::findObjectsOfType<engine::Text>(false)) {
        if (!t->enabled()) continue;
        // Records the names of the text's own object and of all its ancestors, so a panel counts
        // as shown once a text inside it is.
        for (engine::Transform* up = t->transform(); up; up = up->parent())
            shown.insert(up->gameObject()->name());
        out.push_back(t);
    }
    return out;
}

std::vector<std::string> ScreenTour::pressable() {
    std::vector<std::string> out;
    for (engine::Button* b : engine::findObjectsOfType<engine::Button>(false))
        if (b->enabled() && b->isInteractable()) out.push_back(tourPathOf(b->gameObject()));
    return out;
}

// Invokes the click handler directly, without a pointer, so a button lying under something else is
// pressed too. Of several buttons with one path, the first usable one is taken. Returns false when
// there is none.
bool ScreenTour::press(const std::string& path) {
    for (engine::Button* b : engine::findObjectsOfType<engine::Button>(false))
        if (tourPathOf(b->gameObject()) == path && b->enabled() && b->isInteractable()) {
            b->onClick.invoke();
            runFor(0.4);
            // Leaves the loop at once, since the handler and the frames after it may have
            // destroyed buttons in the list.
            return true;
        }
    return false;
}

// From a fresh start of the scene, presses `trail` and then `path`, looks at the
// screen, and goes on with each button that this press revealed, each from a
// fresh start again (a press may close what an earlier one opened).
void ScreenTour::explore(const std::string& scene, const TourSave& save, std::vector<std::string> trail,
                         const std::string& path, std::set<std::string> known) {
    load(scene, save);
    for (const std::string& p : trail)
        if (!press(p)) return;
    // Read after the trail is replayed, so the check below notices only a scene change made by the
    // last press.
    const std::string before = engine().activeSceneName();
    if (!press(path)) return;
    trail.push_back(path);
    std::string where = scene + " (" + save.name + ")";
    for (const std::string& p : trail)
        where += " > " + p;
    onScreen(where);
    if (static_cast<int>(trail.size()) == kDepth || engine().activeSceneName() != before) return;
    std::vector<std::string> revealed;
    // All newly revealed buttons enter `known` before any is explored. If A and B were known and
    // pressing A reveals C and D, the chains A > C and A > D follow, but not A > C > D. The set is
    // a copy for each call, so another branch may still reach C by its own way.
    for (const std::string& p : pressable())
        if (known.insert(p).second) revealed.push_back(p);
    for (const std::string& p : revealed)
        explore(scene, save, trail, p, known);
}

void ScreenTour::walk(const std::string& scene, const TourSave& save) {
    load(scene, save);
    onScreen(scene + " (" + save.name + ")");
    const std::vector<std::string> first = pressable();
    const std::set<std::string> known(first.begin(), first.end());
    for (const std::string& b : first)
        explore(scene, save, {}, b, known);
}

void ScreenTour::tour(const std::vector<TourSave>& saves) {
    std::vector<std::string> names;
    {
        // The names are copied out first, because the first load() destroys this engine.
        scenes::registerScenes(engine());
        names = engine().sceneNames();
    }
    ASSERT_FALSE(names.empty());
    for (const TourSave& save : saves)
        for (const std::string& scene : names)
            if (!save.onlyScene || scene == save.onlyScene) walk(scene, save);
}

}  // namespace testing_support
