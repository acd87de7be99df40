/*
 * Wraps managers, the save store and scene objects so that story code can call them without its
 * own null checks or try blocks. Lookups return nullptr for what is missing, setters skip null
 * objects, and save errors end in the log. On top of these sit the tutorial's pointing helpers:
 * guideMenuButton marks a hub menu button through the dialogue player, and guideConfirm marks the
 * button that closes a popup, using the saved step to know when to stop.
 */
#include "story/StoryLinks.h"

#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "foundation/RewardItem.h"
#include "foundation/SaveStore.h"
#include "foundation/SoundManager.h"
#include "story/GuideFrame.h"

namespace story {

MainManager* hub() {
    return MainManager::Instance.get();
}
HouseMng* house() {
    return HouseMng::Instance.get();
}
MainLeftManager* mainLeft() {
    return MainLeftManager::Instance.get();
}
CamCtrl* villageCamera() {
    return CamCtrl::instance.get();
}

CamCtrl* mainCameraController() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->getComponent<CamCtrl>() : nullptr;
}

// A failed read returns def just as the caller passed it, so callers should choose a default that
// is a sound starting state.
int fetchInt(const std::string& key, int def) {
    try {
        return SaveStore::fetchInt(key, def);
    } catch (const std::exception& e) {
        engine::Log::error("Load " + key + " Failed (" + e.what() + ")");
        return def;
    }
}

// The caller learns nothing of a failure, so state held in memory can be ahead of the save after
// one.
void storeInt(const std::string& key, int value) {
    try {
        SaveStore::storeInt(key, value);
    } catch (const std::exception& e) {
        engine::Log::error("Save " + key + " Failed (" + e.what() + ")");
    }
}

void flush() {
    try {
        SaveStore::flush();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Save Story Failed (") + e.what() + ")");
    }
}

void setActive(engine::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

engine::GameObject* objectOf(engine::Component* c) {
    return c ? c->gameObject() : nullptr;
}

void setText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void setColor(engine::Image* img, engine::Color color) {
    if (img) img->setColor(color);
}

void setSprite(engine::Image* img, const DialogueSystem::Picture& sprite) {
    if (img) img->setSprite(sprite.get());
}

void setAnchoredPosition(engine::GameObject* obj, engine::Vec2 pos) {
    // A RectTransform is placed by its anchored position; a plain transform gets the same numbers
    // as its local position, with z set to 0.
    if (engine::RectTransform* r = rectOf(obj))
        r->setAnchoredPosition(pos);
    else if (obj)
        obj->transform()->setLocalPosition({pos.x, pos.y, 0});
}

engine::RectTransform* rectOf(engine::GameObject* obj) {
    return obj ? dynamic_cast<engine::RectTransform*>(obj->transform()) : nullptr;
}

// Takes the rectangle's world centre to the root canvas's plane and then into its local space. A
// missing rectangle, canvas or root rectangle gives (0, 0), which looks the same as a real centre
// at the origin.
engine::Vec2 centerInRootCanvas(engine::RectTransform* rect) {
    if (!rect) return {};
    // Objects made this frame have no layout yet.
    engine::Canvas::forceUpdateCanvases();
    engine::Canvas* canvas = engine::Canvas::nearest(rect);
    if (!canvas) return {};
    // The nearest canvas may be nested, while the result is promised in the root's coordinates.
    engine::Canvas* root = canvas->rootCanvas();
    engine::RectTransform* rootRect = root->rectTransform();
    if (!rootRect) return {};

    engine::Vec3 world = rect->worldCenter();
    // A root canvas that is not an overlay but has no camera ends up with null too, and takes the
    // overlay path below.
    engine::Camera* cam =
        root->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera();
    if (!cam) {
        // Overlay: world x, y are screen pixels.
        engine::Vec3 local = rootRect->inverseTransformPoint({world.x, world.y, rootRect->position().z});
        return {local.x, local.y};
    }
    engine::Vec3 screen = cam->worldToScreenPoint(world);
    // Back from the screen onto the canvas plane along the camera's ray.
    engine::Ray ray = cam->screenPointToRay(screen);
    engine::Vec3 normal = rootRect->forward();
    float denom = engine::Vec3::dot(ray.direction, normal);
    engine::Vec3 onPlane = world;
    // A ray almost parallel to the canvas never meets it usefully and would divide by nearly zero,
    // so the untouched world centre is used. Otherwise t is the distance along the ray: from z 0
    // straight towards a plane at z 10, denom is 1 and t is 10.
    if (std::fabs(denom) > 1e-6f) {
        float t = engine::Vec3::dot(rootRect->position() - ray.origin, normal) / denom;
        onPlane = ray.getPoint(t);
    }
    engine::Vec3 local = rootRect->inverseTransformPoint(onPlane);
    return {local.x, local.y};
}

void setCollidersEnabled(engine::GameObject* obj, bool on) {
    if (!obj) return;
    for (engine::Collider2D* c : obj->getComponents<engine::Collider2D>())
        c->setEnabled(on);
}

void playAnimation(engine::GameObject* figure, const char* state) {
    if (!figure) return;
    if (auto* anim = figure->getComponentInChildren<engine::Animator>(true)) anim->play(state);
}

void playClick() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayClick();
}

void destroyChildren(engine::Transform* parent) {
    if (!parent) return;
    // Works on a copy of the list, so destroying a child cannot upset the loop.
    std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* c : children)
        engine::destroy(c->gameObject());
}

// Returns nullptr without a template or when the copy fails. A tile lacking a RewardItem is still
// returned, but carries no amount.
engine::GameObject* makeRewardTile(const engine::Prefab& pref, engine::Transform* parent,
                                   const std::string& name, int amount) {
    if (!pref) {
        engine::Log::warning("No reward tile template for " + name);
        return nullptr;
    }
    engine::GameObject* tile = engine::instantiate(pref, parent);
    if (!tile) return nullptr;
    tile->setName(name);
    tile->transform()->setLocalPosition({0, 0, 0});
    if (auto* item = tile->getComponent<RewardItem>()) item->amount = amount;
    return tile;
}

void unlockButton(const std::vector<engine::Ref<engine::GameObject>>& pair) {
    if (pair.size() > 0) setActive(pair[0].get(), true);
    if (pair.size() > 1) setActive(pair[1].get(), false);
}

bool guideMenuButton(DialogueSystem& player, MainManager& hub,
                     const std::vector<engine::Ref<engine::GameObject>>& pair) {
    if (!hub.UImenu || pair.empty() || !pair[0]) return false;
    // The guide's parent is the menu root, not the button, so the button's centre has to be
    // converted to canvas coordinates; guideConfirm parents its guide to the button and can use
    // (0, 0).
    player.nowGuideObj =
        player.ShowClickGuide(hub.UImenu->transform(), player.GetCenterInCanvas(rectOf(pair[0].get())));
    return true;
}

void guideConfirm(engine::GameObject* popup, const char* path) {
    // The step is read from the save, not from the hub, so a new step counts here only once it is
    // stored.
    if (!popup || !popup->activeInHierarchy() || fetchInt("StoryProgress", 0) >= 19) return;
    DialogueSystem* player = DialogueSystem::instance();
    engine::Transform* button = *path ? popup->transform()->find(path) : popup->transform();
    if (!player || !button || !button->gameObject()->activeInHierarchy()) return;
    // A popup may be shown again while its guide is still there; the child's name is what prevents
    // a second one.
    for (engine::Transform* c : button->children())
        if (c->gameObject()->name() == "ClickGuide") return;  // guided already
    if (engine::GameObject* guide = player->ShowClickGuide(button, {0, 0}))
        if (auto* frame = guide->getComponent<GuideFrame>()) frame->dropWhenHidden = true;
}

// Returns the address of the hub's field, so a caller can replace the figure as well as read it.
// Any member outside 0 to 3 gives nullptr, which must be checked.
engine::Ref<engine::GameObject>* figureField(MainManager& hub, int member) {
    switch (member) {
        case 0:
            return &hub.Zoda;
        case 1:
            return &hub.Diduzod;
        case 2:
            return &hub.Duviz;
        case 3:
            return &hub.Zeroze;
        default:
            return nullptr;
    }
}

}  // namespace story
