// Vectors, colours and rectangles shared by the runtime and the game.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tessivar::Runtime {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colours are (r, g, b, a) from 0 to 1, used as they stand (no sRGB conversion).
using Color = glm::vec4;

// An axis-aligned rectangle: (x, y) is its lower-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Tessivar::Runtime
