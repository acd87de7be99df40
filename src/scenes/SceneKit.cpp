/*
 * Builds small UI pieces by chaining UiNode calls; the button's caption goes through label, so all
 * text made here is set up in one place.
 */
#include "scenes/SceneKit.h"

namespace scenes {

engine::Text* label(const UiNode& parent, const std::string& name, const std::string& value,
                    engine::Vec2 size, engine::Vec2 pos, int fontSize, engine::Color color) {
    return UiNode::make(parent, name).at(size, pos).text(value, fontSize, color).get<engine::Text>();
}

UiNode captionButton(const UiNode& parent, const std::string& name, const std::string& caption,
                     engine::Vec2 size, engine::Vec2 pos, engine::Color color, engine::Vec2 anchor,
                     engine::Text** captionOut) {
    UiNode b = UiNode::make(parent, name).at(size, pos, anchor).image(color).button();
    // The caption is as large as the button and centred in it; text() turns off its raycast
    // target, so taps reach the button.
    engine::Text* t = label(b, "Text", caption, size, {0, 0}, 26, palette::kText);
    if (captionOut) *captionOut = t;
    return b;
}

Popup popup(const UiNode& parent, const std::string& name, engine::Vec2 boxSize) {
    UiNode root = UiNode::make(parent, name).stretch().image(palette::kDim);
    UiNode box = UiNode::make(root, "Box").at(boxSize).image(palette::kPanel);
    // Only the root is switched off; the box stays active in itself, so activating the root shows
    // both.
    root.hidden();
    return {root, box};
}

}  // namespace scenes
