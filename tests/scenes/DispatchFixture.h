#pragma once
// "Main" as the game builds it, with the dispatch board driven through its
// buttons: saved keys are prepared before load(), then the player opens the
// board, picks rows, slots and members, and sends.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "scenes/Scenes.h"
#include "story/DialogueSystem.h"
#include "support/GameTest.h"

namespace dispatch_test {

inline const std::string kBoard = "CanvasHUD/DispatchPanel/Window/";
inline const std::string kView = kBoard + "DispatchView/";
inline const std::string kChooser = "CanvasHUD/PopupDispatchMember/Box/ableMemberParent/";

inline std::string row(int mission) {
    return kBoard + "listParent/DispatchItem" + std::to_string(mission);
}
inline std::string slot(int q) {
    return kView + "memberSlotParent/DispatchSlotItem" + std::to_string(q);
}
inline std::string entry(int member) {
    return kChooser + "ListItemDispatchMember" + std::to_string(member);
}

class DispatchTest : public testing_support::EngineTest {
  protected:
    // Whole steps of 0.05 s add up to whole seconds.
    DispatchTest() { setDt(0.05); }

    // A player past the tutorial: story step 13, dialogue block 4, the first
    // `members` roster members joined.
    void prepare(int members = 2, int step = 13, int block = 4) {
        store().setInt("StoryProgress", step);
        store().setInt("DialogIndex", block);
        for (int c = 0; c < members; ++c)
            store().setInt("Character" + std::to_string(c) + "_Unlock", 1);
    }
    void load() {
        scenes::registerScenes(engine());
        engine().loadSceneNow("Main");
        step();
        hub = MainManager::Instance.get();
        mng = DispatchMng::instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(mng, nullptr);
    }
    // The process killed (unflushed writes lost), `away` seconds pass, and the game starts again.
    void killAndRelaunch(double away) {
        restartProcess();
        clockForward(away);
        load();
    }

    bool shown(const std::string& path) { return engine().find(path) != nullptr; }
    std::string text(const std::string& path) {
        engine::GameObject* go = engine().find(path);
        auto* t = go ? go->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    void press(const std::string& path) {
        engine::GameObject* go = engine().find(path);
        ASSERT_NE(go, nullptr) << path << " is not shown";
        auto* b = go->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path << " is no button";
        b->onClick.invoke();
        step();
    }
    void openBoard() { press("CanvasHUD/UImenu/MenuBar/btnDispatch/0"); }
    // Opens the board on `tab`, shows `mission`, fills its slots with `members` and sends it.
    void send(int mission, std::initializer_list<int> members, int tab = 0) {
        if (!shown("CanvasHUD/DispatchPanel")) openBoard();
        if (tab != 0) press(kBoard + "Tab" + std::to_string(tab + 1));
        press(row(mission));
        int q = 0;
        for (int m : members) {
            press(slot(q++));
            press(entry(m) + "/State");
        }
        press(kView + "btnSend");
    }
    int saved(const std::string& key, int def = -99) { return store().getInt(key, def); }
    DispatchMng::Mission& mission(int i) { return mng->Dispatch.at(static_cast<size_t>(i)); }
    DialogueSystem::Character& member(int c) {
        return DialogueSystem::instance()->characters.at(static_cast<size_t>(c));
    }

    MainManager* hub = nullptr;
    DispatchMng* mng = nullptr;
};

}  // namespace dispatch_test
