#pragma once
// What a player sees of the interface's texts, measured with the game's own
// font: each visible text's drawn block on the screen, and the faults a
// layout must not have (a text leaving the screen, two texts of one panel
// drawn over each other). Scene tests open a screen, then ask for the faults.
#include <string>
#include <vector>

#include "desktop/FontLibrary.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace desktop {

struct TextBlock {
    std::string path;   // the text's object, "CanvasHUD/DispatchPanel/Window/txtTitle"
    std::string panel;  // its canvas and the canvas's child it sits under, "CanvasHUD/DispatchPanel"
    std::string text;
    engine::Rect box;  // the drawn letters' block in screen pixels, origin bottom left
};

// Every text the player can see now on the screen-space canvases: active,
// enabled, not culled, with some alpha and some letters.
std::vector<TextBlock> visibleTexts(engine::Engine& e, FontLibrary& fonts);

// One line per fault, naming the texts; empty when the layout is sound.
// `slack` pixels of touching are allowed (the font's line gaps).
std::vector<std::string> layoutProblems(engine::Engine& e, FontLibrary& fonts, float slack = 3);

}  // namespace desktop
