// Pointer events: click versus drag, drop, bubbling to ancestors, both
// buttons, button handlers from the scene and from code, sliders, and the
// click helper.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "ui_fixture.h"

using namespace engine;
using ui_fixture::ClickOnly;
using ui_fixture::Recorder;
using ui_fixture::UiTest;

namespace {

using Events = std::vector<std::string>;

// Adds nothing to the fixture; it only gives these tests their own suite name.
class EventsTest : public UiTest {};

// Handles presses and clicks but cannot be dragged.
struct Pressable : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // Must be set before the first event arrives, as the handlers write through it without a
    // check.
    Events* out = nullptr;
    void onPointerDown(PointerEventData&) override { out->push_back(name() + ".down"); }
    void onPointerUp(PointerEventData&) override { out->push_back(name() + ".up"); }
    void onPointerClick(PointerEventData&) override { out->push_back(name() + ".click"); }
};

TEST_F(EventsTest, PressAndReleaseOnOneObjectIsAClick) {
    GameObject* c = makeCanvas();
    // Centred at x 260 and 460 and 100 wide, the boxes cover 210 to 310 and 410 to 510 and do not
    // overlap.
    GameObject* a = box("A", c, {100, 100}, {-100, 0});
    GameObject* b = box("B", c, {100, 100}, {100, 0});
    a->addComponent<Pressable>()->out = &events;
    b->addComponent<Pressable>()->out = &events;

    tapAt(kCentre + Vec2{-100, 0});
    EXPECT_EQ(events, (Events{"A.down", "A.up", "A.click"}));

    // Released over another object: the pressed one hears the release, nobody clicks.
    events.clear();
    down(kCentre + Vec2{-100, 0});
    // The release goes to the object that took the press, not to the one under the pointer. A
    // click needs both to be the same, so B stays silent too.
    up(kCentre + Vec2{100, 0});
    EXPECT_EQ(events, (Events{"A.down", "A.up"}));

    // Over nothing: nothing at all.
    events.clear();
    tapAt({5, 5});
    EXPECT_TRUE(events.empty());
}

TEST_F(EventsTest, MovingPastTheThresholdMakesADragNotAClick) {
    GameObject* c = makeCanvas();
    GameObject* a = box("A", c, {300, 300});
    record(a);

    down(kCentre);
    move(kCentre + Vec2{5, 0});  // below 10 px: still a press
    up(kCentre + Vec2{5, 0});
    EXPECT_EQ(events, (Events{"A.down", "A.up", "A.click"}));

    events.clear();
    down(kCentre);
    // Still 6 px from the press, so no event yet. At 20 px the begin and the first drag come in
    // the same frame, and the move to 40 px adds the second drag.
    move(kCentre + Vec2{6, 0});
    move(kCentre + Vec2{20, 0});
    move(kCentre + Vec2{40, 0});
    // A is 300 wide and still lies under the pointer, so it receives the drop of its own drag,
    // between up and end. The drag has replaced the click.
    up(kCentre + Vec2{40, 0});
    EXPECT_EQ(events, (Events{"A.down", "A.begin", "A.drag", "A.drag", "A.up", "A.drop", "A.end"}));

    // All of it within one frame works the same way.
    events.clear();
    // The three inputs are queued and handled in order by the single step, so a quick swipe loses
    // none of its events.
    engine().input().pointerDown(kCentre);
    engine().input().pointerMove(kCentre + Vec2{30, 0});
    engine().input().pointerUp(kCentre + Vec2{30, 0});
    step();
    EXPECT_EQ(events, (Events{"A.down", "A.begin", "A.drag", "A.up", "A.drop", "A.end"}));
}

// A drag source that lets hits through while it is dragged (as inventory entries do).
struct DragSource : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
    Events* out = nullptr;
    void onBeginDrag(PointerEventData&) override {
        // Without this the entry, which follows the pointer and is drawn on top, would be hit
        // itself and the drop would never reach the grid. The object needs a CanvasGroup beside
        // this component.
        getComponent<CanvasGroup>()->setBlocksRaycasts(false);
        out->push_back("begin");
    }
    void onDrag(PointerEventData& e) override {
        // On an overlay canvas world x and y are screen pixels, so the pointer position can be
        // used as the world position directly.
        transform()->setPosition({e.position.x, e.position.y, 0});
        out->push_back("drag");
    }
    void onEndDrag(PointerEventData&) override {
        // The end comes after the drop, so making the entry solid again cannot disturb the search
        // for the drop target.
        getComponent<CanvasGroup>()->setBlocksRaycasts(true);
        out->push_back("end");
    }
};

TEST_F(EventsTest, DropGoesToWhatLiesUnderThePointerCarryingTheDraggedObject) {
    GameObject* c = makeCanvas();
    // Its centre is (360, 840), and it covers 210 to 510 across and 690 to 990 upwards.
    GameObject* grid = box("Grid", c, {300, 300}, {0, 200});
    GameObject* cell = box("Cell", grid, {50, 50});  // no handler: the drop bubbles to the grid
    Recorder* target = record(grid);
    GameObject* entry = box("Entry", c, {80, 80}, {0, -300});
    entry->addComponent<CanvasGroup>();
    auto* src = entry->addComponent<DragSource>();
    src->out = &events;

    down(kCentre + Vec2{0, -300});
    // 200 px from the press, well past the threshold, so this move gives both the begin and the
    // first drag.
    move(kCentre + Vec2{0, -100});
    move(kCentre + Vec2{0, 200});
    // The dragged entry is centred on this very point, yet the cell behind it is found, because
    // the entry lets hits through.
    EXPECT_EQ(topAt(kCentre + Vec2{0, 200}), cell);
    up(kCentre + Vec2{0, 200});
    EXPECT_EQ(events, (Events{"begin", "drag", "drag", "Grid.drop", "end"}));
    // The drop event names the dragged object, which is how a target learns what it was given.
    EXPECT_EQ(target->lastDragged.get(), entry);

    // Without a drag there is no drop.
    events.clear();
    // x 460 is inside the grid but misses both the cell, which ends at 385, and the entry, which
    // the drag left at 320 to 400.
    tapAt(kCentre + Vec2{100, 200});
    EXPECT_EQ(events, (Events{"Grid.down", "Grid.up", "Grid.click"}));
}

TEST_F(EventsTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    GameObject* c = makeCanvas();
    GameObject* row = box("Row", c, {400, 100});
    GameObject* icon = box("Icon", row, {50, 50});
    GameObject* badge = box("Badge", icon, {20, 20});
    record(row);
    // Takes clicks but no presses. A down event on the badge therefore passes the icon and goes on
    // to the row.
    auto* iconClicks = icon->addComponent<ClickOnly>();
    iconClicks->out = &events;

    // Down and up reach the row; the click stops at the icon.
    tapAt(kCentre);
    EXPECT_EQ(events, (Events{"Row.down", "Row.up"}));

    // The row's down handler took the press, so a click needs the release
    // over an object whose click handler is the row.
    events.clear();
    // x 510 is inside the row, which covers 160 to 560, and clear of the icon, which ends at 385.
    // Press and click both resolve to the row.
    tapAt(kCentre + Vec2{150, 0});
    EXPECT_EQ(events, (Events{"Row.down", "Row.up", "Row.click"}));
    (void)badge;
}

TEST_F(EventsTest, AClickReachesEveryClickHandlerOnTheObject) {
    GameObject* c = makeCanvas();
    GameObject* item = box("PlacedItem", c);
    auto* mine = item->addComponent<ClickOnly>();
    mine->out = &events;
    auto* button = item->addComponent<Button>();
    button->onClick.addListener([this] { events.push_back("button"); });
    // Lies under the tap and has no handlers, so the click climbs to the item, where both
    // components receive it in the order they were added.
    GameObject* child = box("Picture", item, {40, 40});
    (void)child;

    tapAt(kCentre);
    EXPECT_EQ(events, (Events{"PlacedItem.click", "button"}));
}

TEST_F(EventsTest, SecondaryButtonReachesHandlersButNotButtons) {
    GameObject* c = makeCanvas();
    GameObject* item = box("Item", c);
    Recorder* r = record(item);
    int clicks = 0;
    item->addComponent<Button>()->onClick.addListener([&] { ++clicks; });

    // Button 1 arrives as the right one. The recorder gets the full down, up and click, while
    // Button leaves its onClick silent for it.
    down(kCentre, 1);
    up(kCentre, 1);
    EXPECT_EQ(events, (Events{"Item.down", "Item.up", "Item.click"}));
    EXPECT_EQ(r->lastButton, PointerEventData::InputButton::Right);
    EXPECT_EQ(clicks, 0);

    // The same object with the primary button, to show that the count stayed 0 because of the
    // button used and not because the item was out of reach.
    tapAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

// Target for bound calls: one method without an argument and one whose argument is fixed when it
// is bound.
struct Handler : Behaviour {
    Events* out = nullptr;
    void OnPressed() { out->push_back("scene"); }
    void Select(int n) { out->push_back("scene " + std::to_string(n)); }
};

TEST_F(EventsTest, SceneBindingsSurviveRemovingRunTimeListeners) {
    GameObject* c = makeCanvas();
    GameObject* btnObj = box("Button", c);
    auto* button = btnObj->addComponent<Button>();
    auto* h = GameObject::create("Manager")->addComponent<Handler>();
    h->out = &events;
    button->onClick.bind(h, &Handler::OnPressed);
    // The 2 is stored with the binding and passed on every click, which gives "scene 2".
    button->onClick.bind(h, &Handler::Select, 2);
    button->onClick.addListener([this] { events.push_back("code"); });

    EXPECT_TRUE(EventSystem::click(btnObj));
    EXPECT_EQ(events, (Events{"scene", "scene 2", "code"}));

    events.clear();
    // Removes only what addListener added. The two bound calls stay, in the order they were bound.
    button->onClick.removeAllListeners();
    EXPECT_TRUE(EventSystem::click(btnObj));
    EXPECT_EQ(events, (Events{"scene", "scene 2"}));

    // A binding whose target is gone is skipped.
    events.clear();
    destroy(h->gameObject());
    // The click still counts as delivered, because the button itself was pressed; only the calls
    // to the destroyed target drop out.
    EXPECT_TRUE(EventSystem::click(btnObj));
    EXPECT_TRUE(events.empty());
}

TEST_F(EventsTest, ButtonsThatCannotBePressed) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything. They
        // get the button and its parent panel and change one of them.
        void (*change)(GameObject* btn, GameObject* panel);
    };
    const Case cases[] = {
        {"not interactable",
         [](GameObject* b, GameObject*) { b->getComponent<Button>()->setInteractable(false); }},
        {"group not interactable",
         [](GameObject*, GameObject* p) { p->addComponent<CanvasGroup>()->setInteractable(false); }},
        {"button disabled", [](GameObject* b, GameObject*) { b->getComponent<Button>()->setEnabled(false); }},
    };
    for (const Case& k : cases) {
        GameObject* c = makeCanvas();
        GameObject* panel = box("Panel", c, {300, 300});
        GameObject* btn = box("Btn", panel);
        int clicks = 0;
        // The listener refers to this round's counter, so the canvas is destroyed before the round
        // ends and the counter goes out of scope.
        btn->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
        k.change(btn, panel);
        tapAt(kCentre);
        EXPECT_EQ(clicks, 0) << k.what;
        destroy(c);
        // Finishes the removal before the next round puts its own button at the same place on the
        // screen.
        step();
    }
}

TEST_F(EventsTest, ButtonTintFollowsItsState) {
    GameObject* c = makeCanvas();
    GameObject* btnObj = box("Btn", c);
    auto* button = btnObj->addComponent<Button>();
    auto* img = btnObj->getComponent<Image>();
    ColorBlock colors = button->colors();
    colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
    button->setColors(colors);
    // The tint goes to the renderer colour of the image, a setting apart from the image's own
    // colour, and is there without a frame in between.
    EXPECT_EQ(img->rendererColor(), colors.normalColor);

    down(kCentre);
    EXPECT_EQ(img->rendererColor(), colors.pressedColor);
    up(kCentre);
    EXPECT_EQ(img->rendererColor(), colors.normalColor);

    button->setInteractable(false);
    EXPECT_EQ(img->rendererColor(), Color(0.5f, 0.5f, 0.5f, 1));
    // The image's own colour was left as created, so the drawn colour equals the tint.
    EXPECT_EQ(img->effectiveColor(), Color(0.5f, 0.5f, 0.5f, 1));

    // Without a transition the button leaves its graphic alone.
    button->setInteractable(true);
    button->setTransition(Selectable::Transition::None);
    // An alpha that no state of the button would set, so a tint written in spite of the None
    // transition would show.
    img->setRendererAlpha(0.3f);
    button->setInteractable(false);
    down(kCentre);
    up(kCentre);
    EXPECT_FLOAT_EQ(img->rendererAlpha(), 0.3f);
}

TEST_F(EventsTest, ClickHelperPressesWhatIsOnTop) {
    GameObject* c = makeCanvas();
    GameObject* btnObj = box("Btn", c, {100, 60}, {200, -300});
    int clicks = 0;
    btnObj->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // Presses at the place of the button as a user would and returns true only if the button is
    // what was hit.
    EXPECT_TRUE(EventSystem::click(btnObj));
    EXPECT_EQ(clicks, 1);

    // A popup over it takes the tap instead.
    GameObject* popup = box("Popup", c, {720, 1280});
    Recorder* r = record(popup);
    // The press is still carried out, but on the popup, which gets the full down, up and click.
    // The result tells the caller that the wanted object was not reached.
    EXPECT_FALSE(EventSystem::click(btnObj));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (Events{"Popup.down", "Popup.up", "Popup.click"}));
    EXPECT_TRUE(log().contains(LogLevel::Warning, "covered by 'Popup'"));
    (void)r;

    // With the popup out of the way, the failure that follows is due to the button being inactive.
    popup->setActive(false);
    btnObj->setActive(false);
    EXPECT_FALSE(EventSystem::click(btnObj));
    // An object with a plain transform has no rectangle to press, so the helper reports false.
    EXPECT_FALSE(EventSystem::click(GameObject::create("NoRect")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, PointerOverUi) {
    GameObject* c = makeCanvas();
    box("Panel", c, {200, 200});
    move(kCentre);
    EXPECT_TRUE(EventSystem::isPointerOverUI());
    move({10, 10});
    // The canvas covers the whole screen, but without a graphic of its own it does not count; only
    // the panel does, from 260 to 460 across.
    EXPECT_FALSE(EventSystem::isPointerOverUI());
}

struct Throwing : Behaviour, IPointerClickHandler {
    void onPointerClick(PointerEventData&) override { throw std::runtime_error("bad tap"); }
};

TEST_F(EventsTest, FailuresAndVanishingObjectsAreContained) {
    GameObject* c = makeCanvas();
    GameObject* a = box("A", c);
    a->addComponent<Throwing>();
    // The exception is caught by the event code and logged with its text; the test itself carries
    // on.
    tapAt(kCentre);
    EXPECT_TRUE(log().contains(LogLevel::Error, "bad tap"));

    // The pressed object goes away before the release.
    GameObject* b = box("B", c);
    record(b);
    down(kCentre);
    destroy(b);
    // The pressed object no longer exists, so the release has no receiver: neither an up nor a
    // click is recorded.
    up(kCentre);
    EXPECT_EQ(events, (Events{"B.down"}));
}

TEST_F(EventsTest, SyntheticEventsReachHandlersDirectly) {
    GameObject* c = makeCanvas();
    GameObject* parent = box("Parent", c);
    GameObject* child = box("Child", parent);
    record(parent);
    PointerEventData d;
    d.position = {360, 640};
    // execute looks at the given object only, and the child has no handler. executeHierarchy
    // climbs from it and returns the object that handled the event.
    EXPECT_FALSE(EventSystem::execute(child, PointerEventKind::BeginDrag, d));
    EXPECT_EQ(EventSystem::executeHierarchy(child, PointerEventKind::BeginDrag, d), parent);
    EXPECT_TRUE(EventSystem::execute(parent, PointerEventKind::Drag, d));
    // The calls ran at once, without a frame, a hit test or a press before them.
    EXPECT_EQ(events, (Events{"Parent.begin", "Parent.drag"}));
}

TEST_F(EventsTest, SliderClampsNotifiesAndFollowsThePointer) {
    GameObject* c = makeCanvas();
    GameObject* sliderObj = box("Slider", c, {400, 40});
    auto* slider = sliderObj->addComponent<Slider>();
    auto* fillArea = GameObject::create<RectTransform>("Fill Area", sliderObj->transform());
    // The area spans the slider, so the right anchor of the fill inside it is the filled share of
    // the bar.
    static_cast<RectTransform*>(fillArea->transform())->setStretch();
    auto* fill = GameObject::create<RectTransform>("Fill", fillArea->transform());
    fill->addComponent<Image>();
    slider->setFillRect(static_cast<RectTransform*>(fill->transform()));
    std::vector<float> seen;
    slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });

    slider->setMaxValue(3);
    // Clamped to 3 before it is stored, so listeners are told 3 and not 5.
    slider->setValue(5);
    EXPECT_EQ(slider->value(), 3);
    slider->setValue(3);  // no change, no notification
    slider->setValue(-1);
    EXPECT_EQ(slider->value(), 0);
    // Changes the value and moves the fill but calls no listener, which is why seen ends at 3, 0.
    slider->setValueWithoutNotify(1.5f);
    EXPECT_EQ(seen, (std::vector<float>{3, 0}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(fill->transform())->anchorMax().x, 0.5f);

    // Pressing at three quarters of the bar, then dragging to its end.
    down(kCentre + Vec2{100, 0});
    EXPECT_FLOAT_EQ(slider->value(), 2.25f);
    // 100 px beyond the right end; the share is held at 1 and the value at 3.
    move(kCentre + Vec2{300, 0});
    up(kCentre + Vec2{300, 0});
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(fill->transform())->anchorMax().x, 1);

    slider->setMinValue(3.5f);  // the range moved above the value
    EXPECT_EQ(slider->value(), 3.5f);
}

}  // namespace
