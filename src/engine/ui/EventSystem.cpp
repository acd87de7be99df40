/*
 * Hit-tests pointer positions against the UI and sends the resulting events to component handlers.
 * processFrame() feeds the engine's pointer events through moveTo(), press() and release(), which
 * keep a ButtonState per button from frame to frame. Those steps find their targets with topHit()
 * and getEventHandler(), and dispatch() picks the handler interface for sendTo(), which makes the
 * calls. tap() and click() run the same press and release on a ButtonState of their own, so
 * presses in progress stay as they are.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"
#include "engine/world/Camera.h"
#include "engine/world/HierarchyOrder.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
float g_dragThreshold = 10;

struct ButtonState {
    PointerEventData data;
    bool held = false;
    bool pressOnUI = false;
    bool releaseOnUI = false;  // of the latest release: its press or itself hit the UI
};

struct State {
    Engine* owner = nullptr;
    uint64_t lastFrame = 0;
    ButtonState buttons[kButtons];
    uint64_t uiReleaseFrame[kButtons] = {};  // frame + 1 of the latest release the UI took
};

State& state() {
    static auto* s = new State();
    return *s;
}

// The state of the engine that runs now; a different (or restarted) engine starts clean.
State& stateFor(Engine& e) {
    State& s = state();
    // A frame count that runs backwards means a restarted engine, or a new one at the same
    // address: after frame 500, a count of 3 clears held buttons and drags.
    if (s.owner != &e || e.frameCount() < s.lastFrame) {
        s = State{};
        s.owner = &e;
    }
    s.lastFrame = e.frameCount();
    return s;
}

std::vector<RaycastResult>& scratchResults() {
    static auto* v = new std::vector<RaycastResult>();
    return *v;
}

// Calls the enabled H handlers on target itself, not on its parents, and tells whether there was
// one. With dryRun it stops at the first match and calls nothing. Null, dead and inactive targets
// give false.
template <class H, class F>
bool sendTo(GameObject* target, PointerEventData& data, const char* what, F&& call, bool dryRun) {
    if (!target || !target->alive() || !target->activeInHierarchy()) return false;
    // Handlers may add or remove components: walk a snapshot.
    thread_local std::vector<std::vector<Component*>> stack;
    // A handler may send more events, so nested calls need separate lists. Growing the stack moves
    // the outer lists but keeps their buffers, so loops under way can go on reading them.
    stack.emplace_back();
    auto& comps = stack.back();
    for (auto& c : target->components())
        comps.push_back(c.get());
    bool any = false;
    for (Component* c : comps) {
        // Tested at its turn, not when the snapshot was taken, because an earlier handler may have
        // destroyed or disabled this component.
        if (!c->alive()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<H*>(c);
        if (!h) continue;
        // Set before the call: the result says that a handler exists, not that it finished.
        any = true;
        if (dryRun) break;
        target->engine().guarded(c, what, [&] { call(*h, data); });
    }
    stack.pop_back();
    return any;
}

bool dispatch(GameObject* target, PointerEventKind kind, PointerEventData& d, bool dryRun) {
    switch (kind) {
        case PointerEventKind::Down:
            return sendTo<IPointerDownHandler>(
                target, d, "onPointerDown", [](auto& h, auto& e) { h.onPointerDown(e); }, dryRun);
        case PointerEventKind::Up:
            return sendTo<IPointerUpHandler>(
                target, d, "onPointerUp", [](auto& h, auto& e) { h.onPointerUp(e); }, dryRun);
        case PointerEventKind::Click:
            return sendTo<IPointerClickHandler>(
                target, d, "onPointerClick", [](auto& h, auto& e) { h.onPointerClick(e); }, dryRun);
        case PointerEventKind::BeginDrag:
            return sendTo<IBeginDragHandler>(
                target, d, "onBeginDrag", [](auto& h, auto& e) { h.onBeginDrag(e); }, dryRun);
        case PointerEventKind::Drag:
            return sendTo<IDragHandler>(
                target, d, "onDrag", [](auto& h, auto& e) { h.onDrag(e); }, dryRun);
        case PointerEventKind::EndDrag:
            return sendTo<IEndDragHandler>(
                target, d, "onEndDrag", [](auto& h, auto& e) { h.onEndDrag(e); }, dryRun);
        case PointerEventKind::Drop:
            return sendTo<IDropHandler>(
                target, d, "onDrop", [](auto& h, auto& e) { h.onDrop(e); }, dryRun);
    }
    return false;
}

// False unless both are graphic raycasters with a canvas, so depths from other kinds of raycaster
// are not compared with each other.
bool sameRootCanvas(BaseRaycaster* a, BaseRaycaster* b) {
    auto* ga = dynamic_cast<GraphicRaycaster*>(a);
    auto* gb = dynamic_cast<GraphicRaycaster*>(b);
    Canvas* ca = ga ? ga->canvas() : nullptr;
    Canvas* cb = gb ? gb->canvas() : nullptr;
    return ca && cb && ca->rootCanvas() == cb->rootCanvas();
}

// Raycast result order: raycaster priorities, then sorting layer and order,
// then depth within one raycaster, then distance, then the order found.
bool resultBefore(const RaycastResult& a, const RaycastResult& b) {
    BaseRaycaster* ma = a.module.get();
    BaseRaycaster* mb = b.module.get();
    if (ma != mb && ma && mb) {
        Camera* ca = ma->eventCamera();
        Camera* cb = mb->eventCamera();
        if (ca && cb && ca != cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
        if (ma->sortOrderPriority() != mb->sortOrderPriority())
            return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority())
            return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depths count through a whole root canvas, nested canvases included, so
    // two raycasters under one root compare them too: drawing order decides.
    if (a.depth != b.depth && (ma == mb || sameRootCanvas(ma, mb))) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    // std::sort does not keep equal elements in order, so the index settles full ties.
    return a.index < b.index;
}

RaycastResult topHit(PointerEventData& d) {
    auto& results = scratchResults();
    EventSystem::raycastAll(d, results);
    RaycastResult top = results.empty() ? RaycastResult{} : results.front();
    results.clear();
    return top;
}

void processDrag(PointerEventData& d) {
    if (!d.pointerDrag || !d.isPointerMoving()) return;
    if (!d.dragging) {
        // Measured from the press point, not the last step, and squared to spare a root. With a
        // threshold of 10, an offset of (6, 7) gives 85 < 100 and stays a press; (6, 8) gives 100
        // and starts the drag.
        Vec2 m = d.pressPosition - d.position;
        float th = g_dragThreshold;
        if (d.useDragThreshold && m.x * m.x + m.y * m.y < th * th) return;
        EventSystem::execute(d.pointerDrag.get(), PointerEventKind::BeginDrag, d);
        d.dragging = true;
    }
    // A press that became a drag is no click; the pressed object lets go if it is not the dragged one.
    d.eligibleForClick = false;
    if (d.pointerPress != d.pointerDrag.get()) {
        // Clearing pointerPress after this early up keeps release() from sending a second one.
        // When the pressed and the dragged object are the same, its up waits for the release.
        EventSystem::execute(d.pointerPress.get(), PointerEventKind::Up, d);
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    d.pointerCurrentRaycast = topHit(d);
    EventSystem::execute(d.pointerDrag.get(), PointerEventKind::Drag, d);
}

void moveTo(ButtonState (&buttons)[kButtons], Vec2 pos) {
    for (auto& b : buttons) {
        if (!b.held) continue;
        b.data.delta = pos - b.data.position;
        b.data.position = pos;
        processDrag(b.data);
    }
}

void press(ButtonState& b, int button, Vec2 pos) {
    PointerEventData& d = b.data;
    d = PointerEventData{};
    d.button = static_cast<PointerEventData::InputButton>(button);
    d.pointerId = -1 - button;
    d.position = d.pressPosition = pos;
    d.eligibleForClick = true;
    RaycastResult hit = topHit(d);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    GameObject* go = hit.gameObject.get();
    GameObject* pressed = EventSystem::executeHierarchy(go, PointerEventKind::Down, d);
    // Without a down handler the nearest click handler counts as pressed, so it can still get its
    // click on release.
    if (!pressed) pressed = EventSystem::getEventHandler(go, PointerEventKind::Click);
    d.pointerPress = pressed;
    d.rawPointerPress = go;
    // Chosen once here: later drag steps go to this object wherever the pointer moves. Null means
    // that this press cannot become a drag.
    d.pointerDrag = EventSystem::getEventHandler(go, PointerEventKind::Drag);
    b.held = true;
    // Looks at the object hit, not at handlers: a plain raycast target without any still counts as
    // UI.
    b.pressOnUI = go != nullptr;
}

// Ends a press in a fixed order: up, click, drop, end-drag. A button that is not held sends
// nothing.
void release(ButtonState& b, Vec2 pos) {
    if (!b.held) return;
    PointerEventData& d = b.data;
    d.delta = pos - d.position;
    d.position = pos;
    RaycastResult hit = topHit(d);
    d.pointerCurrentRaycast = hit;
    GameObject* over = hit.gameObject.get();
    // Settled before the handlers run, because they may close the UI that was hit.
    b.releaseOnUI = b.pressOnUI || over != nullptr;
    EventSystem::execute(d.pointerPress.get(), PointerEventKind::Up, d);
    GameObject* clickHandler = EventSystem::getEventHandler(over, PointerEventKind::Click);
    // Pressing a button's label and releasing on its icon is a click, as both lead up to the same
    // handler. A pressed object that only handles down gets no click.
    if (d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick)
        EventSystem::execute(d.pointerPress.get(), PointerEventKind::Click, d);
    bool dragged = d.pointerDrag && d.dragging;
    // Drop goes out while pointerDrag and dragging are still set, so its handler can read what was
    // dragged. End-drag follows with pointerPress already cleared.
    if (dragged) EventSystem::executeHierarchy(over, PointerEventKind::Drop, d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (dragged) EventSystem::execute(d.pointerDrag.get(), PointerEventKind::EndDrag, d);
    d.dragging = false;
    d.pointerDrag = nullptr;
    b.held = false;
}

void tapThrough(ButtonState& b, int button, Vec2 pos) {
    press(b, button, pos);
    release(b, pos);
}

}  // namespace

void EventSystem::raycastAll(const PointerEventData& d, std::vector<RaycastResult>& results) {
    results.clear();
    detail::ensureCanvasesFresh();
    const auto& all = BaseRaycaster::registry();
    for (size_t i = 0; i < all.size(); ++i) {
        BaseRaycaster* r = all[i];
        if (!r->alive() || !detail::inCurrentEngine(r) || !r->isActiveAndEnabled()) continue;
        Engine::current().guarded(r, "raycast", [&] { r->raycast(d, results); });
    }
    std::sort(results.begin(), results.end(), resultBefore);
}

GameObject* EventSystem::objectAt(Vec2 screenPoint) {
    PointerEventData d;
    d.position = screenPoint;
    return topHit(d).gameObject.get();
}

bool EventSystem::isPointerOverUI() {
    Engine* e = Engine::currentOrNull();
    if (!e) return false;
    return objectAt(e->input().pointerPosition()) != nullptr;
}

bool EventSystem::releaseTakenByUI(int button) {
    Engine* e = Engine::currentOrNull();
    if (!e || button < 0 || button >= kButtons) return false;
    const State& s = state();
    // A release in frame 41 stores 42 and matches only while the count is 41. The offset leaves 0
    // to mean no release.
    return s.owner == e && s.uiReleaseFrame[button] == e->frameCount() + 1;
}

float EventSystem::dragThreshold() {
    return g_dragThreshold;
}
void EventSystem::setDragThreshold(float px) {
    // At 0 the squared distance is never below the threshold, so the first movement starts a drag.
    g_dragThreshold = px < 0 ? 0 : px;
}

bool EventSystem::execute(GameObject* target, PointerEventKind kind, PointerEventData& d) {
    return dispatch(target, kind, d, false);
}

GameObject* EventSystem::getEventHandler(GameObject* target, PointerEventKind kind) {
    if (!target) return nullptr;
    PointerEventData unused;
    // An inactive object does not match, and the walk goes on to its parents. Dry runs leave the
    // event data untouched.
    for (const Transform* t = target->transform(); t; t = t->parent())
        if (dispatch(t->gameObject(), kind, unused, true)) return t->gameObject();
    return nullptr;
}

GameObject* EventSystem::executeHierarchy(GameObject* target, PointerEventKind kind, PointerEventData& d) {
    GameObject* h = getEventHandler(target, kind);
    if (h) execute(h, kind, d);
    return h;
}

void EventSystem::tap(Vec2 screenPoint, int button) {
    if (button < 0 || button >= kButtons) return;
    Canvas::forceUpdateCanvases();
    ButtonState b;
    tapThrough(b, button, screenPoint);
}

bool EventSystem::click(GameObject* target, int button) {
    if (!target || !target->alive() || !target->activeInHierarchy()) {
        Log::warning(std::string("click: '") + (target ? target->name() : "null") + "' is not shown");
        return false;
    }
    auto* rt = dynamic_cast<RectTransform*>(target->transform());
    Canvas* canvas = Canvas::nearest(target->transform());
    if (!rt || !canvas) {
        Log::warning("click: '" + target->name() + "' is not on a canvas");
        return false;
    }
    if (button < 0 || button >= kButtons) return false;
    Canvas::forceUpdateCanvases();
    Vec3 s = canvas->worldToScreenPoint(rt->worldCenter());
    Vec2 at{s.x, s.y};
    PointerEventData probe;
    probe.position = at;
    GameObject* hit = topHit(probe).gameObject.get();
    // Worked out before the tap, whose handlers may move or destroy these objects.
    bool onTarget = hit && hit->transform()->isChildOf(target->transform());
    if (!onTarget)
        Log::warning(
            "click: '" + target->name() + "' is " +
            (hit ? "covered by '" + hit->name() + "'" : std::string("not hit (no raycast target there)")));
    ButtonState b;
    // The tap goes ahead after the warning too, so an object covering the target gets the events.
    tapThrough(b, button, at);
    return onTarget;
}

void EventSystem::processFrame(Engine& engine) {
    State& s = stateFor(engine);
    const auto& events = engine.input().pointerEvents();
    // stateFor() has already noted the frame, so a restart is noticed even when frames bring no
    // events.
    if (events.empty()) return;
    Canvas::updateCanvases();
    for (const PointerEvent& ev : events) {
        // Held buttons move before the event's own button is handled, so a drag gets its last step
        // before its release. Events for buttons out of range count as movement only.
        moveTo(s.buttons, ev.position);
        if (ev.button < 0 || ev.button >= kButtons) continue;
        ButtonState& b = s.buttons[ev.button];
        if (ev.type == PointerEvent::Down) {
            if (b.held) release(b, ev.position);  // a lost release: end the old press first
            press(b, ev.button, ev.position);
        } else if (ev.type == PointerEvent::Up) {
            // release() leaves releaseOnUI untouched when nothing was held, so an old value must
            // not count here.
            bool wasHeld = b.held;
            release(b, ev.position);
            if (wasHeld && b.releaseOnUI) s.uiReleaseFrame[ev.button] = engine.frameCount() + 1;
        }
    }
}

void EventSystem::reset() {
    // Presses and drags are dropped without up or end-drag events; the drag threshold lives
    // outside State and stays as set.
    state() = State{};
}

}  // namespace engine
