// The layout check itself, on a canvas of its own: it sees what a player sees
// and names the faults it is there to catch.
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"

namespace desktop {
namespace {

class LayoutCheck : public testing_support::EngineTest {
  protected:
    LayoutCheck() {
        std::string message;
        ready_ = fonts_.open(message);
        canvas_ = engine::GameObject::create<engine::RectTransform>("Canvas");
        canvas_->addComponent<engine::Canvas>();
    }
    engine::GameObject* panel(const std::string& name) {
        auto* go = engine::GameObject::create<engine::RectTransform>(name, canvas_->transform());
        static_cast<engine::RectTransform*>(go->transform())->setStretch({}, {});
        return go;
    }
    engine::Text* text(engine::GameObject* parent, const std::string& name, const std::string& value,
                       engine::Vec2 size, engine::Vec2 pos) {
        auto* go = engine::GameObject::create<engine::RectTransform>(name, parent->transform());
        static_cast<engine::RectTransform*>(go->transform())->setCentered(size, pos);
        auto* t = go->addComponent<engine::Text>();
        t->setText(value);
        t->setFontSize(32);
        return t;
    }
    std::vector<std::string> problems() { return layoutProblems(engine(), fonts_); }

    FontLibrary fonts_;
    bool ready_ = false;
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(LayoutCheck, SeparateTextsAndTextsOfOtherPanelsPass) {
    ASSERT_TRUE(ready_);
    engine::GameObject* a = panel("A");
    text(a, "Left", "Coins", {300, 60}, {-300, 0});
    text(a, "Right", "Wood", {300, 60}, {300, 0});
    text(panel("Popup"), "OverLeft", "A popup's title", {400, 60}, {-300, 0});
    step();
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(LayoutCheck, NamesOverlapsAndTextsLeavingTheScreen) {
    ASSERT_TRUE(ready_);
    engine::GameObject* a = panel("A");
    text(a, "First", "Send Quest", {300, 60}, {0, 0});
    text(a, "Second", "Complete Now", {300, 60}, {40, 10});
    text(a, "Edge", "Back to the village", {400, 60}, {-1000, 0});
    engine::Text* hidden = text(a, "Hidden", "Not shown", {300, 60}, {0, 0});
    hidden->gameObject()->setActive(false);
    step();
    std::vector<std::string> found = problems();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("leaves the screen: Canvas/A/Edge"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("overlap: Canvas/A/First"), std::string::npos) << found[1];
    EXPECT_NE(found[1].find("Canvas/A/Second"), std::string::npos) << found[1];
}

}  // namespace
}  // namespace desktop
