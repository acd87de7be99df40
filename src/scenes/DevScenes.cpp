/*
 * Three builders each put together one scene in code: a root object, an orthographic camera from
 * devCamera(), the objects to try a tool on, and a canvas whose bars sit in the safe area. The
 * tools are components added here, and much of the work is handing them the camera, texts, slider
 * and grid they act on. The canvases have no parent, so they stand beside the root and not under
 * it. Bar heights are repeated in the camera controllers' edge strips, and both have to change
 * together. The drop-grid scene also reads the catalogue to fill its inventory entries.
 */
#include "scenes/DevScenes.h"

#include <string>

#include "content/CatalogueData.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "foundation/AdvancedTimeManager.h"
#include "foundation/CameraPanZoomController.h"
#include "foundation/Clickable2D.h"
#include "foundation/DebugClickSystem.h"
#include "foundation/Fix2DObjectPositions.h"
#include "foundation/SimpleCameraDrag.h"
#include "foundation/TextOutlineTest.h"
#include "foundation/TimeController.h"
#include "foundation/UIIgnoreRaycast.h"
#include "foundation/UIRaycasterFixed.h"
#include "house/HouseDecorationManager.h"
#include "house/InventoryItem.h"
#include "house/ItemData.h"
#include "house/dropgrid/GridArea.h"
#include "house/dropgrid/PlacedGridItem.h"
#include "scenes/Palette.h"
#include "scenes/SafeAreaPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/WorldKit.h"

namespace scenes {

namespace pal = palette;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kDevSky{0.22f, 0.26f, 0.30f, 1};
constexpr Color kCrate{0.70f, 0.52f, 0.30f, 1};
constexpr Color kBall{0.40f, 0.62f, 0.85f, 1};

// Looks at the z = 0 plane from z = -10. The size is half the view's height: 5 shows 10 units, 6
// shows 12.
engine::Camera* devCamera(GameObject* root, float size) {
    GameObject* camObj = GameObject::create("Main Camera", root->transform());
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->setOrthographic(true);
    cam->setOrthographicSize(size);
    cam->setBackgroundColor(kDevSky);
    return cam;
}

// An overlay canvas whose contents sit inside the safe area.
UiNode devCanvas(const std::string& name, UiNode* safe) {
    UiNode canvas = UiNode::make(nullptr, name);
    canvas.go()->addComponent<engine::Canvas>()->setSortingOrder(10);
    canvas.go()->addComponent<UIRaycasterFixed>();
    *safe = safeAreaPanel(canvas);
    return canvas;
}

// The collider matches the 1.6 wide picture, a circle of radius 0.8 or a square box, so a tap hits
// what is seen.
GameObject* crate(engine::Transform* parent, const std::string& name, Vec3 at, bool round = false) {
    GameObject* go = spriteObj(parent, name, {1.6f, 1.6f}, round ? kBall : kCrate, at, 0, name);
    if (round)
        go->addComponent<engine::CircleCollider2D>()->setRadius(0.8f);
    else
        addCollider(go, {1.6f, 1.6f});
    go->addComponent<Clickable2D>();
    return go;
}

// A slider from a bar, a fill and a handle.
engine::Slider* slider(const UiNode& parent, const std::string& name, Vec2 size, Vec2 pos, Vec2 anchor) {
    // The handle is 12 taller than the bar, so it sticks out 6 above and below: 48 on the 36 high
    // time-scale bar.
    UiNode bar = UiNode::make(parent, name).at(size, pos, anchor).image(pal::kButtonAlt);
    UiNode fill = UiNode::make(bar, "Fill").stretch().decor(pal::kButton);
    UiNode handle = UiNode::make(bar, "Handle").at({28, size.y + 12}).decor(pal::kPanel);
    auto* s = bar.go()->addComponent<engine::Slider>();
    s->setFillRect(fill.rect());
    s->setHandleRect(handle.rect());
    return s;
}

}  // namespace

void buildDevToolsScene() {
    GameObject* root = GameObject::create("DevTools");
    engine::Camera* cam = devCamera(root, 5);

    // The touch camera: the HUD's top and bottom bars are its edge strips.
    auto* panZoom =
        GameObject::create("CameraControls", root->transform())->addComponent<CameraPanZoomController>();
    panZoom->targetCamera = cam;
    panZoom->leftPanelWidth = 0;
    panZoom->rightPanelWidth = 0;
    // These are the heights of TopBar and BottomBar below; a bar made taller needs its strip
    // raised too.
    panZoom->topPanelHeight = 200;
    panZoom->bottomPanelHeight = 260;

    // Things to tap: two crates on the same spot (the front one counts), a
    // ball, and a crate lifted off the plane that the depth check reports.
    GameObject* world = GameObject::create("World", root->transform());
    crate(world->transform(), "CrateFront", {-1.5f, 1, 0});
    // Same x and y, but 0.5 further from the camera: 10.5 units against 10.
    crate(world->transform(), "CrateBehind", {-1.5f, 1, 0.5f});
    crate(world->transform(), "Ball", {1.5f, 1, 0}, true);
    crate(world->transform(), "CrateLifted", {0, -1.5f, 0.25f});

    GameObject* tools = GameObject::create("DebugTools", root->transform());
    tools->addComponent<DebugClickSystem>();
    tools->addComponent<Fix2DObjectPositions>();

    // A button on a camera canvas with a rock of the world in front of it:
    // the fixed hit test lets the tap through even with blocking on.
    UiNode front = UiNode::make(nullptr, "CanvasWorldButtons");
    auto* frontCanvas = front.go()->addComponent<engine::Canvas>();
    frontCanvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    frontCanvas->setWorldCamera(cam);
    // Five units from the camera at z = -10 puts the canvas at z = -5, so the rock at z = -8 is
    // nearer.
    frontCanvas->setPlaneDistance(5);
    front.go()->addComponent<UIRaycasterFixed>()->setBlockingObjects(
        engine::GraphicRaycaster::BlockingObjects::TwoD);
    GameObject* rock =
        spriteObj(world->transform(), "Rock", {1.2f, 1.2f}, pal::kLocked, {1.8f, -1.5f, -8}, 5, "Rock");
    addCollider(rock, {1.2f, 1.2f});
    // The offset is the rock's (1.8, -1.5) times 128, so the button lies behind the rock where a
    // world unit spans 128 canvas units. Move one and the other has to follow.
    captionButton(front, "btnBehindRock", "Reachable", {220, 80}, {230, -192}, pal::kButton);

    UiNode safe;
    devCanvas("CanvasDev", &safe);
    // Bars across the safe area's whole width.
    UiNode top = UiNode::make(safe, "TopBar").band(200, 0, 1).image(pal::kBar);
    engine::Text* title =
        scenes::title(top, "txtTitle", "Developer tools", {680, 60}, {0, 60}, 40, pal::kCoin);
    auto* outline = title->gameObject()->addComponent<TextOutlineTest>();
    outline->outlineWidth = 0.3f;
    // Empty here: the time controller below receives it as its read-out.
    engine::Text* status = label(top, "txtTimeScale", "", {680, 50}, {0, 0}, 30, pal::kText);
    UiNode hint = UiNode::make(top, "Hint").at({680, 60}, {0, -60});
    label(hint, "txtHint", "Space pause  1 2 3 speeds  + - steps", {680, 60}, {0, 0}, 24, pal::kText);
    hint.go()->addComponent<UIIgnoreRaycast>();

    UiNode bottom = UiNode::make(safe, "BottomBar").band(260, 0, 0).image(pal::kBar);
    auto* time = GameObject::create("TimeController", root->transform())->addComponent<TimeController>();
    time->timeScaleText = status;
    time->timeScaleSlider = slider(bottom, "sliderTimeScale", {560, 36}, {0, 60}, {0.5f, 0.5f});
    // The click passes 2, the seconds named in the caption.
    captionButton(bottom, "btnSlowMotion", "Slow motion 2 s", {300, 80}, {0, -50}, pal::kButtonAlt)
        .onClick(time, &TimeController::StartSlowMotion, 2.f);
}

void buildDevCameraScene() {
    GameObject* root = GameObject::create("DevCamera");
    engine::Camera* cam = devCamera(root, 6);
    // The mouse camera on the camera itself; only the bars are left to the UI.
    auto* drag = cam->gameObject()->addComponent<SimpleCameraDrag>();
    drag->leftEdgeWidth = 0;
    drag->rightEdgeWidth = 0;
    // As high as TopBar's band of 160.
    drag->topEdgeHeight = 160;
    drag->bottomEdgeHeight = 0;

    GameObject* world = GameObject::create("World", root->transform());
    // Posts at x = -8, -4, 0, 4 and 8, numbered 0 to 4 from the left.
    for (int i = 0; i < 5; ++i)
        spriteObj(world->transform(), "Post" + std::to_string(i), {1, 3}, kCrate,
                  {-8.f + 4.f * float(i), 0, 0}, 0, std::to_string(i));

    auto* timeObj = GameObject::create("TimeManager", root->transform());
    AdvancedTimeManager* manager = timeObj->addComponent<AdvancedTimeManager>();

    UiNode safe;
    devCanvas("CanvasDev", &safe);
    UiNode top = UiNode::make(safe, "TopBar").band(160, 0, 1).image(pal::kBar);
    title(top, "txtTitle", "P pause  1-4 presets  Esc back", {680, 50}, {0, 40}, 28, pal::kText);
    // The starting text has the form the listener below writes for a scale of 1, so the read-out
    // does not change its look at the first event.
    engine::Ref<engine::Text> status =
        label(top, "txtTimeScale", "Time Scale: 1.00x", {680, 50}, {0, -30}, 30, pal::kCoin);
    // Without a manager the text just keeps its starting value.
    if (manager)
        manager->OnTimeScaleChanged.addListener([status](float s) {
            // The listener holds a Ref and asks it at each change, so it can skip a text that is
            // gone. A scale of 0.5 shows as 0.50x.
            if (engine::Text* t = status.get()) t->setText(engine::format("Time Scale: {0:F2}x", s));
        });
}

void buildDevDropGridScene() {
    GameObject* root = GameObject::create("DevDropGrid");
    devCamera(root, 5);
    const content::Catalogue catalogue = content::loadCatalogue();

    UiNode safe;
    UiNode canvas = devCanvas("CanvasDev", &safe);
    UiNode top = UiNode::make(safe, "TopBar").band(120, 0, 1).image(pal::kBar);
    title(top, "txtTitle", "Drop grid: drag an entry onto the cells", {560, 60}, {-70, 0}, 26, pal::kText);

    // Six columns and four rows of 100 units, rows counted from the bottom.
    UiNode area = UiNode::make(safe, "GridArea").at({640, 440}, {0, 80});
    kitPanel(area, pal::kPanel, {640, 440});
    // Has to measure the grid exactly: 6 x 100 by 4 x 100. The area around it leaves a 20 wide
    // margin on each side.
    UiNode container = UiNode::make(area, "Grid").at({600, 400});
    auto* grid = area.go()->addComponent<Tovrin::GridArea>();
    grid->gridWidth = 6;
    grid->gridHeight = 4;
    grid->cellSize = 100;
    grid->gridContainer = container.rect();

    // A piece that was there before: a right click takes it away.
    UiNode example = UiNode::make(top, "Placed_Example").at({100, 100}, {300, 0});
    kitPanel(example, pal::kButtonAlt, {100, 100});
    label(example, "Text", "Right-click", {100, 40}, {0, 0}, 18, pal::kText);
    auto* piece = example.go()->addComponent<Tovrin::PlacedGridItem>();
    piece->itemName = "Example";
    // One cell, the size of its 100 x 100 panel.
    piece->width = piece->height = 1;
    piece->gridArea = grid;

    // The first furniture of the catalogue, counts 3, 1, 2, 1.
    UiNode bar = UiNode::make(safe, "InventoryBar").band(200, 0, 0).image(pal::kBar);
    const int counts[] = {3, 1, 2, 1};
    // Stops at four, the length of counts, or earlier when the catalogue has fewer items; an empty
    // catalogue leaves the bar empty.
    for (size_t i = 0; i < catalogue.DecoItems.size() && i < 4; ++i) {
        const DecoItemDataMng::Item& it = catalogue.DecoItems[i];
        // Centres at -255, -85, 85 and 255: symmetric about the middle, with 30 between the 140
        // wide entries.
        UiNode e = UiNode::make(bar, "InventoryItem_" + std::to_string(it.Index))
                       .at({140, 150}, {-255 + 170 * static_cast<float>(i), 0});
        kitPanel(e, pal::kPanel, {140, 150});
        auto* entry = e.go()->addComponent<Tovrin::InventoryItem>();
        entry->iconImage =
            UiNode::make(e, "Icon").at({90, 90}, {0, 14}).decor(Color::white()).get<engine::Image>();
        label(e, "Name", it.Name.empty() ? "" : it.Name[0], {130, 30}, {0, -50}, 20);
        entry->countText = UiNode::make(e, "Count")
                               .at({40, 32}, {-6, -6}, {1, 1})
                               .text("", 24, pal::kPanelText, engine::TextAnchor::MiddleRight)
                               .get<engine::Text>();
        // The canvas, not the bar, is given as the parent for what is dragged, so it is not tied
        // to the bar it came from.
        entry->dragObjParent = static_cast<engine::RectTransform*>(canvas.transform());
        ItemDataPtr data = HouseDecorationManager::itemDataOf(it);
        // The count comes before SetItemData, and SetItemData last of all, so that the data is
        // complete and the icon, count text and drag parent are in place when it runs.
        data->count = counts[i];
        entry->SetItemData(data);
    }
}

}  // namespace scenes
