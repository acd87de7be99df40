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

Color figureColor(size_t position) {
    return kFigureColors[position % 4];
}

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

engine::Text* worldText(Transform* parent, const std::string& name, const std::string& value, Vec3 local,
                        Vec2 size, int fontSize, Color color) {
    GameObject* go = GameObject::create<engine::RectTransform>(name, parent);
    auto* canvas = go->addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::WorldSpace);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->setSizeDelta(size * 100);
    rt->setLocalScale({0.01f, 0.01f, 1});
    rt->setLocalPosition({local.x, local.y, local.z - 0.1f});
    UiNode text = UiNode::make(go->transform(), "Text").stretch().text(value, fontSize, color);
    return text.get<engine::Text>();
}

engine::Text* worldLabel(Transform* parent, const std::string& name, const std::string& value, Vec3 local,
                         Vec2 size, int fontSize, Color color) {
    engine::Text* text = worldText(parent, name, value, local, size, fontSize, color);
    // The plate goes under the text on the label's own canvas: it shows and
    // hides with the label, and taps go through it to the village.
    Transform* canvas = text->transform()->parent();
    UiNode plate = UiNode::make(canvas, "Plate").stretch();
    plate.image(Color::white(), picture("Label plate", 3.0f, 0.8f, {1.0f, 0.96f, 0.86f, 1}));
    plate.get<engine::Image>()->setRaycastTarget(false);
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
