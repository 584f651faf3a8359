// The floor under the room: the checker, its theme's marks, rugs, light pools, glows, specks, the
// theme's floor extras, the border lines and the grid.
#include <cmath>
#include <string_view>

#include "game/kit/themes.h"
#include "game/main/board_camera.h"
#include "game/main/ground/ground_layers.h"
#include "game/main/ground/ground_paint.h"

namespace Tessivar::Game::Ground {
namespace {

// Draws one small mark in a colour 30% of the way from floorB to the box top, so it stays close to
// the floor. Themes not named in the chain get the plain dash at the end.
void DrawFloorMark(const GroundView& v, Vec3 p) {
  DrawKit& kit = v.kit;
  const Color mark = WithAlpha(Lerp(v.T.floorB, v.T.boxTop, 0.3f), 0.55f);
  // As a string_view, the tests below compare characters and not addresses.
  const std::string_view id = v.T.id;
  if (id == "museum" || id == "ruins") {
    kit.DrawLine(p + P(-0.28f, -0.22f), p + P(0.28f, 0.3f), mark, 0.03f, 1);
  } else if (id == "vault") {
    kit.Draw(kit.circSprite, p + P(0.15f, -0.1f), 0.08f, 0.08f, mark, 1);
  } else if (id == "tech" || id == "fab") {
    kit.Draw(kit.circSprite, p + P(-0.2f, 0.2f), 0.05f, 0.05f, mark, 1);
    kit.Draw(kit.circSprite, p + P(-0.2f, 0.05f), 0.05f, 0.05f, mark, 1);
  } else if (id == "warehouse") {
    kit.Draw(kit.sqSprite, p + P(0, -0.44f), 0.7f, 0.05f, {0.85f, 0.7f, 0.2f, 0.25f}, 1);
  } else {
    kit.DrawLine(p + P(-0.3f, 0.1f), p + P(0.3f, 0.1f), mark, 0.025f, 1);
  }
}

void DrawVaultRings(DrawKit& kit) {
  kit.Draw(kit.ringSprite, P(0, 0), 2.7f, 2.7f, WithAlpha(GOLD, 0.1f), 2);
  kit.Draw(kit.ringSprite, P(0, 0), 1.7f, 1.7f, WithAlpha(GOLD, 0.07f), 2);
  for (int k = 0; k < 8; ++k) {
    // The angle is kept in degrees for the sprite's rotation and in radians for its position. At k
    // = 2 the tick sits at (0, 1.35) turned by 90 degrees, so its long side points away from the
    // centre.
    const float a = F(k) * 45;
    const float rad = glm::radians(a);
    kit.Draw(kit.sqSprite, P(1.35f * std::cos(rad), 1.35f * std::sin(rad)), 0.16f, 0.05f,
             WithAlpha(GOLD, 0.1f), 2, a);
  }
}

void DrawWarehouseLanes(DrawKit& kit) {
  for (int k = 0; k < 6; ++k) {
    // Six dashes run from x = -3.1 to x = 3.15 in each of the two lanes.
    const float x = 1.25f * F(k) - 3.1f;
    for (float y : {1.05f, -2.0f})
      kit.Draw(kit.sqSprite, P(x, y), 0.6f, 0.06f, {0.95f, 0.8f, 0.2f, 0.13f}, 2);
  }
}

void DrawTechTrench(DrawKit& kit) {
  kit.Draw(kit.sqSprite, P(0, -2.55f), 7.8f, 0.34f, {0, 0, 0, 0.18f}, 2);
  kit.DrawLine(P(-3.8f, -2.55f), P(3.8f, -2.55f), {0.13f, 0.77f, 0.58f, 0.15f}, 0.05f, 2);
}

void DrawSummitCarpet(DrawKit& kit) {
  kit.Draw(kit.rrSprite, P(0, 0), 7.6f, 1, {0.55f, 0.12f, 0.16f, 0.3f}, 2);
  for (float y : {0.5f, -0.5f}) kit.DrawLine(P(-3.7f, y), P(3.7f, y), {1, 0.82f, 0.24f, 0.18f}, 0.035f, 2);
}

}  // namespace

// The one colour rule for both checker painters below, so they agree on which squares are light;
// row 0, column 0 takes floorA.
Color CheckerColour(const ThemeDef& T, int row, int col) {
  return (row + col) % 2 == 0 ? T.floorA : T.floorB;
}

void DrawCheckerSquares(const GroundView& v) {
  for (int j = 0; j < 8; ++j)
    for (int k = 0; k < 8; ++k)
      v.kit.Draw(v.kit.sqSprite, CellPos(F(k), F(j)), 1, 1, CheckerColour(v.T, j, k), 0);
}

void DrawFloor(const GroundView& v) {
  for (int j = 0; j < 8; ++j) {
    for (int k = 0; k < 8; ++k) {
      const Vec3 p = CellPos(F(k), F(j));
      // In 3D the floor quad carries the checker.
      if (!v.use3D) v.kit.Draw(v.kit.sqSprite, p, 1, 1, CheckerColour(v.T, j, k), 0);
      // A fixed pattern from the indices, so the marks do not move between frames. It picks seven
      // of the 64 cells; row 4, column 1 is one, as 68 + 31 = 99 divides by 9.
      if ((17 * j + 31 * k) % 9 == 0) DrawFloorMark(v, p);
    }
  }
}

// The second rug is 0.4 smaller each way, which leaves a rim of 0.2 of the first. Both use order
// 1, and the larger is sent first.
void DrawRugs(const GroundView& v) {
  v.kit.Draw(v.kit.rrSprite, P(0, 0), 4.6f, 2.9f, WithAlpha(Lerp(v.T.floorA, v.T.boxTop, 0.3f), 0.9f), 1);
  v.kit.Draw(v.kit.rrSprite, P(0, 0), 4.2f, 2.5f, Lerp(v.T.floorB, v.T.boxTop, 0.18f), 1);
}

// Kept apart from the side borders because RenderGround puts the props, light pools, glows and
// specks between the two calls.
void DrawTopBottomBorders(const GroundView& v) {
  for (float y : {3.92f, -3.92f})
    v.kit.DrawLine(P(-3.92f, y), P(3.92f, y), WithAlpha(v.T.wall, 0.55f), 0.04f, 2);
}

void DrawSideBorders(const GroundView& v) {
  for (float x : {3.92f, -3.92f})
    v.kit.DrawLine(P(x, 3.92f), P(x, -3.92f), WithAlpha(v.T.wall, 0.55f), 0.04f, 2);
}

void DrawLightPools(const GroundView& v) {
  const Color col = PoolColour(v.T.boxTop, 0.065f);
  struct Pool {
    Vec2 at, size;
  };
  for (const Pool& pool :
       {Pool{{-1.8f, 1.7f}, {2.9f, 2}}, Pool{{1.9f, -0.6f}, {2.6f, 1.8f}}, Pool{{0.4f, 3.1f}, {2.2f, 1.4f}}})
    v.kit.Draw(v.kit.circSprite, Vec3(pool.at, 0), pool.size.x, pool.size.y, col, 2);
}

void DrawEmitterGlow(const GroundView& v) {
  const Core::Cell emit = v.S.EMIT;
  v.kit.Draw(v.kit.circSprite, CellPos(F(emit.c), F(emit.r)), 2, 1.6f, {1, 0.55f, 0.3f, 0.06f}, 2);
}

void DrawDoorGlows(const GroundView& v) {
  if (v.S.assassinMode) return;
  for (const Core::Cell& d : v.S.doors)
    v.kit.Draw(v.kit.circSprite, CellPos(F(d.c), F(d.r)), 2.2f, 1.8f, {0.13f, 0.77f, 0.58f, 0.07f}, 2);
}

void DrawSpecks(const GroundView& v) {
  for (int j = 0; j < 8; ++j) {
    for (int k = 0; k < 8; ++k) {
      const Vec3 p = CellPos(F(k), F(j));
      // s stands in for a random number: it depends on the cell alone, so each speck keeps its
      // place from frame to frame.
      const int s = 97 * j + 53 * k;
      // This holds for the five cells whose row and column add up to 4. Row 0, column 4 has s =
      // 212, and 53 % 5 - 2 and 13 % 5 - 2 both give 1, so its stain shifts by 0.08 each way.
      if (s % 11 == 3) {
        const Vec3 at = p + P(F((s / 4) % 5 - 2) * 0.08f, F((s / 16) % 5 - 2) * 0.08f);
        v.kit.Draw(v.kit.circSprite, at, 0.3f, 0.22f, {0, 0, 0, 0.09f}, 1);
      }
      // Row 1, column 5 passes with s = 362: the fleck shifts by (-0.18, -0.09) and turns by 2 -
      // 20 = -18 degrees. The turn stays within -20 to 19.
      if (s % 17 == 5) {
        const Vec3 at = p + P(F((s / 8) % 5 - 2) * 0.09f, F((s / 32) % 5 - 2) * 0.09f);
        v.kit.Draw(v.kit.sqSprite, at, 0.16f, 0.12f, {1, 1, 1, 0.045f}, 1, F(s % 40 - 20));
      }
    }
  }
}

void DrawFloorExtras(const GroundView& v) {
  const std::string_view id = v.T.id;
  if (id == "vault") DrawVaultRings(v.kit);
  if (id == "warehouse") DrawWarehouseLanes(v.kit);
  if (id == "tech") DrawTechTrench(v.kit);
  if (id == "summit") DrawSummitCarpet(v.kit);
}

void DrawGrid(const GroundView& v) {
  // Nine lines each way, since eight cells have nine edges, the outer ones at -4 and 4.
  for (int k = 0; k <= 8; ++k) {
    const float s = F(k) - 4;
    v.kit.DrawLine(P(s, 4), P(s, -4), {1, 1, 1, 0.04f}, 0.02f, 1);
    v.kit.DrawLine(P(-4, -s), P(4, -s), {1, 1, 1, 0.04f}, 0.02f, 1);
  }
}

}  // namespace Tessivar::Game::Ground
