// The visual version tells a window whether to draw again: a setter given the
// value it already has leaves it (and the UI layout) alone, a real change
// moves it, and a camera going back to the screen's aspect is a real change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Changes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// The pointers belong to the game that build() last filled. After newGame() they must not be used
// until build() has run again.
class VisualVersion : public ui_fixture::UiTest {
  protected:
    // A canvas with a panel of three boxes (one with a text) and a world
    // figure with a camera, laid out and drawn once.
    void build() {
        // The sorting order 3 is what the setSortingOrder case below sets again as its unchanged
        // value, so the two must be altered together.
        canvasObj = makeCanvas("Canvas", 3);
        panel = box("Panel", canvasObj, {400, 400});
        group = panel->addComponent<CanvasGroup>();
        // The creation order fixes the sibling indices used by the cases: First 0, Second 1, Third
        // 2 and the label 3. Another child added in between would turn some of the unchanged cases
        // into real moves.
        first = box("First", panel);
        second = box("Second", panel);
        third = box("Third", panel);
        image = first->getComponent<Image>();
        text = GameObject::create<RectTransform>("Label", panel->transform())->addComponent<Text>();
        // The setStretch case repeats these insets as its unchanged value.
        rect(text->gameObject())->setStretch({10, 10}, {-10, -10});
        GameObject* figure = GameObject::create("Figure");
        renderer = figure->addComponent<SpriteRenderer>();
        sprite = Sprite::make("VisualVersionSprite", 1, 1);
        renderer->setSprite(sprite);
        worldText = figure->addComponent<WorldText>();
        library = figure->addComponent<SpriteLibrary>();
        asset = SpriteLibraryAsset::make("VisualVersionLibrary");
        library->setSpriteLibraryAsset(asset);
        animator = figure->addComponent<Animator>();
        // Writing the parameter here means the case that sets false again finds the value already
        // stored.
        animator->setBool("isDie", false);
        camera = GameObject::create("Camera")->addComponent<Camera>();
        // Repeated by the setReferenceAspect case, written as the same float expression so that
        // the two values are identical.
        camera->setReferenceAspect(16.f / 9.f);
        // A frame and a canvas update settle what the building left pending. Otherwise late work
        // could move the counters after a test has read them.
        step();
        Canvas::forceUpdateCanvases();
    }
    Canvas* canvas() const { return canvasObj->getComponent<Canvas>(); }

    GameObject *canvasObj = nullptr, *panel = nullptr, *first = nullptr, *second = nullptr, *third = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    SpriteRenderer* renderer = nullptr;
    Sprite* sprite = nullptr;
    WorldText* worldText = nullptr;
    SpriteLibrary* library = nullptr;
    SpriteLibraryAsset* asset = nullptr;
    Animator* animator = nullptr;
    Camera* camera = nullptr;
};

// Each case makes two calls on a freshly built scene: the first must leave both counters where
// they were, the second must move the visual version.
TEST_F(VisualVersion, ASetterGivenTheValueItHasChangesNothingAndARealChangeShows) {
    struct Case {
        const char* name;
        std::function<void()> same;    // sets what is already there
        std::function<void()> change;  // sets something else
    };
    // The table is filled before build() has run, while the members are still null. The lambdas
    // capture this and read the members when called, so they see the objects of the current case.
    // Capturing the pointers by value would keep the nulls.
    const Case cases[] = {
        {"CanvasGroup::setAlpha", [this] { group->setAlpha(2); },  // clamped to the 1 it has
         [this] { group->setAlpha(0.5f); }},
        {"CanvasGroup::setInteractable", [this] { group->setInteractable(true); },
         [this] { group->setInteractable(false); }},
        {"CanvasGroup::setBlocksRaycasts", [this] { group->setBlocksRaycasts(true); },
         [this] { group->setBlocksRaycasts(false); }},
        {"CanvasGroup::setIgnoreParentGroups", [this] { group->setIgnoreParentGroups(false); },
         [this] { group->setIgnoreParentGroups(true); }},
        {"Graphic::setRendererAlpha", [this] { image->setRendererAlpha(1); },
         [this] { image->setRendererAlpha(0.25f); }},
        {"Graphic::setRaycastMargins", [this] { image->setRaycastMargins({}); },
         [this] {
             image->setRaycastMargins({5, 5, 5, 5});
         }},
        {"Image::setPreserveAspect", [this] { image->setPreserveAspect(false); },
         [this] { image->setPreserveAspect(true); }},
        {"Text::setAlignment", [this] { text->setAlignment(TextAnchor::UpperLeft); },
         [this] { text->setAlignment(TextAnchor::MiddleCenter); }},
        {"Text::setMaterial", [this] { text->setMaterial(Material(text->material())); },
         [this] {
             // The change is made on a copy and handed over whole. The unchanged case also passes
             // a separate copy, so the setter has to compare what materials contain and not which
             // object it was given.
             Material m = text->material();
             m.setFloat("OutlineWidth", 0.2f);
             text->setMaterial(m);
         }},
        {"SpriteRenderer::setSortingLayer", [this] { renderer->setSortingLayer(0); },
         [this] { renderer->setSortingLayer(2); }},
        {"WorldText::setCharacterSize", [this] { worldText->setCharacterSize(0.1f); },
         [this] { worldText->setCharacterSize(0.2f); }},
        {"WorldText::setAnchor", [this] { worldText->setAnchor(TextAnchor::MiddleCenter); },
         [this] { worldText->setAnchor(TextAnchor::LowerLeft); }},
        {"SpriteLibrary::setSpriteLibraryAsset", [this] { library->setSpriteLibraryAsset(asset); },
         [this] { library->setSpriteLibraryAsset(nullptr); }},
        {"Sprite::setColor", [this] { sprite->setColor(sprite->color()); },
         [this] {
             // The unchanged case reads the colour back from the sprite, so it needs no knowledge
             // of the default.
             sprite->setColor(Color{1, 0, 0, 1});
         }},
        {"Animator::setBool", [this] { animator->setBool("isDie", false); },
         [this] { animator->setBool("isDie", true); }},
        {"Camera::setReferenceAspect", [this] { camera->setReferenceAspect(16.f / 9.f); },
         [this] { camera->setReferenceAspect(0); }},
        {"Camera::resetAspect", [this] { camera->resetAspect(); }, [this] { camera->setAspect(2); }},
        {"Canvas::setSortingOrder", [this] { canvas()->setSortingOrder(3); },
         [this] { canvas()->setSortingOrder(4); }},
        {"Canvas::setSortingLayer", [this] { canvas()->setSortingLayer(0); },
         [this] { canvas()->setSortingLayer(1); }},
        {"Canvas::setRenderMode", [this] { canvas()->setRenderMode(RenderMode::ScreenSpaceOverlay); },
         [this] { canvas()->setRenderMode(RenderMode::WorldSpace); }},
        {"RectTransform::setOffsetMin", [this] { rect(first)->setOffsetMin(rect(first)->offsetMin()); },
         [this] {
             // The offset is moved relative to its present value, so the change is real whatever
             // rectangle the box was given.
             rect(first)->setOffsetMin(rect(first)->offsetMin() + Vec2{5, 0});
         }},
        {"RectTransform::setOffsetMax", [this] { rect(first)->setOffsetMax(rect(first)->offsetMax()); },
         [this] {
             rect(first)->setOffsetMax(rect(first)->offsetMax() + Vec2{5, 0});
         }},
        {"RectTransform::setStretch",
         [this] {
             rect(text->gameObject())->setStretch({10, 10}, {-10, -10});
         },
         [this] {
             // One number differs from the insets in build(), which is enough to count as a
             // change.
             rect(text->gameObject())->setStretch({20, 10}, {-10, -10});
         }},
        {"RectTransform::setCentered",
         [this] {
             // This is an unchanged value only while box() makes a centred 100 x 100 rectangle by
             // default.
             rect(first)->setCentered({100, 100});
         },
         [this] {
             // Only the height differs, so a setter that compared just the width would be caught.
             rect(first)->setCentered({100, 120});
         }},
        {"Transform::setSiblingIndex", [this] { second->transform()->setSiblingIndex(1); },
         [this] { second->transform()->setSiblingIndex(0); }},
        {"Transform::setSiblingIndex beyond the end", [this] { text->transform()->setSiblingIndex(99); },
         [this] { text->transform()->setSiblingIndex(0); }},
        {"Transform::setAsFirstSibling", [this] { first->transform()->setAsFirstSibling(); },
         [this] { third->transform()->setAsFirstSibling(); }},
        {"Transform::setAsLastSibling", [this] { text->transform()->setAsLastSibling(); },
         [this] { first->transform()->setAsLastSibling(); }},
        {"Device::setScreenSize",
         [this] {
             Device& d = engine().device();
             // Writes the current size back, which must not count as a resize.
             d.setScreenSize(d.screenWidth(), d.screenHeight());
         },
         [this] {
             Device& d = engine().device();
             d.setScreenSize(d.screenWidth() + 100, d.screenHeight());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that the change made by one cannot alter the starting
        // values of the next. It has to come before build(), which creates the objects in the
        // current game.
        newGame();
        build();
        // Both counters are read after the scene has settled, and only differences from these
        // values matter, not the numbers themselves.
        uint64_t drawn = detail::visualVersion();
        uint64_t laidOut = detail::uiChangeCount();
        c.same();
        EXPECT_EQ(detail::visualVersion(), drawn);
        // The layout count is checked for the unchanged call alone. A real change is asked to move
        // the visual version, with no claim about the layout.
        EXPECT_EQ(detail::uiChangeCount(), laidOut);
        c.change();
        // Any difference will do, since one setter may move the version more than once.
        EXPECT_NE(detail::visualVersion(), drawn);
    }
}

// A window shows the camera's picture at the screen's aspect again once the
// aspect set on the camera is dropped.
TEST_F(VisualVersion, ACameraBackOnTheScreensAspectIsDrawnAgain) {
    build();
    camera->setAspect(2);
    // The frame lets the wide aspect take effect first, so the version read next already includes
    // it and the difference below comes from resetAspect() alone.
    step();
    uint64_t drawn = detail::visualVersion();
    camera->resetAspect();
    EXPECT_NE(detail::visualVersion(), drawn);
    // The reference aspect of 16 / 9 set in build() does not show here: aspect() reports the
    // screen's 0.5625.
    EXPECT_FLOAT_EQ(camera->aspect(), 720.f / 1280.f);
}

}  // namespace
