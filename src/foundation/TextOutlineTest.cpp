/*
 * Finds the text on its own object when none is assigned, then writes the outline settings into
 * its material and hands that to the text.
 */
#include "foundation/TextOutlineTest.h"

#include "engine/GameObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kFaceDilate = -0.2f;
constexpr float kOutlineSoftness = 0.05f;
}  // namespace

void TextOutlineTest::start() {
    if (!outlinedText) outlinedText = gameObject()->getComponent<engine::Text>();
    ApplyOutline();
}

// The fields are read only here, so changing them later needs another call.
void TextOutlineTest::ApplyOutline() {
    engine::Text* text = outlinedText.get();
    if (!text) return;
    engine::Material m = text->material();
    m.setFloat("_OutlineWidth", outlineWidth);
    m.setColor("_OutlineColor", outlineColor);
    m.setFloat("_FaceDilate", kFaceDilate);
    m.setFloat("_OutlineSoftness", kOutlineSoftness);
    text->setMaterial(m);
}
