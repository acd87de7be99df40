// The layout check itself, on a canvas of its own: it sees what a player sees
// and names the faults it is there to catch.
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "story/GuideFrame.h"
#include "support/GameTest.h"

namespace desktop {
namespace {

// Builds small canvases in code, runs a step of the engine, then asks the layout, margin and guide
// checks for their faults and compares the lines they return. The constructor opens the font and
// makes one canvas; the helpers hang panels on it and texts on those, and problems() measures the
// result with that same font. A panel must be a direct child of the canvas, since the overlap
// check groups texts by the first two parts of their path. Each test asserts ready_ first, because
// a constructor cannot hold a fatal assertion.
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
    // The size is that of the text's box, not of its letters; the checks measure the inked pixels,
    // so a wide box alone causes no fault. Font size 32 stays above the 20 pixel floor
    // visibleTexts applies.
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
    // Same centre as "Left", but its panel is "Canvas/Popup" and not "Canvas/A", so the pair is
    // never compared.
    text(panel("Popup"), "OverLeft", "A popup's title", {400, 60}, {-300, 0});
    step();
    // The message, and so front(), is evaluated only when the expectation fails, that is when the
    // list has an entry.
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(LayoutCheck, NamesOverlapsAndTextsLeavingTheScreen) {
    ASSERT_TRUE(ready_);
    engine::GameObject* a = panel("A");
    text(a, "First", "Send Quest", {300, 60}, {0, 0});
    text(a, "Second", "Complete Now", {300, 60}, {40, 10});
    text(a, "Edge", "Back to the village", {400, 60}, {-1000, 0});
    // Lies exactly on "First": were inactive texts measured, it would add overlaps and break the
    // count of two below.
    engine::Text* hidden = text(a, "Hidden", "Not shown", {300, 60}, {0, 0});
    hidden->gameObject()->setActive(false);
    step();
    std::vector<std::string> found = problems();
    // Fatal, as the lines below index the list. Texts leaving the screen are listed before
    // overlaps, so "Edge" comes first though it was made last.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("leaves the screen: Canvas/A/Edge"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("overlap: Canvas/A/First"), std::string::npos) << found[1];
    EXPECT_NE(found[1].find("Canvas/A/Second"), std::string::npos) << found[1];
}

TEST_F(LayoutCheck, NamesATextAgainstItsPanelsFrameAndPassesOneWithRoom) {
    ASSERT_TRUE(ready_);
    engine::GameObject* box = panel("Popup");
    auto* rt = static_cast<engine::RectTransform*>(box->transform());
    rt->setCentered({700, 500}, {0, 0});
    // The name matters: panelOfText accepts only a sprite whose name starts with "Kit panel". With
    // the 2.8 by 2 fallback, the inner top edge lies 500 * 7.5 / 200 = 18.75 below the box's top.
    engine::Sprite* kit = engine::Sprite::find("Kit panel 1.4");
    box->addComponent<engine::Image>()->setSprite(
        kit ? kit : engine::Sprite::make("Kit panel 1.4", 2.8f, 2, {1, 1, 1, 1}));
    text(box, "Title", "Select Member", {600, 60}, {0, 238});  // letters up against the top frame
    text(box, "Body", "Choose a member", {600, 60}, {0, 0});
    step();
    std::vector<std::string> found = marginProblems(engine(), fonts_);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("against its frame"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("Canvas/Popup/Title"), std::string::npos) << found[0];
}

TEST_F(LayoutCheck, NamesAGuideOverATextAndASecondGuideShown) {
    ASSERT_TRUE(ready_);
    engine::GameObject::create("Camera")->addComponent<engine::Camera>();
    canvas_->addComponent<engine::GraphicRaycaster>();
    engine::GameObject* a = panel("A");
    auto guideOn = [&](engine::Vec2 at) {
        auto* b = engine::GameObject::create<engine::RectTransform>("Button", a->transform());
        static_cast<engine::RectTransform*>(b->transform())->setCentered({200, 80}, at);
        b->addComponent<engine::Image>();
        b->addComponent<engine::Button>();
        auto* g = engine::GameObject::create<engine::RectTransform>("ClickGuide", b->transform());
        auto* frame = g->addComponent<GuideFrame>();
        frame->kind = GuideFrame::Kind::Ui;
        frame->size = {72, 86};
        frame->gap = 6;
        return frame;
    };
    GuideFrame* first = guideOn({-400, 0});
    step();
    EXPECT_TRUE(guideProblems(engine(), fonts_).empty()) << guideProblems(engine(), fonts_).front();
    // A text put where the pointer stands, and a second guide shown.
    std::optional<engine::Rect> at = first->pointerScreenRect();
    ASSERT_TRUE(at.has_value());
    // From screen pixels, origin bottom left, to an offset from the middle of a 1920x1080 screen,
    // which setCentered takes.
    engine::Vec2 centre = at->center() - engine::Vec2{960, 540};
    text(panel("B"), "Under", "Needs Repair", {300, 60}, centre);
    engine::Canvas::forceUpdateCanvases();
    guideOn({400, 0})->refit();  // no frame runs: the first pointer stays where it was
    engine::Canvas::forceUpdateCanvases();
    std::vector<std::string> found = guideProblems(engine(), fonts_);
    // Searched by wording, not by index or count, since other guide faults may be listed too.
    bool covers = false, two = false;
    for (const std::string& f : found) {
        covers = covers || f.find("guide covers a text") != std::string::npos;
        two = two || f.find("more than one guide shown") != std::string::npos;
    }
    EXPECT_TRUE(covers);
    EXPECT_TRUE(two);
}

}  // namespace
}  // namespace desktop
