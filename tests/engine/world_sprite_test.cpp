// Sprites, their drawing order, the animator's state while hidden, the
// sprite-library swap and recorded debug drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world/Animator.h"
#include "engine/world/DebugDraw.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// The tests build sprite objects in code, let the engine run some frames with step() where that
// matters, and read back what would be shown: the animator's state, the sprite a renderer
// displays, or the list from drawList. The drawing tests compare whole ordered lists, since the
// order is the result that counts. Debug shapes are reached through static calls, so the fixture
// empties their record before each test body.
class SpriteTest : public testing_support::EngineTest {
  protected:
    SpriteTest() { DebugDraw::clear(); }
};

TEST_F(SpriteTest, AStatePlayedWhileHiddenIsShownLater) {
    auto* figure = GameObject::create("Member0");
    auto* anim = figure->addComponent<Animator>();
    anim->setDefaultState("Idle");
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->play("Attack");
    figure->setActive(false);
    // The object is inactive here, yet the call must still take effect: the state leaves "Attack"
    // at once and is not lost when the object is shown again.
    anim->play("Idle");
    anim->setBool("isDie", true);
    step();
    figure->setActive(true);
    step();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(anim->getBool("isDie"));
    EXPECT_FALSE(anim->getBool("never set"));
    // Only the two play() calls count, the hidden one among them. Setting the default state made
    // "Idle" current without adding to the count.
    EXPECT_EQ(anim->playCount(), 2);
    // A copy keeps the state too.
    GameObject* copy = instantiate(figure);
    EXPECT_EQ(copy->getComponent<Animator>()->currentState(), "Idle");
}

TEST_F(SpriteTest, SwappingTheLibrarySwapsTheAnimationPictures) {
    Sprite* plain = Sprite::make("plain", 1, 1);
    Sprite* aIdle = Sprite::make("a_idle", 1, 2, Color(1, 0, 0));
    Sprite* bIdle = Sprite::make("b_idle", 1, 2, Color(0, 0, 1));
    SpriteLibraryAsset* libA = SpriteLibraryAsset::make("A");
    libA->setSprite("Idle", aIdle);
    SpriteLibraryAsset* libB = SpriteLibraryAsset::make("B");
    libB->setSprite("Idle", bIdle);

    auto* figure = GameObject::create("Slot");
    auto* r = figure->addComponent<SpriteRenderer>();
    r->setSprite(plain);
    auto* lib = figure->addComponent<SpriteLibrary>();
    auto* anim = figure->addComponent<Animator>();
    EXPECT_EQ(r->displayedSprite(), plain);  // no state yet
    anim->play("Idle");
    EXPECT_EQ(r->displayedSprite(), plain);  // no library asset yet
    lib->setSpriteLibraryAsset(libA);
    // No step() runs between the swap and the check, so the displayed sprite has to follow the
    // library at once, without a new play() call.
    EXPECT_EQ(r->displayedSprite(), aIdle);
    lib->setSpriteLibraryAsset(libB);
    EXPECT_EQ(r->displayedSprite(), bIdle);
    anim->play("Run");  // not in the library: the renderer's own sprite
    EXPECT_EQ(r->displayedSprite(), plain);
    EXPECT_EQ(Sprite::find("b_idle"), bIdle);
}

TEST_F(SpriteTest, DrawOrderAndWorldRectangle) {
    Sprite* s = Sprite::make("tile", 2, 1);
    // Leaves z and sorting order as the only differences between the sprites, so each expected
    // position in the list can be traced to one of them or to the hierarchy.
    auto make = [&](const char* name, int order, float z, Transform* parent = nullptr) {
        auto* go = GameObject::create(name, parent);
        go->transform()->setPosition({0, 0, z});
        auto* r = go->addComponent<SpriteRenderer>();
        r->setSprite(s);
        r->setSortingOrder(order);
        return r;
    };
    auto* bg = make("Bg", -4, 0);
    auto* far = make("Far", 0, 5);
    auto* near = make("Near", 0, 0);
    auto* parent = GameObject::create("Parent");
    auto* first = make("First", 0, 0, parent->transform());
    auto* second = make("Second", 0, 0, parent->transform());
    auto* hidden = make("Hidden", 9, 0);
    hidden->gameObject()->setActive(false);
    auto* empty = make("Empty", 9, 0);
    // Hidden and Empty have order 9 and would come last if they were listed. An inactive object
    // and a renderer without a sprite must both be left out.
    empty->setSprite(nullptr);

    std::vector<SpriteRenderer*> list;
    SpriteRenderer::drawList(list);
    // Sorting order decides first, so Bg at -4 leads. At equal order the larger z comes earlier,
    // which puts Far (5) before Near (0). Near, First and Second tie on both and fall back to
    // their order in the hierarchy.
    std::vector<SpriteRenderer*> expected{bg, far, near, first, second};
    EXPECT_EQ(list, expected);
    // First and Second differ only in sibling order, so this move alone must turn them round in
    // the next list.
    first->transform()->setAsLastSibling();
    SpriteRenderer::drawList(list);
    EXPECT_EQ(list.back(), first);

    near->transform()->setPosition({3, 1, 0});
    // The 2 x 1 sprite scaled by 2 covers 4 x 2 units around (3, 1). That gives x from 3 - 2 = 1
    // to 3 + 2 = 5 and y from 0 to 2, with c[0] and c[2] as opposite corners.
    near->transform()->setLocalScale({2, 2, 1});
    Vec3 c[4];
    ASSERT_TRUE(near->worldCorners(c));
    EXPECT_EQ(c[0], Vec3(1, 0, 0));
    EXPECT_EQ(c[2], Vec3(5, 2, 0));
    EXPECT_EQ(near->bounds().size, Vec3(4, 2, 0));
    EXPECT_FALSE(empty->worldCorners(c));
}

// Siblings draw in their current order after every kind of change between
// two drawn frames: reorders, removals, moves away and back, and new objects
// that may take a freed one's memory.
TEST_F(SpriteTest, SiblingsDrawInTheirCurrentOrderAfterEveryChange) {
    Sprite* s = Sprite::make("tile", 1, 1);
    auto* parent = GameObject::create("Parent");
    auto* other = GameObject::create("Other");
    auto add = [&](const std::string& name) {
        auto* r = GameObject::create(name, parent->transform())->addComponent<SpriteRenderer>();
        r->setSprite(s);
        return r;
    };
    for (int i = 0; i < 6; ++i)
        add("Child" + std::to_string(i));
    // The children share one sprite and keep the default order and position, so nothing but
    // sibling order can decide the sequence. Other has no renderer and adds no name.
    auto drawnNames = [] {
        std::vector<SpriteRenderer*> list;
        SpriteRenderer::drawList(list);
        std::vector<std::string> out;
        for (SpriteRenderer* r : list)
            out.push_back(r->gameObject()->name());
        return out;
    };
    auto childNames = [&] {
        std::vector<std::string> out;
        for (Transform* t : parent->transform()->children())
            out.push_back(t->gameObject()->name());
        return out;
    };
    // The changes run in sequence on the same children, so each index refers to the order left by
    // the one before. From 0 1 2 3 4 5 the first gives 1 2 3 4 5 0, the second 1 5 2 3 4 0 and the
    // third 2 1 5 3 4 0.
    const std::vector<std::function<void()>> changes = {
        [&] { parent->transform()->getChild(0)->setAsLastSibling(); },
        [&] { parent->transform()->getChild(4)->setSiblingIndex(1); },
        [&] { parent->transform()->getChild(2)->setAsFirstSibling(); },
        [&] {
            // The pointer is kept because getChild(3) would give another child once this one has
            // moved to Other.
            Transform* t = parent->transform()->getChild(3);
            t->setParent(other->transform());
            t->setParent(parent->transform());
        },
        [&] {
            // The step gives the removal a frame to finish before the new children are made.
            destroy(parent->transform()->getChild(1)->gameObject());
            step();
            add("New1");
            add("New2")->transform()->setAsFirstSibling();
        },
        [&] { instantiate(parent->transform()->getChild(2)->gameObject(), parent->transform()); },
    };
    EXPECT_EQ(drawnNames(), childNames());
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_EQ(drawnNames(), childNames()) << "after change " << i;
    }
}

TEST_F(SpriteTest, WorldTextAndDebugDrawing) {
    auto* go = GameObject::create("TextDamages");
    auto* t = GameObject::create("Text", go->transform())->addComponent<WorldText>();
    t->setText("-37");
    EXPECT_EQ(go->child(0)->getComponent<WorldText>()->text(), "-37");
    EXPECT_FLOAT_EQ(t->lineHeight(), 0.1f);

    // Three frames of 1/60 second pass first, so the recorded time must be 0.05 and cannot be
    // mistaken for a zero default.
    step(3);
    DebugDraw::drawLine({0, 0, -10}, {1, 2, 0}, Color(0, 1, 0, 1), 1);
    DebugDraw::drawRay({0, 0, -10}, {0, 0, 100}, Color(1, 0, 0, 1), 2);
    DebugDraw::drawWireCube({1, 1, 0}, {2, 2, 0}, Color(0, 1, 1, 1));
    // Stops the test on a wrong count, since the lines below index into the record. Shapes are
    // kept in call order: line, ray, box.
    ASSERT_EQ(DebugDraw::recorded().size(), 3u);
    const DebugShape& line = DebugDraw::recorded()[0];
    EXPECT_EQ(line.kind, DebugShape::Line);
    EXPECT_EQ(line.to, Vec3(1, 2, 0));
    EXPECT_EQ(line.color, Color(0, 1, 0, 1));
    EXPECT_EQ(line.duration, 1);
    EXPECT_NEAR(line.time, 3.0 / 60, 1e-9);
    EXPECT_EQ(DebugDraw::recorded()[2].kind, DebugShape::WireBox);
    DebugDraw::clear();
    EXPECT_TRUE(DebugDraw::recorded().empty());
}

}  // namespace
