// The developer click and position diagnostics: which collider a press
// reaches, what the click debugger logs, and the depth checks of 2D objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_fixture.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/DebugDraw.h"
#include "foundation/Clickable2D.h"
#include "foundation/DebugClickSystem.h"
#include "foundation/Fix2DObjectPositions.h"

using namespace engine;

namespace {

// Each test places box colliders and the tool under test, runs a step() so that the components
// start, then sends a press or calls a check directly. Results are read from the log and from the
// recorded debug shapes. Options on a component are set before that first step(), because some are
// read when it starts. Tests that care about line positions or repeated messages clear the log
// after start-up.
class DiagnosticsTest : public ui_fixture::UiTest {
  protected:
    // An orthographic main camera at z -10 showing world (0, 0) at the screen centre.
    Camera* camera() {
        auto* go = GameObject::create("Main Camera");
        go->transform()->setPosition({0, 0, -10});
        return go->addComponent<Camera>();
    }
    GameObject* boxAt(const std::string& name, Vec3 pos, Vec2 size = {2, 2}) {
        auto* go = GameObject::create(name);
        go->transform()->setPosition(pos);
        go->addComponent<BoxCollider2D>()->setSize(size);
        return go;
    }
    Clickable2D* clickable(const std::string& name, Vec3 pos, bool debug = true) {
        auto* c = boxAt(name, pos)->addComponent<Clickable2D>();
        c->debugMode = debug;
        return c;
    }
    // Press and release get a frame each, so the components see the pointer go down before it
    // comes up again.
    void press(Vec2 screen) {
        engine().input().pointerDown(screen);
        step();
        engine().input().pointerUp(screen);
        step();
    }
    size_t logCount(const std::string& text) { return log().count(text); }
};

TEST_F(DiagnosticsTest, OnlyTheColliderTheRayMeetsFirstIsClicked) {
    camera();
    clickable("Front", {0, 0, 0});
    // Both boxes cover the screen centre. The camera looks from z -10, so Front is 10 units away
    // and Back 11, and only the nearer one may react.
    clickable("Back", {0, 0, 1});
    step();
    press(kCentre);
    EXPECT_TRUE(log().contains("Object 'Front' was clicked!"));
    EXPECT_FALSE(log().contains("Object 'Back' was clicked!"));
    EXPECT_TRUE(log().contains("[Front] Clicked at (0.00, 0.00, 0.00)"));
    ASSERT_FALSE(DebugDraw::recorded().empty());
    // The click's own line is the last shape recorded, hence back().
    const DebugShape& line = DebugDraw::recorded().back();
    EXPECT_EQ(line.kind, DebugShape::Line);
    EXPECT_EQ(line.color, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(line.duration, 1);
}

TEST_F(DiagnosticsTest, APressOverTheUserInterfaceIsIgnoredAndSaidSoOnlyInDebugMode) {
    camera();
    GameObject* canvas = makeCanvas();
    box("Button", canvas, {200, 200});
    clickable("Under", {0, 0, 0});
    // Quiet ignores the press just as Under does but has debug mode off, so the message must be
    // logged once and not twice.
    clickable("Quiet", {0, 0, 0}, false);
    step();
    press(kCentre);
    EXPECT_FALSE(log().contains("was clicked!"));
    EXPECT_EQ(logCount("Click on UI, ignoring 2D objects"), 1u);
}

TEST_F(DiagnosticsTest, WithoutAMainCameraBothToolsSayItAndDoNothing) {
    clickable("Lonely", {0, 0, 0});
    GameObject::create("Debug")->addComponent<DebugClickSystem>();
    step();
    // One message comes from the Clickable2D and one from the DebugClickSystem, both already at
    // the first step and before any press.
    EXPECT_EQ(logCount("Main Camera not found!"), 2u);
    press(kCentre);
    EXPECT_FALSE(log().contains("was clicked!"));
    EXPECT_FALSE(log().contains("CLICK DEBUG START"));
}

TEST_F(DiagnosticsTest, TheClickDebuggerLogsTheCameraThenEveryQueryOfAPress) {
    camera();
    // Unequal sides make a swap of width and height visible in the logged collider size.
    boxAt("Crate", {0, 0, 0}, {2, 4});
    auto* debug = GameObject::create("Debug")->addComponent<DebugClickSystem>();
    step();
    EXPECT_TRUE(log().contains("Camera Position: (0.00, 0.00, -10.00)"));
    EXPECT_TRUE(log().contains("Camera Far Plane: 1000"));
    // Drops the camera lines logged at start, so that index 0 below is the first line caused by
    // the press.
    log().clear();
    press(kCentre);
    std::vector<std::string> lines = log().texts();
    // The fixed indexes below need this many lines, so a shorter log ends the test here.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Mouse Screen Pos: (360.00, 640.00, 0.00)");
    EXPECT_EQ(lines[3], "========== CLICK DEBUG START ==========");
    EXPECT_EQ(lines[4], "Click Screen Position: (360.00, 640.00, 0.00)");
    EXPECT_TRUE(log().contains("Ray intersection hit: Crate"));
    // The text is matched as a part of the line, so further decimals after 9.7 are accepted.
    EXPECT_TRUE(log().contains("  - Distance from Camera: 9.7"));
    EXPECT_TRUE(log().contains("  - Box Collider Size: (2.00, 4.00), Offset: (0.00, 0.00)"));
    EXPECT_TRUE(log().contains("Point cast hit: Crate"));
    EXPECT_TRUE(log().contains("Overlap point found: Crate"));
    EXPECT_EQ(lines.back(), "========== CLICK DEBUG END ==========");
    EXPECT_EQ(debug->lastHitObject->name(), "Crate");
    // The ray in red and the line to the hit in green, two seconds each.
    ASSERT_EQ(DebugDraw::recorded().size(), 2u);
    EXPECT_EQ(DebugDraw::recorded()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(DebugDraw::recorded()[1].color, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(DebugDraw::recorded()[1].duration, 2);
}

TEST_F(DiagnosticsTest, TheClickDebuggerStillQueriesOverTheUserInterfaceAndSaysWhenNothingIsThere) {
    camera();
    GameObject* canvas = makeCanvas();
    box("Button", canvas, {200, 200});
    auto* debug = GameObject::create("Debug")->addComponent<DebugClickSystem>();
    // Turns off the mouse position lines only; the results of the three queries are still logged.
    // The next flag does the same for the drawn shapes.
    debug->showDebugInfo = false;
    debug->visualizeRaycast = false;
    step();
    log().clear();
    press(kCentre);
    EXPECT_FALSE(log().contains("Mouse Screen Pos"));
    EXPECT_TRUE(log().contains("Ray intersection hit nothing"));
    // A screen point with z 0 maps to the camera's own depth, so the point logged has z -10 and
    // not the z 0 of the objects.
    EXPECT_TRUE(log().contains("Point cast hit nothing at (0.00, 0.00, -10.00)"));
    EXPECT_TRUE(log().contains("Overlap point found nothing"));
    EXPECT_TRUE(DebugDraw::recorded().empty());
}

TEST_F(DiagnosticsTest, DepthChecksCountWithinAThousandthAndGroupToTwoDecimals) {
    boxAt("Flat", {0, 0, 0.0005f});
    boxAt("Lifted", {3, 0, 0.002f});
    // 0.125 and 0.375 are exact in binary and lie midway between two-decimal values. Such ties go
    // to the even digit, which gives 0.12 and 0.38 in the group names below.
    boxAt("A", {6, 0, 0.125f});
    boxAt("B", {9, 0, 0.375f});
    auto* fix = GameObject::create("Fixer")->addComponent<Fix2DObjectPositions>();
    step();
    // The Fixer has no collider and is not counted.
    EXPECT_TRUE(log().contains("Found 4 objects with 2D Colliders"));
    EXPECT_TRUE(
        log().contains(LogLevel::Warning, "Object 'Lifted' has incorrect Z position: 0.002 (should be 0)"));
    EXPECT_FALSE(log().contains("Object 'Flat' has incorrect"));
    EXPECT_TRUE(log().contains(LogLevel::Error, "Found 3 objects with incorrect Z positions!"));
    // Lifted, A and B are off by more than 0.001, while Flat at 0.0005 passes. The list keeps
    // Lifted first, and the size is asserted because the next line indexes into it.
    ASSERT_EQ(fix->objectsWithWrongZ.size(), 3u);
    EXPECT_EQ(fix->objectsWithWrongZ[0]->name(), "Lifted");
    std::vector<std::string> groups;
    for (const std::string& l : log().texts())
        if (l.rfind("Z=", 0) == 0) groups.push_back(l);
    // Grouping is coarser than the depth check: Lifted at 0.002 is reported as wrong but still
    // rounds to 0.00 and shares the Z=0 group with Flat.
    EXPECT_EQ(groups, (std::vector<std::string>{"Z=0: 2 objects", "Z=0.12: 1 objects", "Z=0.38: 1 objects"}));
}

TEST_F(DiagnosticsTest, FixingMovesOnlyTheWrongObjectsToTheTarget) {
    GameObject* flat = boxAt("Flat", {1, 2, 0.0005f});
    GameObject* lifted = boxAt("Lifted", {3, 4, 0.5f});
    auto* fix = GameObject::create("Fixer")->addComponent<Fix2DObjectPositions>();
    // Set after the component is added but before step(), which is when it starts and reads the
    // flag.
    fix->autoFixOnStart = true;
    step();
    EXPECT_EQ(lifted->transform()->position(), Vec3(3, 4, 0));
    // A depth within the tolerance is left as it is, not tidied to exactly 0. Lifted keeps its x
    // and y and changes only z.
    EXPECT_FLOAT_EQ(flat->transform()->position().z, 0.0005f);
    EXPECT_TRUE(log().contains("Fixed Z position for 'Lifted'"));
    EXPECT_FALSE(log().contains("Fixed Z position for 'Flat'"));
    EXPECT_TRUE(log().contains("Fixed 1 object positions to Z=0"));
    log().clear();
    fix->CheckAllPositions();
    EXPECT_TRUE(log().contains("All 2D objects have correct Z positions."));
}

TEST_F(DiagnosticsTest, CameraAnalysisListsEveryColliderOrSaysThereIsNoCamera) {
    GameObject* crate = boxAt("Crate", {0, 0, 0});
    auto* fix = crate->addComponent<Fix2DObjectPositions>();
    // Called without a step(), so the analysis cannot rely on anything prepared at start. The
    // camera is looked up on each call, which is why the second call finds the one made in
    // between.
    fix->AnalyzeCameraRelationships();
    EXPECT_TRUE(log().contains(LogLevel::Error, "Main Camera not found!"));
    camera();
    fix->AnalyzeCameraRelationships();
    EXPECT_TRUE(log().contains("========== CAMERA-OBJECT ANALYSIS =========="));
    EXPECT_TRUE(log().contains("Object: Crate"));
    EXPECT_TRUE(log().contains("  - Distance from Camera: 10"));
    // A 2-unit box on a camera 10 units tall over 1280 pixels.
    EXPECT_TRUE(log().contains("  - Screen Size: (256.00, 256.00)"));
    EXPECT_TRUE(log().contains("  - Bounds: (2.00, 2.00, 0.00)"));
}

}  // namespace
