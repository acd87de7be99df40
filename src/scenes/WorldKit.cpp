/*
 * Builds the village's world objects: sprites, colliders, the tiled landscape, texts and figure
 * templates. Scenery goes through spriteObj(), whose second form gets its sprite from picture().
 * Texts instead use a small world-space canvas filled through UiNode, and worldLabel() adds a
 * plate to what worldText() made. Depth is given both by z and by sorting order, and landscape()
 * keeps the two in step.
 */
#include "scenes/WorldKit.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "scenes/UiNode.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {
// Figure colours by roster position (the portraits' colours).
const Color kFigureColors[] = {
    {0.91f, 0.64f, 0.24f, 1}, {0.31f, 0.61f, 0.85f, 1}, {0.85f, 0.33f, 0.31f, 1}, {0.42f, 0.75f, 0.35f, 1}};
}  // namespace

// Positions past the table wrap around: 5 gives the same colour as 1.
Color figureColor(size_t position) {
    return kFigureColors[position % 4];
}

// Size, colour and pivot count only when the sprite has to be made; one found by name is returned
// as it is.
engine::Sprite* picture(const std::string& name, float w, float h, Color color, Vec2 pivot) {
    engine::Sprite* s = engine::Sprite::find(name);
    if (!s) {
        s = engine::Sprite::make(name, w, h, color);
        s->setPivot(pivot);
    }
    return s;
}

GameObject* spriteObj(Transform* parent, const std::string& name, engine::Sprite* sprite, Vec3 local,
                      int order) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setLocalPosition(local);
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    return go;
}

GameObject* spriteObj(Transform* parent, const std::string& name, Vec2 size, Color color, Vec3 local,
                      int order, const std::string& label) {
    return spriteObj(parent, name, picture(label.empty() ? name : label, size.x, size.y, color), local,
                     order);
}

void addCollider(GameObject* go, Vec2 size, Vec2 offset) {
    auto* c = go->addComponent<engine::BoxCollider2D>();
    c->setSize(size);
    c->setOffset(offset);
}

namespace {
constexpr float kTile = 24;

// Centres start half a tile in from west, and a tile is added as long as its left edge is before
// east. From -30 to 30 that gives centres -18, 6 and 30, so the last tile runs on to 42.
void tiled(Transform* world, const char* name, Vec2 size, Color color, float centreY, float z, int order,
           float west, float east) {
    for (float x = west + kTile / 2; x < east + kTile / 2; x += kTile)
        // A hair wider than the step, so no seam shows between tiles.
        spriteObj(world, name, {size.x + 0.05f, size.y}, color, {x, centreY, z}, order, name);
}
}  // namespace

// Measured up from the ground, the meadow fills 0 to 4.5, the hills 3.9 to 6.9 and the sky 4.5 to
// 20.5, so the meadow hides the hills' foot and their tops stand against the sky. Below the ground
// come the street and then 5 units of grass, edge to edge, which is why those two can share a
// sorting order.
void landscape(Transform* world, float ground, float streetDepth, float west, float east, int order) {
    const Color grass{0.42f, 0.62f, 0.32f, 1};
    tiled(world, "Sky", {kTile, 16}, {0.62f, 0.80f, 0.94f, 1}, ground + 4.5f + 8, 4, order - 4, west, east);
    tiled(world, "Far hills", {kTile, 3}, {0.56f, 0.75f, 0.55f, 1}, ground + 5.4f, 3.5f, order - 3, west,
          east);
    tiled(world, "Meadow", {kTile, 4.5f}, grass, ground + 2.25f, 2, order - 1, west, east);
    tiled(world, "Street", {kTile, streetDepth}, {0.86f, 0.78f, 0.6f, 1}, ground - streetDepth / 2, 1, order,
          west, east);
    tiled(world, "Front grass", {kTile, 5}, grass, ground - streetDepth - 2.5f, 1, order, west, east);
}

// Raises the centre by half the height, as picture() pivots at the middle by default: a foot at 2
// and a height of 3 put the centre at 3.5.
GameObject* prop(Transform* world, int order, const char* name, const char* label, Vec2 size, Color color,
                 float x, float y, float z) {
    return spriteObj(world, name, size, color, {x, y + size.y / 2, z}, order, label);
}

engine::Text* worldText(Transform* parent, const std::string& name, const std::string& value, Vec3 local,
                        Vec2 size, int fontSize, Color color) {
    GameObject* go = GameObject::create<engine::RectTransform>(name, parent);
    auto* canvas = go->addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::WorldSpace);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // The rect is 100 times larger and the scale 100 times smaller: a size of 3 by 0.8 gives a 300
    // by 80 canvas, shown 3 by 0.8 in the world. The font size counts in canvas units.
    rt->setSizeDelta(size * 100);
    rt->setLocalScale({0.01f, 0.01f, 1});
    rt->setLocalPosition({local.x, local.y, local.z - 0.1f});
    UiNode text = UiNode::make(go->transform(), "Text").stretch().text(value, fontSize, color);
    return text.get<engine::Text>();
}

engine::Text* worldLabel(Transform* parent, const std::string& name, const std::string& value, Vec3 local,
                         Vec2 size, int fontSize, Color color) {
    // The text returned sits on a child object, so its parent is the canvas itself.
    engine::Text* text = worldText(parent, name, value, local, size, fontSize, color);
    // The plate goes under the text on the label's own canvas: it shows and
    // hides with the label, and taps go through it to the village.
    Transform* canvas = text->transform()->parent();
    UiNode plate = UiNode::make(canvas, "Plate").stretch();
    plate.image(Color::white(), picture("Label plate", 3.0f, 0.8f, {1.0f, 0.96f, 0.86f, 1}));
    plate.get<engine::Image>()->setRaycastTarget(false);
    // Created after the text, the plate would be drawn over it; first among the siblings, it is
    // drawn beneath.
    plate.transform()->setSiblingIndex(0);
    return text;
}

engine::Prefab figurePrefab(size_t position, const std::string& name, int order) {
    Color color = figureColor(position);
    // One picture library for every copy of the figure (assets last the whole run).
    auto* library = engine::SpriteLibraryAsset::make("Figure " + name);
    // Tall enough to read as people beside the houses at the village's zoom.
    library->setSprite("idleLeft", picture(name + " left", 1.5f, 2.3f, color, {0.5f, 0}));
    library->setSprite("idleRight", picture(name + " right", 1.5f, 2.3f, color, {0.5f, 0}));
    // The lambda keeps its own copies of the name and order and a pointer to the shared library,
    // so it can run long after this function has returned.
    return {"Figure_" + name, [name, library, order](Transform* parent) -> GameObject* {
                GameObject* go = GameObject::create(name, parent);
                auto* r = go->addComponent<engine::SpriteRenderer>();
                r->setSprite(library->getSprite("idleLeft"));
                r->setSortingOrder(order);
                go->addComponent<engine::SpriteLibrary>()->setSpriteLibraryAsset(library);
                go->addComponent<engine::Animator>()->setDefaultState("idleLeft");
                return go;
            }};
}

}  // namespace scenes
