// What the stealth figures share: the floor shadow, the facing arrow's distance, the label size
// and the small sums on colours and floor vectors that their piece tables use.
#pragma once

#include "game/main/draw_kit.h"

namespace Tessivar::Game::Stealth::FigureParts {

inline constexpr Color SHADOW{0, 0, 0, 0.24f};
inline constexpr int LABEL_SIZE = 26;
// How far ahead of a figure its facing arrow lies, in cells (times a thief's scale).
inline constexpr float ARROW_AHEAD = 1.15f;

// The colour with red, green and blue times k, opaque.
inline Color Scaled(Color c, float k) { return {c.x * k, c.y * k, c.z * k, 1}; }
inline Color Alpha(Color c, float a) { return {c.x, c.y, c.z, a}; }
inline Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
// The side vector to the right of a facing.
inline Vec2 RightOf(Vec2 f) { return {f.y, -f.x}; }

}  // namespace Tessivar::Game::Stealth::FigureParts
