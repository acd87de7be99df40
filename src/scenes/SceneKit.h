#pragma once
// The pieces every scene builder makes the same way, in one look: a label, a
// title in the bold face, rounded bevelled panels and buttons (the kit's
// pictures, tinted with their colour), and a popup (a dim layer over the
// whole canvas holding a panel).
#include <string>

#include "engine/Math.h"
#include "scenes/Palette.h"
#include "scenes/UiNode.h"

namespace scenes {

engine::Text* label(const UiNode& parent, const std::string& name, const std::string& value,
                    engine::Vec2 size, engine::Vec2 pos, int fontSize,
                    engine::Color color = palette::kPanelText, engine::Vec2 anchor = {0.5f, 0.5f});

// A label in the bold face, for the titles of panels and popups.
engine::Text* title(const UiNode& parent, const std::string& name, const std::string& value,
                    engine::Vec2 size, engine::Vec2 pos, int fontSize,
                    engine::Color color = palette::kPanelText, engine::Vec2 anchor = {0.5f, 0.5f});

// The kit's picture for a box of this size: a rounded board (panels, rows,
// tiles) or a pill (buttons, tabs), drawn in the shape nearest the box's so
// its corners stay round. It is grey and white: the image's colour tints it.
engine::Sprite* panelPicture(engine::Vec2 size);
engine::Sprite* buttonPicture(engine::Vec2 size);
// The node's image in the kit's panel or button look, in `color`.
UiNode& kitPanel(UiNode& node, engine::Color color, engine::Vec2 size);
UiNode& kitButton(UiNode& node, engine::Color color, engine::Vec2 size);

// A lock badge in the top-right corner of a locked button, taps passing through.
UiNode lockBadge(const UiNode& parent, float size);

// Anchor and pivot at `anchor` of the parent; the caption's text is given back
// through captionOut when asked.
UiNode captionButton(const UiNode& parent, const std::string& name, const std::string& caption,
                     engine::Vec2 size, engine::Vec2 pos, engine::Color color,
                     engine::Vec2 anchor = {0.5f, 0.5f}, engine::Text** captionOut = nullptr);

struct Popup {
    UiNode root;
    UiNode box;
};
// Hidden until opened. The layer keeps taps from the HUD behind it and covers
// the whole canvas, so a guide's canvas position is also its position in it.
Popup popup(const UiNode& parent, const std::string& name, engine::Vec2 boxSize);

// A resource's icon: the picture of the resource a wallet letter (M magic
// stones, C coins, J jewels, W wood) or a reward's resource name stands for,
// its colour kept for the plain shape.
UiNode moneyIcon(const UiNode& parent, const std::string& letter, engine::Color color, engine::Vec2 size,
                 engine::Vec2 pos);

// What a player reads for a resource, by its reward name or wallet letter: one
// name on every screen ("Magic Stone", "Power Stone", "Coin"...); an unknown
// name is shown as it is.
std::string resourceName(const std::string& resource);

// The music or effects button, which shows the switch's state with the sound
// player's on and off pictures; its caption sits right of the picture's icon.
UiNode soundSwitchButton(const UiNode& parent, const std::string& name, const std::string& caption,
                         bool music, engine::Vec2 size, engine::Vec2 pos, engine::Vec2 anchor);

}  // namespace scenes
