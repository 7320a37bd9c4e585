#pragma once
// A stand-in's own screen: a screen-space canvas above the game's (sort order 1000) with a
// full-screen backdrop that takes every pointer, and helpers to place boxes, texts and
// buttons on it in a 1080 x 1920 reference space. Positions are from the centre.

#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace services::overlay {

// Makes the canvas and its backdrop on `object`.
engine::Image& makeScreen(engine::GameObject& object, engine::Color backdrop);

engine::Image& box(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                   engine::Color color);
engine::Text& text(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                   const std::string& content, float fontSize, engine::Color color,
                   engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A coloured box with a centred label that raises onClick when tapped.
engine::Button& button(engine::GameObject& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& label, engine::Color color, float fontSize = 44);

}  // namespace services::overlay
