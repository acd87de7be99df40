#pragma once
// The pieces every village builder makes the same way: a sprite object, a
// tap target's collider, a text standing in the world, and the party's figure
// templates. World units; figures stand with their feet on their position.
#include <string>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace scenes {

inline constexpr engine::Color kWorldText{0.15f, 0.12f, 0.10f, 1};

// The sprite of that name, made as a labelled shape when no picture has it yet.
engine::Sprite* picture(const std::string& name, float w, float h, engine::Color color,
                        engine::Vec2 pivot = {0.5f, 0.5f});

// A world object showing a sprite, at a local position under parent.
engine::GameObject* spriteObj(engine::Transform* parent, const std::string& name, engine::Sprite* sprite,
                              engine::Vec3 local, int order);
// The same with the sprite made by picture(label or name, size, colour).
engine::GameObject* spriteObj(engine::Transform* parent, const std::string& name, engine::Vec2 size,
                              engine::Color color, engine::Vec3 local, int order,
                              const std::string& label = {});

void addCollider(engine::GameObject* go, engine::Vec2 size, engine::Vec2 offset = {});

// The village's landscape from x west to east, back to front: sky bands, far
// hills, the meadow behind the street, the street (`streetDepth` deep below
// `ground`, where the buildings stand) and the grass in front; drawn in tiles
// a screen wide so they stay crisp. Sorting orders from `order` - 4 to `order`.
void landscape(engine::Transform* world, float ground, float streetDepth, float west, float east,
               int order = -10);

// Something standing with its foot at y, drawn from the picture `label`.
engine::GameObject* prop(engine::Transform* world, int order, const char* name, const char* label,
                         engine::Vec2 size, engine::Color color, float x, float y, float z = 0.5f);

// A text standing in the village: a small world-space canvas (100 canvas units a world unit).
engine::Text* worldText(engine::Transform* parent, const std::string& name, const std::string& value,
                        engine::Vec3 local, engine::Vec2 size, int fontSize = 30,
                        engine::Color color = kWorldText);

// A world text on a plate of its own size, so it reads over any picture
// behind it; placed beside what it labels, never over it.
engine::Text* worldLabel(engine::Transform* parent, const std::string& name, const std::string& value,
                         engine::Vec3 local, engine::Vec2 size, int fontSize = 36,
                         engine::Color color = kWorldText);

// The colour of roster member `position` (figures and portraits share it).
engine::Color figureColor(size_t position);

// Roster member `position`'s figure, named `name`, with the "idleLeft" and
// "idleRight" looks; one picture library serves every copy.
engine::Prefab figurePrefab(size_t position, const std::string& name, int order);

}  // namespace scenes
