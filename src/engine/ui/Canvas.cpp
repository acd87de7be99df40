/*
 * Keeps every canvas in a registry, lays out the trees under the root canvases and fills each
 * root's list of graphics to draw. Setters and lifecycle methods bump a change counter;
 * updateCanvases() compares it with the value noted after the last full layout and either redoes
 * everything or only the roots that went stale. A layout walks a tree from the top, computing
 * rectangles, matrices and screen corners and stamping each graphic it reaches. Graphics left with
 * an old stamp are then dropped from their canvas. The counters, registry and nested canvas list
 * are process-wide and have no locking.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"
#include "engine/world/Camera.h"
#include "engine/world/HierarchyOrder.h"

namespace engine {

// Lays out canvas trees and keeps graphics registered with the canvas above them.
struct CanvasUpdater {
    static void reattach(Graphic* g, Canvas* c) { g->attachToCanvas(c); }
    // Canvases that are not roots, gathered at the start of each layout.
    static std::vector<Canvas*>& nestedCanvasObjects() {
        static auto* v = new std::vector<Canvas*>();
        return *v;
    }
    static void run();
    static void runIncremental();
    static void layoutRoot(Canvas* root, int index, uint64_t stamp);
    static bool stale(const Canvas* root, Vec2 screen);
    static void remember(Canvas* root, Vec2 screen);
    static void visit(Transform* t, const detail::Affine& parentM, Rect parentRect, Canvas* current,
                      Canvas* root, int& depth, uint64_t stamp);
};

namespace detail {

namespace {
// Starts above the 0 in g_fresh.changes, so the first comparison finds a difference and forces a
// full layout.
uint64_t g_changes = 1;
uint64_t g_stamp = 0;
// What the last full layout saw: a change of engine, of UI structure or of
// the list of roots calls for another one.
struct Fresh {
    Engine* engine = nullptr;
    uint64_t changes = 0;
    size_t roots = 0;
} g_fresh;
}  // namespace

std::vector<Canvas*>& canvasRegistry() {
    // Allocated once and not freed, so a canvas destroyed during program exit can still remove
    // itself from a live vector.
    static auto* v = new std::vector<Canvas*>();
    return *v;
}
void uiChanged() {
    ++g_changes;
    visualChanged();
}
uint64_t uiChangeCount() {
    return g_changes;
}

// The first living canvas met on the way up decides, apart from `except`: if it is disabled the
// answer is null, even when an enabled one sits higher, because a disabled canvas hides everything
// below it.
static Canvas* nearestEnabledCanvasExcept(const Transform* t, const Canvas* except) {
    for (; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go) break;
        for (auto& comp : go->components()) {
            auto* c = dynamic_cast<Canvas*>(comp.get());
            if (!c || !c->alive() || c == except) continue;
            return c->enabled() ? c : nullptr;
        }
    }
    return nullptr;
}

Canvas* nearestEnabledCanvas(const Transform* t) {
    return nearestEnabledCanvasExcept(t, nullptr);
}

void uiHierarchyChanged(Transform* root) {
    GameObject* go = root ? root->gameObject() : nullptr;
    if (!go || !go->alive()) return;
    // Each active graphic looks up its own canvas, since nested canvases below root may claim some
    // of them.
    for (Graphic* g : go->getComponentsInChildren<Graphic>())
        if (g->isActiveAndEnabled()) CanvasUpdater::reattach(g, nearestEnabledCanvas(g->transform()));
    uiChanged();
}

void ensureCanvasesFresh() {
    Canvas::updateCanvases();
}

void markCanvasesFresh() {
    Engine* e = Engine::currentOrNull();
    // Reads g_changes after the layout has finished, so changes counted while it ran do not
    // trigger another full one. The root count is carried over and must already have been stored
    // by run().
    g_fresh = {e, g_changes, g_fresh.roots};
}

uint64_t nextLayoutStamp() {
    // Incrementing first means stamps start at 1, which leaves 0 free to mark a graphic that no
    // layout has reached.
    return ++g_stamp;
}

}  // namespace detail

// ------------------------------------------------------------------ Canvas

Canvas::Canvas() {
    detail::canvasRegistry().push_back(this);
    detail::uiChanged();
}
// Only the settings are copied. The copy begins with no graphics, draw list or cached root from
// the original, and has to enter the registry itself.
Canvas::Canvas(const Canvas& o)
    : Behaviour(o),
      renderMode_(o.renderMode_),
      sortingOrder_(o.sortingOrder_),
      sortingLayer_(o.sortingLayer_),
      targetDisplay_(o.targetDisplay_),
      planeDistance_(o.planeDistance_),
      worldCamera_(o.worldCamera_) {
    detail::canvasRegistry().push_back(this);
    detail::uiChanged();
}
Canvas::~Canvas() {
    std::erase(detail::canvasRegistry(), this);
    detail::uiChanged();
    // Graphics may outlive their canvas, so their link back to it is cleared here.
    for (Graphic* g : graphics_)
        g->canvas_.reset();
}

// canvasSlot_ holds a graphic's index in its canvas's list, so the slots must be renumbered after
// entries are erased from the middle.
void Canvas::renumberGraphics(std::vector<Graphic*>& graphics) {
    for (size_t i = 0; i < graphics.size(); ++i)
        graphics[i]->canvasSlot_ = i;
}

int Canvas::sortingOrder() const {
    // A nested canvas reports the order of its root; its own value takes effect only when it is a
    // root itself.
    const Canvas* r = rootCanvas();
    return r ? r->sortingOrder_ : sortingOrder_;
}
int Canvas::sortingLayer() const {
    const Canvas* r = rootCanvas();
    return r ? r->sortingLayer_ : sortingLayer_;
}

Camera* Canvas::worldCamera() const {
    return worldCamera_.get();
}
// Setting what a canvas already has changes nothing, and lays nothing out again.
void Canvas::setWorldCamera(Camera* c) {
    if (worldCamera_.get() == c) return;
    worldCamera_ = c;
    detail::uiChanged();
}
void Canvas::setRenderMode(RenderMode m) {
    if (renderMode_ == m) return;
    renderMode_ = m;
    detail::uiChanged();
}
void Canvas::setSortingOrder(int o) {
    if (sortingOrder_ == o) return;
    sortingOrder_ = o;
    detail::uiChanged();
}
void Canvas::setSortingLayer(int l) {
    if (sortingLayer_ == l) return;
    sortingLayer_ = l;
    detail::uiChanged();
}
void Canvas::setTargetDisplay(int d) {
    if (targetDisplay_ == d) return;
    targetDisplay_ = d;
    detail::uiChanged();
}
void Canvas::setPlaneDistance(float d) {
    if (planeDistance_ == d) return;
    planeDistance_ = d;
    detail::uiChanged();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Canvas::nearest(const Transform* t) {
    for (; t; t = t->parent())
        if (GameObject* go = t->gameObject())
            if (auto* c = go->getComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

// The cached root holds only while both the UI change counter and the hierarchy version are
// unchanged, so moving an ancestor invalidates it as surely as adding a canvas.
Canvas* Canvas::rootCanvas() const {
    // Asked per graphic and per hit: walk the ancestors only after the UI or the hierarchy changed.
    if (root_ && rootCheckedChanges_ == detail::g_changes &&
        rootCheckedHierarchy_ == detail::g_hierarchyVersion)
        return root_;
    const Canvas* found = this;
    const Transform* t = transform();
    // The climb does not stop at the first canvas: each one found higher up replaces the last, so
    // the outermost wins.
    for (t = t ? t->parent() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<Canvas>()) found = c;
    root_ = const_cast<Canvas*>(found);
    isRoot_ = found == this;
    rootCheckedChanges_ = detail::g_changes;
    rootCheckedHierarchy_ = detail::g_hierarchyVersion;
    return root_;
}

// Null means that world x and y are taken directly as screen pixels. That covers overlays, and
// also a camera-space canvas with no camera set, which then behaves as an overlay.
Camera* Canvas::screenCamera() const {
    switch (renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return worldCamera_.get();
        case RenderMode::WorldSpace:
            return worldCamera_ ? worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

Vec3 Canvas::worldToScreenPoint(Vec3 world) const {
    const Canvas* root = rootCanvas();
    Camera* cam = root->screenCamera();
    return cam ? cam->worldToScreenPoint(world) : Vec3{world.x, world.y, 0};
}

void Canvas::syncRoot() {
    // World-space canvases keep the placement given by the scene, and nested ones are placed by
    // their parent's rectangle.
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec2 s = Display::systemSize(0);
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta(s);
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (!cam) {
        // One unit per pixel, lower-left corner at the screen's origin.
        rt->setLocalScale({1, 1, 1});
        rt->setRotation(Quat{});
        // The pivot is the centre, so half the screen size puts the lower-left corner at zero:
        // (960, 540) for a 1920 by 1080 screen.
        rt->setPosition({s.x / 2, s.y / 2, 0});
        return;
    }
    // Fill the camera's view at planeDistance.
    float h = s.y > 0 ? s.y : 1;
    // k is world units per pixel, the visible height at the plane divided by the screen height. An
    // orthographic size of 5 on 1080 pixels gives 10 / 1080, about 0.0093. A 60 degree perspective
    // view at distance 100 sees about 115.5 units, giving about 0.107.
    float k = cam->orthographic()
                  ? 2 * cam->orthographicSize() / h
                  : 2 * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * mathf::Deg2Rad) / h;
    const Transform* ct = cam->transform();
    rt->setLocalScale({k, k, k});
    rt->setRotation(ct->rotation());
    rt->setPosition(ct->position() + ct->forward() * planeDistance_);
}

void Canvas::registerGraphic(Graphic* g) {
    g->attachToCanvas(this);
}
void Canvas::unregisterGraphic(Graphic* g) {
    if (g->canvas() == this) g->detachFromCanvas();
}

void Canvas::awake() {
    syncRoot();
}

void Canvas::onEnable() {
    syncRoot();
    detail::uiHierarchyChanged(transform());
}

void Canvas::onDisable() {
    // Graphics go to the next enabled canvas above (usually none: not drawn).
    auto list = graphics_;
    for (Graphic* g : list) {
        g->detachFromCanvas();
        if (g->isActiveAndEnabled())
            if (Canvas* c = detail::nearestEnabledCanvasExcept(g->transform(), this)) g->attachToCanvas(c);
    }
    drawList_.clear();
    detail::uiChanged();
}

void Canvas::onDestroy() {
    detail::uiChanged();
    auto list = graphics_;
    for (Graphic* g : list)
        g->detachFromCanvas();
    drawList_.clear();
}

void Canvas::lateUpdate() {
    // A camera-space canvas has to follow its camera, which may have moved or changed its
    // projection during the frame.
    if (renderMode_ == RenderMode::ScreenSpaceCamera) syncRoot();
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : detail::canvasRegistry())
        if (c->alive() && detail::inCurrentEngine(c) && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    auto overlay = [](const Canvas* c) {
        return c->screenCamera() == nullptr && c->renderMode_ != RenderMode::WorldSpace;
    };
    // Roots are ordered back to front: those seen by a camera or in world space first, by camera
    // depth and then sorting order, and overlays last by sorting order alone. Overlays of order 2
    // and 0 beside a camera canvas of order 5 come out as camera, 0, 2. The stable sort leaves
    // ties in registry order.
    std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
        bool oa = overlay(a), ob = overlay(b);
        if (oa != ob) return !oa;
        if (!oa) {
            Camera* ca = a->screenCamera();
            Camera* cb = b->screenCamera();
            float da = ca ? ca->depth() : 0, db = cb ? cb->depth() : 0;
            if (da != db) return da < db;
        }
        return a->sortingOrder_ < b->sortingOrder_;
    });
    return out;
}

void Canvas::forceUpdateCanvases() {
    CanvasUpdater::run();
}

void Canvas::updateCanvases() {
    CanvasUpdater::runIncremental();
}

// ------------------------------------------------------------------ layout

namespace {
// Where a root's camera shows a few world points: any move, turn or change
// of projection moves at least one of them.
void viewKey(const Camera* cam, Vec3 out[4]) {
    // The origin and one point along each axis are enough to notice a shift, a turn or a zoom
    // without comparing the camera's own settings.
    const Vec3 probes[4] = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
    for (int i = 0; i < 4; ++i)
        out[i] = cam ? cam->worldToScreenPoint(probes[i]) : Vec3{};
}
bool sameBits(const Vec3 a[4], const Vec3 b[4]) {
    // Comparing bits lets an unchanged NaN count as equal, where == would report a stale view on
    // every call. A 0 against a -0 merely costs one extra layout.
    return std::memcmp(a, b, sizeof(Vec3) * 4) == 0;
}
}  // namespace

void CanvasUpdater::remember(Canvas* root, Vec2 screen) {
    // Taken after the layout, so versions raised by the layout's own writes are not newer than
    // laidAt_ and do not make the root stale again.
    root->laidAt_ = detail::visualVersion();
    root->laidScreen_ = screen;
    root->laidCamera_ = root->screenCamera();
    viewKey(root->laidCamera_, root->laidView_);
}

bool CanvasUpdater::stale(const Canvas* root, Vec2 screen) {
    const Transform* t = root->transform();
    // The version is asked of the topmost transform, because a change in a plain parent above the
    // canvas also moves its contents.
    if (!t || t->root()->treeVersion() > root->laidAt_ || !(screen == root->laidScreen_)) return true;
    const Camera* cam = root->screenCamera();
    if (cam != root->laidCamera_) return true;
    if (!cam) return false;
    Vec3 now[4];
    viewKey(cam, now);
    return !sameBits(now, root->laidView_);
}

void CanvasUpdater::runIncremental() {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    // Any structural change or a switch of engine calls for the full pass, which alone rebuilds
    // the nested canvas list that visit() depends on.
    if (detail::g_fresh.engine != e || detail::g_fresh.changes != detail::g_changes) {
        run();
        return;
    }
    std::vector<Canvas*> roots = Canvas::rootCanvases();
    if (roots.size() != detail::g_fresh.roots) {
        run();
        return;
    }
    // renderOrder_ holds the index given by the last layout, so a mismatch means the sorted order
    // has shifted even though no UI setter was called.
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i]->renderOrder_ != static_cast<int>(i)) {
            run();  // the drawing order of the roots changed (a camera's depth)
            return;
        }
    Vec2 screen = Display::systemSize(0);
    // Unchanged roots keep their draw lists and stamps; each stale one is laid out under a stamp
    // of its own.
    for (size_t i = 0; i < roots.size(); ++i)
        if (stale(roots[i], screen)) layoutRoot(roots[i], static_cast<int>(i), detail::nextLayoutStamp());
}

// Valid only while the nested canvas list from the last run() still holds, which runIncremental()
// checks before calling it.
void CanvasUpdater::layoutRoot(Canvas* root, int index, uint64_t stamp) {
    root->drawList_.clear();
    root->renderOrder_ = index;
    root->syncRoot();
    Transform* t = root->transform();
    auto* rt = dynamic_cast<RectTransform*>(t);
    int depth = 0;
    // The walk starts from the parent's world matrix and rectangle, since visit() applies the
    // root's own local transform itself.
    visit(t, t->parent() ? detail::worldAffine(t->parent()) : detail::Affine{},
          rt ? rt->parentRect() : Rect{}, root, root, depth, stamp);
    // Graphics of this tree that the walk did not reach draw nowhere.
    for (Canvas* c : detail::canvasRegistry()) {
        // Canvases under other roots must be left out: their graphics carry other stamps and would
        // be thrown away as unreached.
        if (!c->alive() || !detail::inCurrentEngine(c) || c->rootCanvas() != root) continue;
        auto& gs = c->graphics_;
        for (Graphic* g : gs)
            if (g->layoutStamp_ != stamp) {
                g->canvas_.reset();
                g->depth_ = -1;
                g->layoutStamp_ = 0;
            }
        std::erase_if(gs, [stamp](Graphic* g) { return g->layoutStamp_ != stamp; });
        Canvas::renumberGraphics(gs);
    }
    remember(root, Display::systemSize(0));
}

void CanvasUpdater::run() {
    if (!Engine::currentOrNull()) return;
    // One stamp serves all roots, so the cleanup at the end can recognise a graphic reached
    // through any of them.
    uint64_t stamp = detail::nextLayoutStamp();
    std::vector<Canvas*> roots = Canvas::rootCanvases();
    auto& nested = nestedCanvasObjects();
    // Must be filled before the first visit(), which looks here for canvases that change the owner
    // of the graphics below them.
    nested.clear();
    for (Canvas* c : detail::canvasRegistry()) {
        c->drawList_.clear();
        if (c->alive() && detail::inCurrentEngine(c) && !c->isRootCanvas()) nested.push_back(c);
    }
    Vec2 screen = Display::systemSize(0);
    for (size_t i = 0; i < roots.size(); ++i) {
        Canvas* root = roots[i];
        root->renderOrder_ = static_cast<int>(i);
        root->syncRoot();
        Transform* t = root->transform();
        auto* rt = dynamic_cast<RectTransform*>(t);
        int depth = 0;
        visit(t, t->parent() ? detail::worldAffine(t->parent()) : detail::Affine{},
              rt ? rt->parentRect() : Rect{}, root, root, depth, stamp);
        remember(root, screen);
    }
    // Stored before markCanvasesFresh(), which keeps this count when it rewrites g_fresh.
    detail::g_fresh.roots = roots.size();
    // Graphics no canvas tree reached any more draw nowhere.
    for (Canvas* c : detail::canvasRegistry()) {
        if (!detail::inCurrentEngine(c)) continue;
        auto& gs = c->graphics_;
        for (Graphic* g : gs)
            if (g->layoutStamp_ != stamp) {
                g->canvas_.reset();
                g->depth_ = -1;
                g->layoutStamp_ = 0;
            }
        std::erase_if(gs, [stamp](Graphic* g) { return g->layoutStamp_ != stamp; });
        Canvas::renumberGraphics(gs);
    }
    detail::markCanvasesFresh();
}

// Visits a parent before its children. depth is shared by reference and keeps rising across the
// whole tree, so later siblings and children get higher numbers, while current is passed by value
// and a nested canvas affects only its own branch.
void CanvasUpdater::visit(Transform* t, const detail::Affine& parentM, Rect parentRect, Canvas* current,
                          Canvas* root, int& depth, uint64_t stamp) {
    GameObject* go = t->gameObject();
    // Returning here skips the whole branch, so its graphics keep an old stamp and the cleanup
    // drops them.
    if (!go || !go->activeInHierarchy()) return;
    // Exact type checks first: a failed dynamic_cast per node costs more than the whole layout.
    const std::type_info& type = typeid(*t);
    RectTransform* rt = type == typeid(RectTransform) ? static_cast<RectTransform*>(t)
                        : type == typeid(Transform)   ? nullptr
                                                      : dynamic_cast<RectTransform*>(t);
    Vec3 lp;
    Rect own{};
    if (rt) {
        // Same maths as RectTransform::rect() and localPosition(), top-down.
        Vec2 aMin = rt->anchorMin_, aMax = rt->anchorMax_, pv = rt->pivot_;
        // The anchors take a share of the parent and sizeDelta_ adds to it. With a parent 200
        // wide, anchors 0 to 1 and a delta of -20, the width is 180, and a pivot of 0.5 makes the
        // rectangle run from -90 to 90.
        Vec2 size = Vec2::scale(parentRect.size(), aMax - aMin) + rt->sizeDelta_;
        own = {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
        // The reference point lies between the anchors at the pivot's fraction: for that parent,
        // running from -100 to 100, it is x = 0, and anchoredPosition_ is added to it.
        Vec2 ref = parentRect.min() + Vec2::scale(parentRect.size(), aMin + Vec2::scale(aMax - aMin, pv));
        Vec2 p = ref + rt->anchoredPosition_;
        lp = {p.x, p.y, rt->localZ_};
    } else {
        lp = t->localPosition();
    }
    detail::Affine m = parentM * detail::Affine::trs(lp, t->localRotation(), t->localScale());
    // The root is skipped because current already names it, and the search is avoided entirely
    // when there are no nested canvases.
    if (t != root->transform() && !nestedCanvasObjects().empty()) {
        for (Canvas* c : nestedCanvasObjects()) {
            if (c->gameObject() != go) continue;
            if (!c->enabled()) return;  // a disabled canvas hides its tree
            current = c;
            break;
        }
    }
    if (rt && !rt->graphics_.empty()) {
        Camera* cam = root->screenCamera();
        for (Graphic* g : rt->graphics_) {
            if (!g->alive() || !g->enabled()) continue;
            if (g->canvas_.get() != current) g->attachToCanvas(current);
            // A culled graphic also takes a number, so culling one does not shift the depths of
            // the rest.
            g->depth_ = depth++;
            g->layoutStamp_ = stamp;
            g->rect_ = own;
            g->world_ = m;
            // The result records whether an inverse exists; a scale of zero on an axis, for
            // instance, leaves none.
            g->invertible_ = m.inverse(g->inverse_);
            // Corners run lower left, upper left, upper right, lower right, and corners_ and
            // screen_ share that order.
            const Vec3 lc[4] = {{own.xMin(), own.yMin(), 0},
                                {own.xMin(), own.yMax(), 0},
                                {own.xMax(), own.yMax(), 0},
                                {own.xMax(), own.yMin(), 0}};
            for (int i = 0; i < 4; ++i) {
                g->corners_[i] = m.point(lc[i]);
                Vec3 s = cam ? cam->worldToScreenPoint(g->corners_[i]) : g->corners_[i];
                g->screen_[i] = {s.x, s.y};
            }
            // Graphics of nested canvases go into the root's list too, so one list holds the whole
            // tree in depth order.
            if (!g->culled_) root->drawList_.push_back(g);
        }
    }
    for (Transform* ch : t->children())
        visit(ch, m, own, current, root, depth, stamp);
}

}  // namespace engine
