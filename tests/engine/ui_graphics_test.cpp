// What the renderer reads from graphics: letterboxed pictures, the colour
// through renderer alpha and groups, and a text's material properties.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"

using namespace engine;
using ui_fixture::UiTest;

namespace {

class GraphicsTest : public UiTest {};

TEST_F(GraphicsTest, PreservedAspectLetterboxesThePicture) {
    GameObject* c = makeCanvas();
    // The rectangles below are local to this box and measured from its centre: x, y, width,
    // height, so the full box starts at (-100, -50).
    auto* img = box("Thumb", c, {200, 100})->getComponent<Image>();
    img->setSprite(Sprite::make("wide", 4, 1));
    EXPECT_EQ(img->drawRect(), Rect(-100, -50, 200, 100));  // stretched
    img->setPreserveAspect(true);
    // A 4:1 picture in 200 x 100 is limited by the width: 200 / 4 = 50 high, centred at -25 to 25.
    EXPECT_EQ(img->drawRect(), Rect(-100, -25, 200, 50));
    img->setSprite(Sprite::make("tall", 1, 2));
    // A 1:2 picture is limited by the height instead: 100 high, so 50 wide.
    EXPECT_EQ(img->drawRect(), Rect(-25, -50, 50, 100));
    img->setSprite(nullptr);
    EXPECT_FALSE(img->hasSprite());
    // Without a sprite there is no shape to keep, and the full box is drawn although the aspect
    // setting is still on.
    EXPECT_EQ(img->drawRect(), Rect(-100, -50, 200, 100));
}

TEST_F(GraphicsTest, DrawnColourMultipliesColourRendererAlphaAndGroups) {
    GameObject* c = makeCanvas();
    GameObject* entry = box("Entry", c);
    auto* img = entry->getComponent<Image>();
    img->setColor({1, 0.5f, 1, 0.5f});
    img->setRendererAlpha(0.5f);
    entry->addComponent<CanvasGroup>()->setAlpha(0.8f);
    Color k = img->effectiveColor();
    // Renderer alpha and group alpha touch only the alpha channel, so green stays as set. The
    // alpha comes to 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(k.g, 0.5f);
    EXPECT_FLOAT_EQ(k.a, 0.5f * 0.5f * 0.8f);
    // The colour's own alpha and the renderer's are separate settings.
    EXPECT_FLOAT_EQ(img->color().a, 0.5f);
    EXPECT_FLOAT_EQ(img->rendererAlpha(), 0.5f);

    // Screen corners and drawing order as of the last layout.
    Canvas::forceUpdateCanvases();
    Vec2 sc[4];
    ASSERT_TRUE(img->screenCorners(sc));
    // Corner 0 is the lower left and corner 2 the upper right: a 100 x 100 box around (360, 640).
    EXPECT_EQ(sc[0], Vec2(310, 590));
    EXPECT_EQ(sc[2], Vec2(410, 690));
    // Only the box is listed; the canvas object has no graphic of its own.
    ASSERT_EQ(c->getComponent<Canvas>()->drawList().size(), 1u);
    img->setCulled(true);
    // The list is rebuilt by the canvas update, so a culled graphic leaves it here and not when
    // the flag is set.
    Canvas::forceUpdateCanvases();
    EXPECT_TRUE(c->getComponent<Canvas>()->drawList().empty());
}

TEST_F(GraphicsTest, TextMaterialPropertiesAreSetAndGivenBack) {
    GameObject* c = makeCanvas();
    auto* t = GameObject::create<RectTransform>("Title", c->transform())->addComponent<Text>();
    t->setText("마을\n…");
    // A property that was never set reads as 0. hasFloat tells such a property from one that was
    // set to 0.
    EXPECT_EQ(t->material().getFloat("_OutlineWidth"), 0);
    // material() hands out a copy, so changes to m reach the text only through setMaterial.
    Material m = t->material();
    m.setFloat("_OutlineWidth", 0.3f);
    m.setColor("_OutlineColor", Color::black());
    m.setFloat("_FaceDilate", -0.2f);
    EXPECT_EQ(t->material().getFloat("_OutlineWidth"), 0);  // a copy until given back
    t->setMaterial(m);
    EXPECT_FLOAT_EQ(t->material().getFloat("_OutlineWidth"), 0.3f);
    EXPECT_EQ(t->material().getColor("_OutlineColor"), Color::black());
    EXPECT_TRUE(t->material().hasFloat("_FaceDilate"));
    // Giving the material back adds just the properties that were set on it.
    EXPECT_FALSE(t->material().hasFloat("_OutlineSoftness"));
}

}  // namespace
