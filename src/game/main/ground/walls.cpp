// The four walls round the board: flat bars with shade and highlight in 2D, cubes with a cap in
// 3D, and each theme's decoration along the top wall in 2D.
#include <cmath>
#include <string_view>

#include "game/kit/themes.h"
#include "game/main/ground/ground_layers.h"
#include "game/main/ground/ground_paint.h"

namespace Tessivar::Game {
namespace {

using namespace Ground;

constexpr float DECOR_Y = 4.28f;  // the middle of the top wall band

// Wraps i round the theme's palette, so a short palette repeats: with 4 colours, i = 5 gives entry
// 1. The empty test must come first, because a modulo by a size of zero is undefined. Pass no
// negative i, since the cast would turn it into a huge index.
Color Art(const ThemeDef& T, int i) {
  return T.art.empty() ? WHITE : T.art[static_cast<std::size_t>(i) % T.art.size()];
}

void VaultDecor(DrawKit& kit, const ThemeDef&, float) {
  kit.Draw(kit.circSprite, P(0, DECOR_Y), 0.44f, 0.44f, {0.42f, 0.36f, 0.22f, 1}, 3);
  kit.Draw(kit.ringSprite, P(0, DECOR_Y), 0.36f, 0.36f, GOLD, 4);
  kit.Draw(kit.sqSprite, P(0, DECOR_Y), 0.22f, 0.045f, GOLD, 5);
  kit.Draw(kit.sqSprite, P(0, DECOR_Y), 0.045f, 0.22f, GOLD, 5);
  for (float x : {-2.6f, -1.7f, 2.6f, 3.5f}) kit.Draw(kit.circSprite, P(x, DECOR_Y), 0.1f, 0.1f, GOLD, 4);
}

// Three screens whose glow breathes with the clock.
void LairDecor(DrawKit& kit, const ThemeDef&, float t) {
  for (int i = 0; i < 3; ++i) {
    const float x = 1.8f * F(i) - 1.8f;
    kit.Draw(kit.rrSprite, P(x, DECOR_Y), 0.72f, 0.4f, {0.12f, 0.1f, 0.16f, 1}, 3);
    // Opacity swings between 0.40 and 0.70, and adding i puts each screen one radian ahead of the
    // one before, so they don't pulse together.
    kit.Draw(kit.sqSprite, P(x, DECOR_Y), 0.58f, 0.28f,
             {0.55f, 0.3f, 0.85f, std::sin(2 * t + F(i)) * 0.15f + 0.55f}, 4);
  }
}

// Hazard stripes.
void WarehouseDecor(DrawKit& kit, const ThemeDef&, float) {
  // x runs from -3.5 to 3.5 in steps of 1, which puts one stripe over the centre of each board
  // column.
  for (int i = 0; i < 8; ++i)
    kit.Draw(kit.sqSprite, P(F(i) - 3.5f, DECOR_Y), 0.55f, 0.2f,
             i % 2 == 0 ? Color(0.88f, 0.72f, 0.2f, 1) : Color(0.16f, 0.16f, 0.16f, 1), 3, 18);
}

void RuinsDecor(DrawKit& kit, const ThemeDef&, float) {
  for (int i = 0; i < 5; ++i) {
    const float x = 1.6f * F(i) - 3.2f;
    kit.Draw(kit.sqSprite, P(x, 4.34f), 0.5f, 0.1f, {0.72f, 0.63f, 0.42f, 1}, 3);
    kit.Draw(kit.sqSprite, P(x, 4.2f), 0.34f, 0.14f, {0.6f, 0.52f, 0.34f, 1}, 3);
  }
}

// A blackboard with two chalk lines.
void SchoolDecor(DrawKit& kit, const ThemeDef&, float) {
  kit.Draw(kit.rrSprite, P(0, DECOR_Y), 3.2f, 0.34f, {0.16f, 0.3f, 0.22f, 1}, 3);
  kit.DrawLine(P(-1.3f, 4.32f), P(-0.4f, 4.32f), {1, 1, 1, 0.5f}, 0.03f, 4);
  kit.DrawLine(P(-0.1f, 4.23f), P(1.1f, 4.23f), {1, 1, 1, 0.35f}, 0.03f, 4);
}

// A row of status lights in the theme's accents.
void LightsDecor(DrawKit& kit, const ThemeDef& T, float) {
  for (int i = 0; i < 9; ++i) {
    const Color c = Art(T, i);
    // Scales the colour's own alpha, so an accent that is already translucent stays proportionally
    // fainter.
    kit.Draw(kit.circSprite, P(0.9f * F(i) - 3.6f, DECOR_Y), 0.09f, 0.09f, WithAlpha(c, c.w * 0.9f), 3);
  }
}

void OfficeDecor(DrawKit& kit, const ThemeDef&, float) {
  for (int i = 0; i < 5; ++i)
    kit.Draw(kit.rrSprite, P(1.6f * F(i) - 3.2f, DECOR_Y), 0.98f, 0.24f, {0.55f, 0.75f, 0.95f, 0.75f}, 3);
}

// Four framed pictures in the theme's accents.
void MuseumDecor(DrawKit& kit, const ThemeDef& T, float) {
  for (int i = 0; i < 4; ++i) {
    const float x = 2 * F(i) - 3;
    kit.Draw(kit.rrSprite, P(x, DECOR_Y), 0.56f, 0.4f, {0.8f, 0.72f, 0.52f, 1}, 3);
    // Smaller than the frame by 0.14 each way in width and 0.12 in height, which leaves a border
    // of 0.07 at the sides and 0.06 above and below.
    kit.Draw(kit.sqSprite, P(x, DECOR_Y), 0.42f, 0.28f, Art(T, i), 4);
  }
}

void SummitDecor(DrawKit& kit, const ThemeDef&, float) {
  constexpr Color FLAGS[] = {{0.85f, 0.35f, 0.32f, 1}, {0.35f, 0.52f, 0.85f, 1}, {0.88f, 0.72f, 0.29f, 1}};
  // The bound must match the length of FLAGS, which is indexed without wrapping.
  for (int i = 0; i < 3; ++i) {
    const float x = 1.6f * F(i) - 1.6f;
    kit.DrawLine(P(x, 4.5f), P(x, 4.1f), {0.75f, 0.75f, 0.78f, 1}, 0.035f, 3);
    // Half the flag's width is 0.17, so the 0.19 offset starts its left edge 0.02 right of the
    // pole's centre line.
    kit.Draw(kit.sqSprite, P(x + 0.19f, 4.4f), 0.34f, 0.2f, FLAGS[i], 4);
  }
}

// Every decor function shares this signature, which is why many leave the theme or the time
// unnamed.
struct WallDecorRow {
  std::string_view theme;
  void (*draw)(DrawKit&, const ThemeDef&, float t);
};

// Ids must equal ThemeDef ids exactly; a theme without a row simply gets no ornament.
constexpr WallDecorRow WALL_DECOR[] = {
    {"vault", VaultDecor},   {"lair", LairDecor},     {"warehouse", WarehouseDecor}, {"ruins", RuinsDecor},
    {"school", SchoolDecor}, {"tech", LightsDecor},   {"fab", LightsDecor},          {"office", OfficeDecor},
    {"museum", MuseumDecor}, {"summit", SummitDecor},
};

}  // namespace

void Ground::Walls2(DrawKit& kit, const ThemeDef& T) {
  const Color wall = T.wall, light = Light(wall, 0.18f), shade = Dark(wall, 0.35f);
  // The bars are 8.44 long because each wall's outer edge lies at 4.11 + 0.11 = 4.22, so they meet
  // flush at the corners.
  const Bar bars[] = {
      {{0, 4.11f}, {8.44f, 0.22f}, wall},   {{0, 3.95f}, {8.44f, 0.1f}, shade},
      {{0, 4.2f}, {8.44f, 0.05f}, light},   {{0, -4.11f}, {8.44f, 0.22f}, wall},
      {{0, -4.24f}, {8.44f, 0.06f}, shade}, {{0, -3.97f}, {8.44f, 0.06f}, light},
      {{-4.11f, 0}, {0.22f, 8.44f}, wall},  {{-3.98f, 0}, {0.05f, 8.44f}, shade},
      {{4.11f, 0}, {0.22f, 8.44f}, wall},   {{3.98f, 0}, {0.05f, 8.44f}, shade},
  };
  DrawBars(kit, bars, 2);
}

void Ground::PlainWalls2(DrawKit& kit, const ThemeDef& T) {
  const Bar bars[] = {{{0, 4.11f}, {8.44f, 0.22f}, T.wall},
                      {{0, -4.11f}, {8.44f, 0.22f}, T.wall},
                      {{-4.11f, 0}, {0.22f, 8.44f}, T.wall},
                      {{4.11f, 0}, {0.22f, 8.44f}, T.wall}};
  DrawBars(kit, bars, 2);
}

void Walls3(DrawKit& kit, const ThemeDef& T) {
  const Color cap = Light(T.wall, 0.2f);
  // Each cap rests on its cube: a 0.62 high wall centred at 0.31 ends at 0.62, where the 0.04
  // thick cap centred at 0.64 begins. Change a height and both centres must follow.
  const Block blocks[] = {
      {CUBE, {0, 4.11f}, 0.31f, 8.88f, 0.22f, 0.62f, T.wall},
      {CUBE, {0, 4.11f}, 0.64f, 8.88f, 0.24f, 0.04f, cap},
      {CUBE, {-4.11f, 0}, 0.31f, 0.22f, 8.88f, 0.62f, T.wall},
      {CUBE, {-4.11f, 0}, 0.64f, 0.24f, 8.88f, 0.04f, cap},
      {CUBE, {4.11f, 0}, 0.31f, 0.22f, 8.88f, 0.62f, T.wall},
      {CUBE, {4.11f, 0}, 0.64f, 0.24f, 8.88f, 0.04f, cap},
      // The wall nearest the viewer is lower, so it hides less of the board.
      {CUBE, {0, -4.11f}, 0.17f, 8.88f, 0.22f, 0.34f, Dark(T.wall, 0.1f)},
      {CUBE, {0, -4.11f}, 0.36f, 8.88f, 0.24f, 0.04f, cap},
  };
  DrawBlocks(kit, blocks, P(0, 0));
}

void DrawWallDecor(DrawKit& kit, const ThemeDef& T, float t) {
  for (const WallDecorRow& row : WALL_DECOR)
    if (row.theme == T.id) row.draw(kit, T, t);
}

}  // namespace Tessivar::Game
