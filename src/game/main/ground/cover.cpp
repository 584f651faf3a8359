// The cover obstacles on the board: which variant and accent a cell gets, the drop shadow and the
// flat body under the theme's markings; the theme's objects themselves are in obstacles.cpp.
#include "game/kit/themes.h"
#include "game/main/board_camera.h"
#include "game/main/ground/ground_layers.h"
#include "game/main/ground/ground_paint.h"
#include "game/main/ground/marks.h"
#include "game/main/ground/obstacles.h"

namespace Tessivar::Game {
namespace {

using namespace Ground;

// The drop shadow follows the variant's outline, in both views.
void DrawObstacleShadow(DrawKit& kit, Vec3 p, int variant) {
  // The small shift right and down lets a sliver of shadow show past the body; order 3 keeps it
  // under the body's lowest layers at 4.
  const Vec3 at = p + P(0.03f, -0.05f);
  constexpr Color SHADOW{0, 0, 0, 0.2f};
  if (variant == 0) kit.Draw(kit.rrSprite, at, 0.89f, 0.85f, SHADOW, 3);
  if (variant == 1) kit.Draw(kit.circSprite, at, 0.89f, 0.85f, SHADOW, 3);
  if (variant == 2) kit.Draw(kit.rrSprite, at, 0.64f, 0.93f, SHADOW, 3);
}

}  // namespace

// Both factors leave remainder 1 modulo 3, so this equals (r + c) % 3: cells next to each other in
// a row or column always differ, and diagonals repeat. Cell (2, 1) gives 27 % 3 = 0. A negative
// coordinate could yield a negative variant, which matches no layer or shadow.
int ObstacleVariant(int c, int r) { return (13 * r + 7 * c) % 3; }

Color ObstacleAccent(const ThemeDef& T, int c, int r) {
  // Also keeps the modulo below from dividing by zero.
  if (T.art.empty()) return WHITE;
  // With five accents, cell (2, 3) gives 10 + 3 * 9 = 37, so index 2.
  return T.art[static_cast<std::size_t>((5 * c + r * (c + 7)) % static_cast<int>(T.art.size()))];
}

void Ground::DrawObstacleBody(DrawKit& kit, const ThemeDef& T, Vec3 p, int variant, Color accent, bool edge) {
  const Color top = Light(T.boxTop, 0.16f), knob = Lerp(accent, top, 0.45f), base = Dark(T.box, 0.42f);
  struct Layer {
    int variant;
    // A member pointer, so the table can name a sprite without a kit; the draw loop resolves it.
    SpriteId DrawKit::*sprite;
    Vec2 at, size;
    Color color;
    int order;
  };
  // Offsets are from the cell centre. In variant 0 the base reaches down to -0.48 and the box
  // stops at -0.33, leaving a dark strip below it.
  const Layer layers[] = {
      {0, BOXSHADE, {0, -0.36f}, {0.92f, 0.24f}, base, 4},
      {0, BOXSHADE, {0, 0.07f}, {0.92f, 0.8f}, T.box, 4},
      {0, SQ, {0, 0.46f}, {0.92f, 0.05f}, Light(top, 0.25f), 5},  // the top edge strip
      {0, BOXSHADE, {0, 0.16f}, {0.78f, 0.44f}, top, 5},
      {0, BALL, {0, 0.16f}, {0.19f, 0.19f}, knob, 6},
      {1, BALL, {0, -0.13f}, {0.84f, 0.74f}, base, 4},
      {1, BALL, {0, 0.09f}, {0.86f, 0.8f}, T.box, 4},
      {1, BALL, {0, 0.12f}, {0.62f, 0.56f}, top, 5},
      {1, BALL, {0, 0.12f}, {0.26f, 0.24f}, knob, 6},
      {1, CIRC, {-0.07f, 0.19f}, {0.09f, 0.07f}, {1, 1, 1, 0.55f}, 7},
      {2, BOXSHADE, {0, -0.4f}, {0.66f, 0.22f}, base, 4},
      {2, BOXSHADE, {0, 0.06f}, {0.66f, 0.9f}, T.box, 4},
      {2, SQ, {-0.3f, 0.06f}, {0.06f, 0.9f}, Dark(T.box, 0.24f), 5},
      {2, BOXSHADE, {0, 0.24f}, {0.54f, 0.44f}, top, 5},
      {2, BALL, {0, 0.24f}, {0.16f, 0.16f}, knob, 6},
  };
  for (const Layer& l : layers) {
    // The variant test matters: variant 2 also uses SQ, for its left side, and keeps it whatever
    // `edge` says.
    if (l.variant != variant || (!edge && l.sprite == SQ && variant == 0)) continue;
    kit.Draw(kit.*l.sprite, p + Vec3(l.at, 0), l.size.x, l.size.y, l.color, l.order);
  }
  // Starts just below the top panel, whose lower edge is at 0.02.
  if (variant == 2) kit.DrawLine(p + P(0, -0.02f), p + P(0, -0.32f), {0, 0, 0, 0.35f}, 0.04f, 6);
}

void Ground::DrawObstacles(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::Cell& cell : v.S.WALLS) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    // Variant and accent depend on the cell alone, so an obstacle looks the same every frame with
    // nothing stored.
    const int variant = ObstacleVariant(cell.c, cell.r);
    const Color accent = ObstacleAccent(v.T, cell.c, cell.r);
    DrawObstacleShadow(kit, p, variant);
    if (v.use3D) {
      Obstacle3(kit, v.S.themeId, p, variant, v.T, accent);
    } else {
      DrawObstacleBody(kit, v.T, p, variant, accent, true);
      DrawObstacleDetail(kit, v.S.themeId, p, variant, accent);
    }
  }
}

}  // namespace Tessivar::Game
