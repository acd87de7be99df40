#pragma once
// What the driver and the monkey ask of the live scene: objects by name or
// path (inactive ones too), the screen point at an object's centre, its text,
// the places worth tapping, and the object tree as JSON.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"

namespace desktop {
class FontLibrary;
}

namespace desktop {

// The first active object matching the name or path, else the first inactive one.
engine::GameObject* findAnyObject(engine::Engine& e, std::string_view nameOrPath);
// "Root/Child/Leaf" of an object.
std::string pathOf(const engine::GameObject* go);

// The screen centre of the object's collider (through the main camera) or of
// its rectangle (through its canvas); none, with the reason, when it has neither.
std::optional<engine::Vec2> screenCentreOf(const engine::GameObject* go, std::string& why);
// The rectangle's centre only (UI objects).
std::optional<engine::Vec2> rectCentreOf(const engine::GameObject* go, std::string& why);

// The text shown by the object (a UI or world text on it, else on its first child that has one).
std::optional<std::string> textOf(const engine::GameObject* go);

// Screen points of active interactable buttons and hittable colliders inside the screen.
std::vector<engine::Vec2> tapTargets(engine::Engine& e);

// With the faces given, each text shown gets "missingGlyphs": how many of its
// characters no face can draw.
engine::Json dumpTree(engine::Engine& e, FontLibrary* fonts = nullptr);

}  // namespace desktop
