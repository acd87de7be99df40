#pragma once
// Small UI scenes for the UI tests: an overlay canvas on a 720 x 1280 screen
// (world x, y = screen pixels, centre at (360, 640)) and boxes on it.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"

namespace ui_fixture {

using namespace engine;

// Notes every pointer event it gets as "<object>.<event>".
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    // May stay null: the recorder then still keeps the last button and the dragged object but
    // writes no text.
    std::vector<std::string>* out = nullptr;
    Ref<GameObject> lastDragged;  // pointerDrag of the last drop
    PointerEventData::InputButton lastButton = PointerEventData::InputButton::Left;
    void note(const char* what, PointerEventData& e) {
        // Stored before the check of out, so it is up to date even for a recorder without a list.
        lastButton = e.button;
        if (out) out->push_back(name() + "." + what);
    }
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onBeginDrag(PointerEventData& e) override { note("begin", e); }
    void onDrag(PointerEventData& e) override { note("drag", e); }
    void onEndDrag(PointerEventData& e) override { note("end", e); }
    void onDrop(PointerEventData& e) override {
        lastDragged = e.pointerDrag;
        note("drop", e);
    }
};

// Handles clicks only.
struct ClickOnly : Behaviour, IPointerClickHandler {
    std::vector<std::string>* out = nullptr;
    void onPointerClick(PointerEventData&) override {
        if (out) out->push_back(name() + ".click");
    }
};

class UiTest : public testing_support::EngineTest {
  protected:
    UiTest() {
        useScreen(720, 1280);  // these cases were measured on a portrait screen
        EventSystem::reset();
    }
    ~UiTest() override { EventSystem::reset(); }

    static constexpr Vec2 kCentre{360, 640};

    GameObject* makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        // Created with a RectTransform in place of a plain transform, which rect() relies on.
        auto* go = GameObject::create<RectTransform>(name);
        auto* c = go->addComponent<Canvas>();
        c->setSortingOrder(sortingOrder);
        go->addComponent<GraphicRaycaster>();
        return go;
    }
    // A centred box of `size` at `pos` from its parent's centre, with an Image.
    GameObject* box(const std::string& name, GameObject* parent, Vec2 size = {100, 100}, Vec2 pos = {}) {
        auto* go = GameObject::create<RectTransform>(name, parent->transform());
        rect(go)->setCentered(size, pos);
        go->addComponent<Image>();
        return go;
    }
    // The cast is unchecked, so pass only objects created with a RectTransform. An object from a
    // plain GameObject::create has another transform type, and the result would be undefined.
    static RectTransform* rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    Recorder* record(GameObject* go) {
        auto* r = go->addComponent<Recorder>();
        // Points into the fixture, so a recorder must not receive events after the test object is
        // gone.
        r->out = &events;
        return r;
    }
    // One frame with these pointer events.
    void down(Vec2 p, int button = 0) {
        engine().input().pointerDown(p, button);
        step();
    }
    void move(Vec2 p) {
        engine().input().pointerMove(p);
        step();
    }
    void up(Vec2 p, int button = 0) {
        engine().input().pointerUp(p, button);
        step();
    }
    GameObject* topAt(Vec2 p) {
        // Brings layout and drawing order up to date without running a frame, so a box made just
        // before is already found.
        Canvas::forceUpdateCanvases();
        return EventSystem::objectAt(p);
    }

    // Grows until a test clears it; tests with several phases clear it between them.
    std::vector<std::string> events;
};

}  // namespace ui_fixture
