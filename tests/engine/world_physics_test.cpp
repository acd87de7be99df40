// 2D hit tests: the first collider on a camera ray, point casts and overlaps,
// with the pinned ordering and the colliders that never count.
#include <gtest/gtest.h>

#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class PhysicsTest : public testing_support::EngineTest {
  protected:
    // Set in the constructor so that it is in place before gtest calls SetUp.
    PhysicsTest() { useScreen(720, 1280); }  // the taps below are measured on a portrait screen
    BoxCollider2D* boxAt(const std::string& name, Vec3 pos, Vec2 size = {2, 2}, Transform* parent = nullptr) {
        auto* go = GameObject::create(name, parent);
        go->transform()->setPosition(pos);
        auto* c = go->addComponent<BoxCollider2D>();
        c->setSize(size);
        return c;
    }
    // The ray starts at z -10 and runs towards larger z, so a hit at height z is z + 10 away and a
    // smaller z is met first.
    Ray down(Vec2 p) { return Ray({p.x, p.y, -10}, {0, 0, 1}); }
    std::string hitName(const Ray& r) {
        RaycastHit2D h = Physics2D::getRayIntersection(r);
        // A hit converts to true when it has found a collider, so a miss must be told apart before
        // its object is read.
        return h ? h.gameObject()->name() : "none";
    }
};

TEST_F(PhysicsTest, TheNearestZWinsWhateverTheCreationOrder) {
    // The farther box is made first and the one behind the ray last, so neither the first nor the
    // last created is the right answer.
    boxAt("Far", {0, 0, 5});
    boxAt("Near", {0, 0, 0});
    boxAt("Behind", {0, 0, -20});  // behind the ray's origin
    RaycastHit2D h = Physics2D::getRayIntersection(down({0.5f, 0.5f}));
    ASSERT_TRUE(h);
    EXPECT_EQ(h.gameObject()->name(), "Near");
    // From the ray's start at -10 to the box at z 0.
    EXPECT_FLOAT_EQ(h.distance, 10);
    EXPECT_EQ(h.point, Vec3(0.5f, 0.5f, 0));

    auto all = Physics2D::getRayIntersectionAll(down({0.5f, 0.5f}));
    // The box at -20 is behind the start and is left out, and the remaining two come nearest
    // first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject()->name(), "Far");
    // A ray too short for either.
    EXPECT_FALSE(Physics2D::getRayIntersection(down({0, 0}), 5));
}

TEST_F(PhysicsTest, TiesGoToHigherSortingOrderThenTheLaterSibling) {
    auto* parent = GameObject::create("Parent");
    BoxCollider2D* a = boxAt("A", {0, 0, 0}, {2, 2}, parent->transform());
    BoxCollider2D* b = boxAt("B", {0, 0, 0}, {2, 2}, parent->transform());
    EXPECT_EQ(hitName(down({0, 0})), "B");
    // Swaps the siblings without touching the positions, so the changed winner can come only from
    // the order.
    a->transform()->setAsLastSibling();
    EXPECT_EQ(hitName(down({0, 0})), "A");
    // The sorting order is looked at before the sibling order: B wins again although A is now the
    // later sibling. A has no renderer and still takes part.
    b->gameObject()->addComponent<SpriteRenderer>()->setSortingOrder(3);
    EXPECT_EQ(hitName(down({0, 0})), "B");
    // Root objects: the one made later is drawn later.
    boxAt("Root1", {5, 0, 0});
    boxAt("Root2", {5, 0, 0});
    EXPECT_EQ(hitName(down({5, 0})), "Root2");
    // Point queries settle ties in the same way as rays.
    EXPECT_EQ(Physics2D::overlapPoint({0, 0})->gameObject()->name(), "B");
}

TEST_F(PhysicsTest, DisabledCollidersAndHiddenObjectsAreNeverHit) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and get what
        // they need as arguments.
        void (*change)(BoxCollider2D* c, GameObject* parent);
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider2D* c, GameObject*) { c->setEnabled(false); }},
        {"object hidden", [](BoxCollider2D* c, GameObject*) { c->gameObject()->setActive(false); }},
        {"parent hidden", [](BoxCollider2D*, GameObject* p) { p->setActive(false); }},
        {"collider removed", [](BoxCollider2D* c, GameObject*) { destroy(c); }},
        {"object destroyed", [](BoxCollider2D* c, GameObject*) { destroy(c->gameObject()); }},
    };
    for (const Case& k : cases) {
        auto* parent = GameObject::create("P");
        BoxCollider2D* top = boxAt("Top", {0, 0, 0}, {2, 2}, parent->transform());
        // One unit farther than Top, so it is hit only when Top no longer counts.
        boxAt("Under", {0, 0, 1});
        // Shows that Top is hit before the change. Without this a case could pass with a collider
        // that never worked.
        ASSERT_EQ(hitName(down({0, 0})), "Top") << k.what;
        k.change(top, parent);
        // No frame runs between the change and the query, so it must take effect at once.
        EXPECT_EQ(hitName(down({0, 0})), "Under") << k.what;
        EXPECT_EQ(Physics2D::overlapPoint({0, 0})->gameObject()->name(), "Under") << k.what;
        // Objects left at the origin would overlap those of the next case, so the scene is emptied
        // first.
        for (GameObject* g : engine().rootObjects())
            destroy(g);
        step();
    }
}

TEST_F(PhysicsTest, ShapesOffsetsScaleAndBounds) {
    BoxCollider2D* box = boxAt("Box", {10, 0, 0}, {2, 1});
    box->setOffset({1, 0});
    box->transform()->setLocalScale({2, 2, 1});
    Bounds b = box->bounds();
    // The offset is scaled along with the box: 10 + 1 * 2 = 12. The size becomes 4 by 2, so the
    // box covers x 10 to 14 and y -1 to 1.
    EXPECT_EQ(b.center, Vec3(12, 0, 0));
    EXPECT_EQ(b.size, Vec3(4, 2, 0));
    EXPECT_TRUE(box->overlapPoint({13.9f, 0.9f}));
    EXPECT_FALSE(box->overlapPoint({14.1f, 0}));

    auto* go = GameObject::create("Circle");
    go->transform()->setPosition({0, 10, 3});
    auto* circle = go->addComponent<CircleCollider2D>();
    circle->setRadius(1);
    EXPECT_EQ(circle->bounds().center, Vec3(0, 10, 3));
    EXPECT_EQ(circle->bounds().size, Vec3(2, 2, 0));
    // (0.7, 0.7) from the centre is 0.99 away and inside. The next point is 1.13 away, outside the
    // circle though still inside its bounds.
    EXPECT_TRUE(circle->overlapPoint({0.7f, 10.7f}));
    EXPECT_FALSE(circle->overlapPoint({0.8f, 10.8f}));

    // A turned box is tested in its own frame.
    BoxCollider2D* turned = boxAt("Turned", {0, -10, 0}, {4, 0.5f});
    turned->transform()->setLocalEulerAngles({0, 0, 90});
    // After the quarter turn the long side is vertical and reaches 2 up and down, so 1.5 above the
    // centre is inside. The next point would be inside the box if it were not turned.
    EXPECT_TRUE(turned->overlapPoint({0, -8.5f}));
    EXPECT_FALSE(turned->overlapPoint({1.5f, -10}));
}

TEST_F(PhysicsTest, TwoDimensionalCastsAndPointQueries) {
    boxAt("Wall", {5, 0, 0}, {2, 2});
    auto* go = GameObject::create("Ball");
    go->transform()->setPosition({10, 0, 0});
    go->addComponent<CircleCollider2D>()->setRadius(1);

    RaycastHit2D h = Physics2D::raycast({0, 0}, {3, 0});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.gameObject()->name(), "Wall");
    // The wall's near edge is at 5 - 1 = 4. The direction has length 3, so the distance is in
    // world units and not in multiples of the direction.
    EXPECT_FLOAT_EQ(h.distance, 4);
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 3.5f));
    EXPECT_EQ(Physics2D::raycast({20, 0}, {-1, 0}).gameObject()->name(), "Ball");
    // From the other side the ball is met first, at 10 + 1 = 11, which is 20 - 11 = 9 away.
    EXPECT_FLOAT_EQ(Physics2D::raycast({20, 0}, {-1, 0}).distance, 9);
    // Starting inside: hit at once.
    EXPECT_FLOAT_EQ(Physics2D::raycast({5, 0}, {1, 0}).distance, 0);
    // Zero direction: a point query.
    EXPECT_EQ(Physics2D::raycast({10.5f, 0.5f}, {0, 0}).gameObject()->name(), "Ball");
    // 7.5 lies in the gap between the wall, which ends at 6, and the ball, which begins at 9.
    EXPECT_FALSE(Physics2D::raycast({7.5f, 0}, {0, 0}));
    EXPECT_EQ(Physics2D::overlapPoint({7.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::overlapPointAll({5, 0}).size(), 1u);
}

TEST_F(PhysicsTest, CameraRayFindsWhatIsUnderTheTap) {
    auto* camObj = GameObject::create("Main Camera");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->setOrthographicSize(5);
    boxAt("House0Point", {1, 2, 0}, {1, 1});
    // (1, 2) world is 128 px right of and 256 px above the centre.
    RaycastHit2D h = Physics2D::getRayIntersection(cam->screenPointToRay({360 + 128, 640 + 256, 0}));
    ASSERT_TRUE(h);
    EXPECT_EQ(h.gameObject()->name(), "House0Point");
    // The camera's ray begins 0.3 in front of it, which shortens the distance of 10.
    EXPECT_NEAR(h.distance, 10 - 0.3f, 1e-4f);
    // The screen centre is world (0, 0), while the house covers x 0.5 to 1.5 and y 1.5 to 2.5.
    EXPECT_FALSE(Physics2D::getRayIntersection(cam->screenPointToRay({360, 640, 0})));
}

}  // namespace
