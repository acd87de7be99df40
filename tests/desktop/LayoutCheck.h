#pragma once
// What a player sees of the interface's texts, measured with the game's own
// font: each visible text's drawn block on the screen, and the faults a
// layout must not have (a text leaving the screen, two texts of one panel
// drawn over each other, a text against the frame of its panel, a guide's
// pointer over a text or away from its target). Scene tests open a screen,
// then ask for the faults.
#include <string>
#include <vector>

#include "desktop/FontLibrary.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {
class Text;
}

namespace desktop {

struct TextBlock {
    std::string path;   // the text's object, "CanvasHUD/DispatchPanel/Window/txtTitle"
    std::string panel;  // its canvas and the canvas's child it sits under, "CanvasHUD/DispatchPanel"
    std::string text;
    engine::Rect box;  // the drawn letters' block in screen pixels, origin bottom left
    const engine::Text* source = nullptr;
};

// Every text the player can see now on the screen-space canvases: active,
// enabled, not culled, with some alpha and some letters.
// With worldCanvases, also the labels of world-space canvases (over buildings).
std::vector<TextBlock> visibleTexts(engine::Engine& e, FontLibrary& fonts, bool worldCanvases = false);

// One line per fault, naming the texts; empty when the layout is sound.
// `slack` pixels of touching are allowed (the font's line gaps).
std::vector<std::string> layoutProblems(engine::Engine& e, FontLibrary& fonts, float slack = 3);

// Texts closer than `margin` pixels to the inner frame of the kit panel they
// are drawn on (or running over it).
std::vector<std::string> marginProblems(engine::Engine& e, FontLibrary& fonts, float margin = 7);

// The story's guides shown now: a pointer over a text of the screen, a
// pointer more than `reach` pixels from its target or over the target's
// centre, a pointer leaving the screen, and more than one pointer shown.
std::vector<std::string> guideProblems(engine::Engine& e, FontLibrary& fonts, float reach = 40,
                                       float slack = 3);

}  // namespace desktop
