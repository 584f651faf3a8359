// What the stealth figures share: the facing arrow, the label size and the small sums on floor
// vectors that their piece tables use (colour sums come from the palette).
#pragma once

#include "game/main/draw_kit.h"
#include "game/main/model.h"
#include "game/main/palette.h"

namespace Tessivar::Game::Stealth::FigureParts {

inline constexpr int LABEL_SIZE = 26;
// How far ahead of a figure its facing arrow lies, in cells (times a thief's scale).
inline constexpr float ARROW_AHEAD = 1.15f;

inline Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
// The side vector to the right of a facing.
inline Vec2 RightOf(Vec2 f) { return {f.y, -f.x}; }

// The facing arrow ahead of a figure at p facing f (yaw in degrees), at scale k: the outline
// under the fill.
inline void DrawFacingArrow(DrawKit& kit, Vec2 p, Vec2 f, float k, float yaw, Color outline, Color fill) {
  const Piece pieces[] = {
      {.shape = Shape::Triangle,
       .at = p + ARROW_AHEAD * k * f,
       .size = {0.66f * k, 0.54f * k},
       .col = outline,
       .order = 4,
       .turn = yaw,
       .facing = true},
      {.shape = Shape::Triangle,
       .at = p + ARROW_AHEAD * k * f,
       .size = {0.52f * k, 0.42f * k},
       .col = fill,
       .order = 6,
       .turn = yaw,
       .facing = true},
  };
  DrawModel(kit, pieces);
}

}  // namespace Tessivar::Game::Stealth::FigureParts
