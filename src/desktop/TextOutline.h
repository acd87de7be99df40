#pragma once
// A text's outline as its material describes it ("_OutlineWidth" as a share
// of the font size, "_OutlineColor"), drawn as copies of the text's picture
// in the outline colour around the face before the face itself. The face is
// not thinned and the edge not softened: "_FaceDilate" and
// "_OutlineSoftness" are not drawn.
#include <vector>

#include "desktop/RenderLayout.h"
#include "engine/Math.h"
#include "engine/ui/Material.h"

namespace desktop {

// How far the outline reaches beyond the glyphs, in surface pixels; 0 without one.
float outlineRadius(const engine::Material& m, float pixelSize);
// Where the outline copies of a text picture drawn at `face` go (none without an outline).
std::vector<Quad> outlineQuads(const Quad& face, const engine::Material& m, float pixelSize);
// The tint of those copies: the outline colour with the text's own alpha on top.
engine::Color outlineTint(const engine::Material& m, engine::Color faceTint);

}  // namespace desktop
