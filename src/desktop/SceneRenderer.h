#pragma once
// Draws a frame into the software surface or the window's renderer: for every active camera by depth,
// its world sprites and world texts in sorting order and the canvases it
// shows; then the overlay canvases by sort order. Each canvas draws its
// images and texts in hierarchy order with canvas-group alpha.
#include <SDL.h>

#include <string>

#include "desktop/FontLibrary.h"
#include "desktop/Painter.h"
#include "desktop/SpriteImages.h"
#include "engine/Engine.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Camera;
class Material;
class Canvas;
class Graphic;
class Sprite;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace desktop {

HAlign horizontalOf(engine::TextAnchor a);
VAlign verticalOf(engine::TextAnchor a);

// The picture's texture quad for a sprite's world corners (bottom left, top
// left, top right, bottom right) already on the surface, flipped as asked.
Quad spriteQuad(const engine::Vec2 corners[4], bool flipX, bool flipY);

class SceneRenderer {
  public:
    SceneRenderer(FontLibrary& fonts, SpriteImages& sprites) : fonts_(fonts), sprites_(sprites) {}
    // `scale`: target pixels per engine screen pixel.
    void render(engine::Engine& engine, SDL_Surface* target, float scale);
    void render(engine::Engine& engine, PaintTarget& target, float scale);

  private:
    // One pass over the scene into painter_.
    void paint();
    engine::Vec2 toSurface(engine::Vec2 screen) const;
    void drawWorld(const engine::Camera& cam);
    void drawSprite(const engine::Camera& cam, const engine::SpriteRenderer& r);
    void drawWorldText(const engine::Camera& cam, const engine::WorldText& t);
    void drawCanvas(const engine::Canvas& canvas);
    void drawGraphic(const engine::Graphic& g);
    // The sprite's picture over the quad; a plain shape when it has none.
    void drawPicture(const Quad& q, const engine::Sprite* sprite, engine::Color tint);
    // Text laid out in a rotated or scaled box given by its surface corners.
    // With a material, its outline is drawn around the text first.
    void drawTextInBox(const std::string& text, float pixelSize, engine::TextAnchor anchor,
                       engine::Color color, const engine::Vec2 corners[4],
                       const engine::Material* material = nullptr, bool bold = false);
    // A text size raised to the smallest size a player can read.
    float readable(float pixelSize) const;

    FontLibrary& fonts_;
    SpriteImages& sprites_;
    PaintTarget* painter_ = nullptr;
    // Set once a pass met a picture not made yet: the rest of that pass only
    // notes the pictures it needs, and the frame is painted again once they are made.
    bool collecting_ = false;
    float scale_ = 1;
    float screenHeight_ = 0;
    // On a software frame the world is drawn on whole pixels: the camera's
    // place rounded to a whole pixel (worldShift_ added to every world point)
    // and each upright sprite's edges rounded, so that a camera moved by
    // whole pixels moves every such sprite by exactly as many.
    bool grid_ = false;
    bool snapWorld_ = false;
    engine::Vec2 worldShift_{};
};

}  // namespace desktop
