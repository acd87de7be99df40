/*
 * Builds the scenes' shared widgets out of UiNode calls and named sprites. Pictures are looked up
 * by name first, and a plain shape is made when none is found, so a scene can be built without its
 * art. The button helpers stack up: soundSwitchButton() starts from captionButton(), which takes
 * its picture from kitButton() and its caption from title(). Two sets of tables hold the rest: the
 * picture shapes, and the resource keys that moneyIcon() and resourceName() both read.
 */
#include "scenes/SceneKit.h"

#include <cmath>
#include <utility>

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "foundation/SoundManager.h"
#include "foundation/SoundSwitchView.h"

namespace scenes {

engine::Text* label(const UiNode& parent, const std::string& name, const std::string& value,
                    engine::Vec2 size, engine::Vec2 pos, int fontSize, engine::Color color,
                    engine::Vec2 anchor) {
    return UiNode::make(parent, name).at(size, pos, anchor).text(value, fontSize, color).get<engine::Text>();
}

engine::Text* title(const UiNode& parent, const std::string& name, const std::string& value,
                    engine::Vec2 size, engine::Vec2 pos, int fontSize, engine::Color color,
                    engine::Vec2 anchor) {
    engine::Text* t = label(parent, name, value, size, pos, fontSize, color, anchor);
    t->setBold(true);
    return t;
}

namespace {

// The shapes (width to height) the kit's pictures are drawn in; the sprite
// script draws the same list ("Kit panel 1.4", "Kit button 2.8", ...).
constexpr float kPanelAspects[] = {0.25f, 0.35f, 0.5f, 0.7f, 1, 1.4f, 2, 2.8f, 4, 5.6f, 8, 11, 16};
constexpr float kButtonAspects[] = {1, 1.4f, 2, 2.8f, 4, 5.6f, 8};

// Picks the listed shape nearest to the box's by ratio, not by difference, so too wide and too
// narrow count alike. A button of 340 by 100 has aspect 3.4, midway between 2.8 and 4, yet 4 wins:
// 4 / 3.4 is 1.18 while 3.4 / 2.8 is 1.21.
template <size_t N>
engine::Sprite* kitPicture(const char* kind, const float (&aspects)[N], engine::Vec2 size, float height) {
    // A box without height counts as square, which avoids dividing by zero.
    float aspect = size.y > 0 ? size.x / size.y : 1;
    float best = aspects[0];
    for (float a : aspects)
        if (std::fabs(std::log(a / aspect)) < std::fabs(std::log(best / aspect))) best = a;
    char name[48];
    // %g drops trailing zeros, so 2 is written "2" and 1.4 "1.4"; the result must match the sprite
    // names exactly.
    std::snprintf(name, sizeof name, "%s %g", kind, static_cast<double>(best));
    if (engine::Sprite* s = engine::Sprite::find(name)) return s;
    return engine::Sprite::make(name, height * best, height, engine::Color::white());
}

}  // namespace

engine::Sprite* panelPicture(engine::Vec2 size) {
    return kitPicture("Kit panel", kPanelAspects, size, 2.0f);
}

engine::Sprite* buttonPicture(engine::Vec2 size) {
    return kitPicture("Kit button", kButtonAspects, size, 0.8f);
}

UiNode& kitPanel(UiNode& node, engine::Color color, engine::Vec2 size) {
    return node.image(color, panelPicture(size));
}

UiNode& kitButton(UiNode& node, engine::Color color, engine::Vec2 size) {
    return node.image(color, buttonPicture(size));
}

UiNode lockBadge(const UiNode& parent, float size) {
    engine::Sprite* s = engine::Sprite::find("Kit lock");
    if (!s) s = engine::Sprite::make("Kit lock", 0.6f, 0.6f, palette::kLocked);
    // Anchor and pivot are both the top-right corner, so the positive offset pushes the badge out
    // past it by 15% of its size: 6 units for a size of 40.
    UiNode badge = UiNode::make(parent, "LockBadge").at({size, size}, {size * 0.15f, size * 0.15f}, {1, 1});
    badge.decor(engine::Color::white()).get<engine::Image>()->setSprite(s);
    return badge;
}

// For a size of 200 by 100 the caption's box is 192 by 86, raised by 5.
UiNode captionButton(const UiNode& parent, const std::string& name, const std::string& caption,
                     engine::Vec2 size, engine::Vec2 pos, engine::Color color, engine::Vec2 anchor,
                     engine::Text** captionOut) {
    UiNode b = UiNode::make(parent, name).at(size, pos, anchor).button();
    kitButton(b, color, size);
    // The pill's face sits a little above its bevel: the caption with it.
    engine::Text* t =
        title(b, "Text", caption, {size.x - 8, size.y * 0.86f}, {0, size.y * 0.05f}, 26, palette::kText);
    if (captionOut) *captionOut = t;
    return b;
}

// The box is a child of the dim layer, so showing or hiding root is enough for both.
Popup popup(const UiNode& parent, const std::string& name, engine::Vec2 boxSize) {
    UiNode root = UiNode::make(parent, name).stretch().image(palette::kDim);
    UiNode box = UiNode::make(root, "Box").at(boxSize);
    kitPanel(box, palette::kPanel, boxSize);
    root.hidden();
    return {root, box};
}

namespace {

// Each resource under the names the game gives it (wallet letters, reward and
// cost names; power stones go by "ManaStone" in the hub), with its picture and
// the one name a player sees.
struct Resource {
    const char* key;
    const char* picture;
    const char* shown;
};
constexpr Resource kResources[] = {{"M", "Magic stone", "Magic Stone"},
                                   {"MagicStone", "Magic stone", "Magic Stone"},
                                   {"C", "Coin", "Coin"},
                                   {"Coin", "Coin", "Coin"},
                                   {"J", "Jewel", "Jewel"},
                                   {"Jewel", "Jewel", "Jewel"},
                                   {"W", "Wood", "Wood"},
                                   {"Wood", "Wood", "Wood"},
                                   {"ManaStone", "Power stone", "Power Stone"},
                                   {"PowerStone", "Power stone", "Power Stone"},
                                   {"Reputation", "Reputation", "Reputation"}};

// Returns a pointer into the constant table, or null for an unknown key, which both callers
// replace with the key itself. Upper and lower case must match.
const Resource* resourceOf(const std::string& key) {
    for (const Resource& r : kResources)
        if (key == r.key) return &r;
    return nullptr;
}

}  // namespace

UiNode moneyIcon(const UiNode& parent, const std::string& letter, engine::Color color, engine::Vec2 size,
                 engine::Vec2 pos) {
    const Resource* r = resourceOf(letter);
    std::string name = r ? r->picture : letter;
    engine::Sprite* s = engine::Sprite::find(name);
    // The colour goes only into a shape made here; the image itself stays white, so a drawn
    // picture is not tinted.
    if (!s) s = engine::Sprite::make(name, 1, 1, color);
    UiNode icon = UiNode::make(parent, "Icon").at(size, pos).decor(engine::Color::white());
    icon.get<engine::Image>()->setSprite(s);
    return icon;
}

std::string resourceName(const std::string& resource) {
    const Resource* r = resourceOf(resource);
    return r ? r->shown : resource;
}

UiNode soundSwitchButton(const UiNode& parent, const std::string& name, const std::string& caption,
                         bool music, engine::Vec2 size, engine::Vec2 pos, engine::Vec2 anchor) {
    engine::Text* text = nullptr;
    UiNode b = captionButton(parent, name, caption, size, pos, palette::kButtonAlt, anchor, &text);
    // The icon takes the left part of the picture, about as wide as the button is high.
    auto* rt = text->rectTransform();
    // Replaces the box captionButton() gave. For 300 by 100 the text is 220 wide and shifted 40
    // right, so it runs from 80 to the right edge at 300.
    rt->setSizeDelta({size.x - size.y * 0.8f, size.y});
    rt->setAnchoredPosition({size.y * 0.4f, 0});
    auto* view = b.go()->addComponent<SoundSwitchView>();
    view->music = music;
    // The image is there already because kitButton() added it; it and the music flag are set
    // before refresh() is called.
    view->image = b.get<engine::Image>();
    view->refresh();
    return b;
}

}  // namespace scenes
