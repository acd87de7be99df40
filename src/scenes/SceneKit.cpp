#include "scenes/SceneKit.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "foundation/SoundManager.h"
#include "foundation/SoundSwitchView.h"

namespace scenes {

engine::Text* label(const UiNode& parent, const std::string& name, const std::string& value,
                    engine::Vec2 size, engine::Vec2 pos, int fontSize, engine::Color color) {
    return UiNode::make(parent, name).at(size, pos).text(value, fontSize, color).get<engine::Text>();
}

UiNode captionButton(const UiNode& parent, const std::string& name, const std::string& caption,
                     engine::Vec2 size, engine::Vec2 pos, engine::Color color, engine::Vec2 anchor,
                     engine::Text** captionOut) {
    UiNode b = UiNode::make(parent, name).at(size, pos, anchor).image(color).button();
    engine::Text* t = label(b, "Text", caption, size, {0, 0}, 26, palette::kText);
    if (captionOut) *captionOut = t;
    return b;
}

Popup popup(const UiNode& parent, const std::string& name, engine::Vec2 boxSize) {
    UiNode root = UiNode::make(parent, name).stretch().image(palette::kDim);
    UiNode box = UiNode::make(root, "Box").at(boxSize).image(palette::kPanel);
    root.hidden();
    return {root, box};
}

UiNode moneyIcon(const UiNode& parent, const std::string& letter, engine::Color color, engine::Vec2 size,
                 engine::Vec2 pos) {
    // Wallet letters and reward names of each resource, and its picture.
    static const std::pair<const char*, const char*> pictures[] = {{"M", "Magic stone"},
                                                                   {"MagicStone", "Magic stone"},
                                                                   {"C", "Coin"},
                                                                   {"Coin", "Coin"},
                                                                   {"J", "Jewel"},
                                                                   {"Jewel", "Jewel"},
                                                                   {"W", "Wood"},
                                                                   {"Wood", "Wood"},
                                                                   {"ManaStone", "Power stone"},
                                                                   {"PowerStone", "Power stone"},
                                                                   {"Reputation", "Reputation"}};
    std::string name = letter;
    for (const auto& [key, picture] : pictures)
        if (letter == key) name = picture;
    engine::Sprite* s = engine::Sprite::find(name);
    if (!s) s = engine::Sprite::make(name, 1, 1, color);
    UiNode icon = UiNode::make(parent, "Icon").at(size, pos).decor(engine::Color::white());
    icon.get<engine::Image>()->setSprite(s);
    return icon;
}

std::string resourceName(const std::string& resource) {
    // Power stones go by their reward name "ManaStone" in the hub; players see one name.
    static const std::pair<const char*, const char*> names[] = {{"M", "Magic Stone"},
                                                                {"MagicStone", "Magic Stone"},
                                                                {"C", "Coin"},
                                                                {"Coin", "Coin"},
                                                                {"J", "Jewel"},
                                                                {"Jewel", "Jewel"},
                                                                {"W", "Wood"},
                                                                {"Wood", "Wood"},
                                                                {"ManaStone", "Power Stone"},
                                                                {"PowerStone", "Power Stone"},
                                                                {"Reputation", "Reputation"}};
    for (const auto& [key, name] : names)
        if (resource == key) return name;
    return resource;
}

UiNode soundSwitchButton(const UiNode& parent, const std::string& name, const std::string& caption,
                         bool music, engine::Vec2 size, engine::Vec2 pos, engine::Vec2 anchor) {
    engine::Text* text = nullptr;
    UiNode b = captionButton(parent, name, caption, size, pos, palette::kButtonAlt, anchor, &text);
    // The icon takes the left part of the picture, about as wide as the button is high.
    auto* rt = text->rectTransform();
    rt->setSizeDelta({size.x - size.y * 0.8f, size.y});
    rt->setAnchoredPosition({size.y * 0.4f, 0});
    auto* view = b.go()->addComponent<SoundSwitchView>();
    view->music = music;
    view->image = b.get<engine::Image>();
    view->refresh();
    return b;
}

}  // namespace scenes
