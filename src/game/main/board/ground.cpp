/*
 * Draws the board under and around the moving pieces: floor, decoration, walls, special cells and
 * obstacles, either flat from sprites and lines or with standing meshes. RenderGround runs the
 * whole sequence for a duel, and RenderStoryIntro draws a reduced stage with one obstacle and lets
 * the caller draw the cast in between. Both take everything from the GroundView: the state, the
 * theme, the time, the 3D switch and the DrawKit that receives the calls. Nothing is remembered
 * between calls; scattered details come from arithmetic on the cell's row and column, and
 * animation from the time alone. The last integer given to a flat draw call is its layer, so a
 * detail needs a higher one than the body it lies on.
 */
#include "game/main/board/ground.h"

#include <cmath>
#include <numbers>

#include "game/kit/themes.h"
#include "game/main/board/marks.h"
#include "game/main/board/obstacles.h"
#include "game/main/board_camera.h"

namespace Tessivar::Game {
namespace {

constexpr Color WHITE{1, 1, 1, 1};
// Beam colours of the prism's three outputs.
constexpr Color BEAM_R{1, 0.3f, 0.3f, 1}, BEAM_G{0.24f, 0.86f, 0.52f, 1}, BEAM_B{0.3f, 0.61f, 1, 1};
constexpr Color GOLD{0.88f, 0.72f, 0.29f, 1};

// Mixes all four channels, alpha included, and does not clamp k. Light and Dark mix towards opaque
// colours, so a translucent input becomes more opaque through them; WithAlpha sets the opacity
// afterwards where it matters.
Color Lerp(Color a, Color b, float k) { return a + (b - a) * k; }
Color Light(Color c, float k) { return Lerp(c, WHITE, k); }
Color Dark(Color c, float k) { return Lerp(c, {0, 0, 0, 1}, k); }
Color WithAlpha(Color c, float a) { return {c.x, c.y, c.z, a}; }
Vec3 P(float x, float y) { return {x, y, 0}; }
float F(int v) { return static_cast<float>(v); }

// A raised piece: a standing primitive on the board, centred `elev` above it.
struct Block {
  // Pointers to members of DrawKit let the block tables be constants: the mesh itself is looked up
  // in the kit at drawing time.
  MeshId DrawKit::*mesh;
  Vec2 offset;
  // elev is the height of the centre, so a block stands on the board when elev is half of h. The
  // wall with elev 0.31 and h 0.62 reaches from 0 to 0.62.
  float elev, sx, sy, h;
  Color color;
  bool glass = false;
};

void DrawBlocks(DrawKit& kit, std::span<const Block> blocks, Vec3 p) {
  for (const Block& b : blocks)
    kit.M3(kit.*b.mesh, p + Vec3(b.offset, 0), b.elev, b.sx, b.sy, b.h, b.color, 0, true, b.glass);
}

constexpr MeshId DrawKit::*CUBE = &DrawKit::meshCube;
constexpr MeshId DrawKit::*CYL = &DrawKit::meshCyl;
constexpr MeshId DrawKit::*SPHERE = &DrawKit::meshSphere;

// ---- floor ----

void DrawCheckerSquares(const GroundView& v) {
  // The parity of row plus column picks the colour, so neighbours differ and the cell in row 0,
  // column 0 gets floorA.
  for (int j = 0; j < 8; ++j)
    for (int k = 0; k < 8; ++k)
      v.kit.Draw(v.kit.sqSprite, CellPos(F(k), F(j)), 1, 1, (j + k) % 2 == 0 ? v.T.floorA : v.T.floorB, 0);
}

void DrawFloorMark(const GroundView& v, Vec3 p) {
  DrawKit& kit = v.kit;
  // Mixed from the theme's own colours and translucent, so the mark stays close to the floor it
  // lies on. The warehouse stripe below uses a fixed yellow instead.
  const Color mark = WithAlpha(Lerp(v.T.floorB, v.T.boxTop, 0.3f), 0.55f);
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
    // Every theme id not named above ends here, so a new theme gets this short line without
    // further work.
    kit.DrawLine(p + P(-0.3f, 0.1f), p + P(0.3f, 0.1f), mark, 0.025f, 1);
  }
}

void DrawFloor(const GroundView& v) {
  for (int j = 0; j < 8; ++j) {
    for (int k = 0; k < 8; ++k) {
      const Vec3 p = CellPos(F(k), F(j));
      // With use3D the squares are left out and the marks below are still drawn.
      if (!v.use3D) v.kit.Draw(v.kit.sqSprite, p, 1, 1, (j + k) % 2 == 0 ? v.T.floorA : v.T.floorB, 0);
      // Picks seven fixed cells, at most one in a column, so the marks look scattered yet stay put
      // from frame to frame. Row 4, column 1 gives 68 + 31 = 99, a multiple of 9, and gets one.
      if ((17 * j + 31 * k) % 9 == 0) DrawFloorMark(v, p);
    }
  }
}

void DrawRugs(const GroundView& v) {
  // The lower rug is 0.4 larger both ways, which leaves a rim 0.2 wide around the upper one.
  v.kit.Draw(v.kit.rrSprite, P(0, 0), 4.6f, 2.9f, WithAlpha(Lerp(v.T.floorA, v.T.boxTop, 0.3f), 0.9f), 1);
  v.kit.Draw(v.kit.rrSprite, P(0, 0), 4.2f, 2.5f, Lerp(v.T.floorB, v.T.boxTop, 0.18f), 1);
}

void DrawBorderLines(const GroundView& v, bool horizontal) {
  const Color col = WithAlpha(v.T.wall, 0.55f);
  // The lines lie 0.08 inside the board's edge at 4. RenderGround calls this twice, with the
  // horizontal pair before the props and the vertical pair after the floor extras.
  for (float s : {1.0f, -1.0f}) {
    if (horizontal) {
      v.kit.DrawLine(P(-3.92f, s * 3.92f), P(3.92f, s * 3.92f), col, 0.04f, 2);
    } else {
      v.kit.DrawLine(P(s * 3.92f, 3.92f), P(s * 3.92f, -3.92f), col, 0.04f, 2);
    }
  }
}

void DrawLightPools(const GroundView& v) {
  // The opacity is set after mixing, so the theme tints the pools without making them stronger.
  const Color col = WithAlpha(Lerp(WHITE, v.T.boxTop, 0.35f), 0.065f);
  struct Pool {
    Vec2 at, size;
  };
  for (const Pool& pool :
       {Pool{{-1.8f, 1.7f}, {2.9f, 2}}, Pool{{1.9f, -0.6f}, {2.6f, 1.8f}}, Pool{{0.4f, 3.1f}, {2.2f, 1.4f}}})
    v.kit.Draw(v.kit.circSprite, Vec3(pool.at, 0), pool.size.x, pool.size.y, col, 2);
}

void DrawGlows(const GroundView& v) {
  const Core::Cell emit = v.S.EMIT;
  v.kit.Draw(v.kit.circSprite, CellPos(F(emit.c), F(emit.r)), 2, 1.6f, {1, 0.55f, 0.3f, 0.06f}, 2);
  // In assassin mode the doors get no glow, while the emitter's glow above is drawn in both cases.
  if (v.S.assassinMode) return;
  for (const Core::Cell& d : v.S.doors)
    v.kit.Draw(v.kit.circSprite, CellPos(F(d.c), F(d.r)), 2.2f, 1.8f, {0.13f, 0.77f, 0.58f, 0.07f}, 2);
}

void DrawSpecks(const GroundView& v) {
  for (int j = 0; j < 8; ++j) {
    for (int k = 0; k < 8; ++k) {
      const Vec3 p = CellPos(F(k), F(j));
      // One number per cell drives both kinds of speck. Different divisors take the shifts in x
      // and y from different parts of it, and % 5 - 2 keeps each between -2 and 2 steps.
      const int s = 97 * j + 53 * k;
      // Row 0, column 4 gives s = 212, and 212 % 11 is 3. Then 212 / 4 = 53 and 212 / 16 = 13 both
      // leave 3 modulo 5, so the stain shifts by 0.08 to the right and up.
      if (s % 11 == 3) {
        const Vec3 at = p + P(F((s / 4) % 5 - 2) * 0.08f, F((s / 16) % 5 - 2) * 0.08f);
        v.kit.Draw(v.kit.circSprite, at, 0.3f, 0.22f, {0, 0, 0, 0.09f}, 1);
      }
      // Row 1, column 5 gives s = 362, and 362 % 17 is 5. The speck shifts by -0.18 and -0.09 and
      // is turned by 362 % 40 - 20 = -18 degrees.
      if (s % 17 == 5) {
        const Vec3 at = p + P(F((s / 8) % 5 - 2) * 0.09f, F((s / 32) % 5 - 2) * 0.09f);
        v.kit.Draw(v.kit.sqSprite, at, 0.16f, 0.12f, {1, 1, 1, 0.045f}, 1, F(s % 40 - 20));
      }
    }
  }
}

void DrawFloorExtras(const GroundView& v) {
  DrawKit& kit = v.kit;
  const std::string_view id = v.T.id;
  if (id == "vault") {
    kit.Draw(kit.ringSprite, P(0, 0), 2.7f, 2.7f, WithAlpha(GOLD, 0.1f), 2);
    kit.Draw(kit.ringSprite, P(0, 0), 1.7f, 1.7f, WithAlpha(GOLD, 0.07f), 2);
    // Eight ticks stand 45 degrees apart on the outer ring, whose radius is 2.7 / 2 = 1.35. Draw
    // takes the turn in degrees but cos and sin need radians, hence the two angles. Turning each
    // tick by its own angle makes its long side point outwards.
    for (int k = 0; k < 8; ++k) {
      const float a = F(k) * 45;
      const float rad = glm::radians(a);
      kit.Draw(kit.sqSprite, P(1.35f * std::cos(rad), 1.35f * std::sin(rad)), 0.16f, 0.05f,
               WithAlpha(GOLD, 0.1f), 2, a);
    }
  } else if (id == "warehouse") {
    for (int k = 0; k < 6; ++k) {
      const float x = 1.25f * F(k) - 3.1f;
      for (float y : {1.05f, -2.0f})
        kit.Draw(kit.sqSprite, P(x, y), 0.6f, 0.06f, {0.95f, 0.8f, 0.2f, 0.13f}, 2);
    }
  } else if (id == "tech") {
    kit.Draw(kit.sqSprite, P(0, -2.55f), 7.8f, 0.34f, {0, 0, 0, 0.18f}, 2);
    kit.DrawLine(P(-3.8f, -2.55f), P(3.8f, -2.55f), {0.13f, 0.77f, 0.58f, 0.15f}, 0.05f, 2);
  } else if (id == "summit") {
    kit.Draw(kit.rrSprite, P(0, 0), 7.6f, 1, {0.55f, 0.12f, 0.16f, 0.3f}, 2);
    for (float y : {0.5f, -0.5f}) kit.DrawLine(P(-3.7f, y), P(3.7f, y), {1, 0.82f, 0.24f, 0.18f}, 0.035f, 2);
  }
}

void DrawGrid(const GroundView& v) {
  // Eight cells need nine lines each way, so k runs to 8 inclusive and s from -4 to 4.
  for (int k = 0; k <= 8; ++k) {
    const float s = F(k) - 4;
    v.kit.DrawLine(P(s, 4), P(s, -4), {1, 1, 1, 0.04f}, 0.02f, 1);
    v.kit.DrawLine(P(-4, -s), P(4, -s), {1, 1, 1, 0.04f}, 0.02f, 1);
  }
}

// ---- walls ----

struct Bar {
  // Centre and full size in board units: a bar at 4.11 that is 0.22 thick reaches from 4.0 to
  // 4.22, just outside the cells.
  Vec2 at, size;
  Color color;
};

void DrawBars(DrawKit& kit, std::span<const Bar> bars, int order) {
  for (const Bar& b : bars) kit.Draw(kit.sqSprite, Vec3(b.at, 0), b.size.x, b.size.y, b.color, order);
}

void Walls2(DrawKit& kit, const ThemeDef& T) {
  // Light and shade are derived from the wall colour, so a theme supplies one colour for the whole
  // frame. Their strips on the upper and lower walls give the flat bars a raised look.
  const Color wall = T.wall, light = Light(wall, 0.18f), shade = Dark(wall, 0.35f);
  const Bar bars[] = {
      {{0, 4.11f}, {8.44f, 0.22f}, wall},   {{0, 3.95f}, {8.44f, 0.1f}, shade},
      {{0, 4.2f}, {8.44f, 0.05f}, light},   {{0, -4.11f}, {8.44f, 0.22f}, wall},
      {{0, -4.24f}, {8.44f, 0.06f}, shade}, {{0, -3.97f}, {8.44f, 0.06f}, light},
      {{-4.11f, 0}, {0.22f, 8.44f}, wall},  {{-3.98f, 0}, {0.05f, 8.44f}, shade},
      {{4.11f, 0}, {0.22f, 8.44f}, wall},   {{3.98f, 0}, {0.05f, 8.44f}, shade},
  };
  DrawBars(kit, bars, 2);
}

// ---- props ----

constexpr Color BRASS{0.85f, 0.72f, 0.34f, 1};

// clang-format off
constexpr ThemedMark PROPS[] = {
    // Coins.
    {"vault", Spr(CIRC, {-0.07f, 0}, {0.12f, 0.08f}, {0.9f, 0.74f, 0.3f, 1}, 2)},
    {"vault", Spr(CIRC, {0.06f, 0.02f}, {0.11f, 0.075f}, {0.98f, 0.84f, 0.42f, 1}, 2)},
    {"vault", Spr(CIRC, {0, 0.09f}, {0.1f, 0.07f}, {0.94f, 0.8f, 0.36f, 1}, 2)},
    // Banknotes.
    {"lair", Spr(SQ, {0, 0}, {0.2f, 0.1f}, {0.3f, 0.58f, 0.36f, 1}, 2)},
    {"lair", Spr(SQ, {0.03f, 0.07f}, {0.18f, 0.09f}, {0.36f, 0.66f, 0.42f, 1}, 2, -5)},
    {"lair", Line({0, 0.02f}, {0, 0.11f}, {0.9f, 0.88f, 0.78f, 0.9f}, 0.03f, 2)},
    // A small crate.
    {"warehouse", Spr(SQ, {0, 0}, {0.3f, 0.16f}, {0.6f, 0.46f, 0.26f, 1}, 2)},
    {"warehouse", Line({-0.13f, 0}, {-0.13f, 0.07f}, {0, 0, 0, 0.35f}, 0.025f, 2)},
    {"warehouse", Line({0.13f, 0}, {0.13f, 0.07f}, {0, 0, 0, 0.35f}, 0.025f, 2)},
    {"warehouse", Spr(SQ, {0, -0.06f}, {0.3f, 0.035f}, {0.92f, 0.78f, 0.22f, 1}, 2)},
    // A pot.
    {"ruins", Spr(BALL, {0, 0.04f}, {0.15f, 0.19f}, {0.62f, 0.44f, 0.26f, 1}, 2)},
    {"ruins", Spr(RR, {0, 0.16f}, {0.09f, 0.06f}, {0.52f, 0.36f, 0.2f, 1}, 2)},
    {"ruins", Line({-0.05f, 0.05f}, {0.05f, 0.05f}, {0.35f, 0.24f, 0.13f, 0.8f}, 0.02f, 2)},
    // A pile of books.
    {"school", Spr(SQ, {0, 0}, {0.22f, 0.07f}, {0.32f, 0.62f, 0.48f, 1}, 2, 4)},
    {"school", Spr(SQ, {0.02f, 0.06f}, {0.2f, 0.06f}, {0.82f, 0.72f, 0.3f, 1}, 2, -6)},
    {"school", Spr(SQ, {-0.01f, 0.115f}, {0.18f, 0.055f}, {0.72f, 0.42f, 0.36f, 1}, 2, 3)},
    // A tablet.
    {"tech", Spr(RR, {0, 0}, {0.24f, 0.15f}, {0.14f, 0.16f, 0.2f, 1}, 2)},
    {"tech", Spr(SQ, {0, 0.01f}, {0.19f, 0.1f}, {0.22f, 0.62f, 0.88f, 0.9f}, 2)},
    // A potted plant.
    {"office", Spr(RR, {0, 0}, {0.16f, 0.13f}, {0.52f, 0.36f, 0.22f, 1}, 2)},
    {"office", Spr(CIRC, {-0.05f, 0.13f}, {0.12f, 0.14f}, {0.3f, 0.55f, 0.32f, 1}, 2)},
    {"office", Spr(CIRC, {0.06f, 0.16f}, {0.1f, 0.13f}, {0.36f, 0.62f, 0.36f, 1}, 2)},
    // Wafers.
    {"fab", Spr(CIRC, {0, 0}, {0.18f, 0.18f}, {0.8f, 0.84f, 0.9f, 1}, 2)},
    {"fab", Spr(CIRC, {0, 0}, {0.12f, 0.12f}, {0.62f, 0.7f, 0.8f, 1}, 2)},
    {"fab", Spr(CIRC, {0.16f, -0.03f}, {0.14f, 0.14f}, {0.72f, 0.78f, 0.86f, 1}, 2)},
    // A bust on a plinth.
    {"museum", Spr(CIRC, {0, 0}, {0.26f, 0.1f}, {0.42f, 0.4f, 0.36f, 1}, 2)},
    {"museum", Spr(RR, {0, 0.08f}, {0.16f, 0.16f}, {0.55f, 0.52f, 0.48f, 1}, 2)},
    {"museum", Spr(CIRC, {0, 0.2f}, {0.12f, 0.12f}, {0.72f, 0.69f, 0.63f, 1}, 2)},
    // Two stanchions; the rope between them follows.
    {"summit", Spr(CIRC, {-0.12f, -0.02f}, {0.08f, 0.04f}, BRASS, 2)},
    {"summit", Line({-0.12f, 0}, {-0.12f, 0.2f}, BRASS, 0.03f, 2)},
    {"summit", Spr(CIRC, {0.14f, -0.02f}, {0.08f, 0.04f}, BRASS, 2)},
    {"summit", Line({0.14f, 0}, {0.14f, 0.2f}, BRASS, 0.03f, 2)},
};
// clang-format on

// ---- pieces ----

void DrawBelts(const GroundView& v) {
  for (const Core::DuelState::Belt& belt : v.S.belts) {
    // A direction of 0 counts as +1. The sign mirrors the chevron, whose tip lies at 0.12 * d.
    const float d = belt.dir >= 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 8; ++k) {  // the whole row, whatever the belt spans
      const Vec3 p = CellPos(F(k), F(belt.r));
      v.kit.Draw(v.kit.sqSprite, p, 1, 0.72f, {0.1f, 0.11f, 0.13f, 1}, 1);
      const Vec3 chevron[] = {p + P(-0.12f * d, 0.1f), p + P(0.12f * d, 0), p + P(-0.12f * d, -0.1f)};
      v.kit.DrawPath(chevron, {0.79f, 0.54f, 0.23f, 0.5f}, 0.05f, 2);
    }
  }
}

void DrawTeleports(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::Teleport& pad : v.S.teleports) {
    const Vec3 p = CellPos(F(pad.c), F(pad.r));
    kit.Draw(kit.circSprite, p, 0.66f, 0.66f, {0.06f, 0.03f, 0.12f, 0.92f}, 2);
    kit.Draw(kit.ringSprite, p, 0.72f, 0.72f, {0.72f, 0.4f, 1, 0.95f}, 3);
    kit.Draw(kit.ringSprite, p, 0.5f, 0.5f, {0.45f, 0.85f, 1, 0.85f}, 3);
    // The cell's position shifts the phase, so pads on different cells need not move in step: row
    // 2, column 1 starts at 2 + 3 = 5.
    const float base = 2.6f * v.t + F(pad.r + 3 * pad.c);
    for (int i = 0; i < 3; ++i) {
      // The three sparks breathe between 0.14 and 0.26 from the centre, each with its own phase.
      // The angle step 2.094 is a third of a turn in radians and spaces them evenly.
      const float radius = 0.2f + 0.06f * std::sin(1.7f * base + F(i));
      const float angle = base + 2.094f * F(i);
      kit.Draw(kit.circSprite, p + radius * P(std::cos(angle), std::sin(angle)), 0.085f, 0.085f,
               {0.8f, 0.62f, 1, 0.95f}, 4);
    }
    kit.Draw(kit.circSprite, p, 0.1f, 0.1f, {0.9f, 0.95f, 1, 0.9f}, 4);
  }
}

void DrawGates(const GroundView& v) {
  DrawKit& kit = v.kit;
  constexpr Color POST{0.52f, 0.6f, 0.72f, 1}, LAMP{0.29f, 0.87f, 0.5f, 1};
  for (const Core::DuelState::Gate& gate : v.S.oneways) {
    const Vec3 p = CellPos(F(gate.c), F(gate.r));
    const float dx = F(gate.dir.dx), dr = F(gate.dir.dy);
    // Rows grow downwards while world y grows upwards, hence the minus in u. A gate that lets
    // pieces go right has dx = 1 and dr = 0, so u is (1, 0) and n is (0, 1), and the posts stand
    // above and below the passage.
    const Vec3 u = P(dx, -dr), n = P(dr, dx);  // the allowed step in world axes, and across it
    kit.Draw(kit.rrSprite, p, 0.94f, 0.94f, {0.2f, 0.42f, 0.3f, 0.3f}, 2);
    for (float side : {1.0f, -1.0f}) {
      const Vec3 post = p + side * 0.4f * n;
      if (v.use3D) {
        kit.M3(kit.meshCyl, post, 0.34f, 0.2f, 0.2f, 0.68f, POST, 0, true, false);
        kit.M3(kit.meshSphere, post, 0.73f, 0.1f, 0.1f, 0.1f, LAMP, 0, true, false);
      } else {
        kit.Draw(kit.rrSprite, post, 0.22f, 0.3f, POST, 4);
        kit.Draw(kit.circSprite, post + P(0, 0.12f), 0.07f, 0.07f, LAMP, 5);
      }
    }
    // The bar lies on the entry side, against the allowed step, and its turn sets it across the
    // passage: for a step to the right atan2(1, 0) gives 90 degrees, so the long side stands
    // upright.
    kit.Draw(kit.rrSprite, p - 0.34f * u, 0.74f, 0.07f, {0.36f, 0.42f, 0.52f, 0.9f}, 3,
             glm::degrees(std::atan2(dx, dr)));
    // Two chevrons run half a cycle apart, so one is well visible while the other fades.
    // Subtracting the floor keeps the phase from 0 up to 1 however large the time grows.
    for (float w : {0.0f, 0.5f}) {
      const float phase = w + 0.9f * v.t - std::floor(w + 0.9f * v.t);
      // Fades in over the first 15 percent and out over the last 20, which hides the jump back to
      // the start: a phase of 0.9 gives 0.1 / 0.2 = 0.5.
      const float alpha = phase < 0.15f ? phase / 0.15f : phase > 0.8f ? (1 - phase) / 0.2f : 1.0f;
      // The tip travels from 0.17 before the centre to 0.41 past it, along the allowed step.
      const Vec3 tip = p + (0.58f * phase - 0.17f) * u;
      const Vec3 chevron[] = {tip - 0.2f * u + 0.16f * n, tip, tip - 0.2f * u - 0.16f * n};
      kit.DrawPath(chevron, WithAlpha(LAMP, alpha), 0.06f, 4);
    }
  }
}

void DrawPrisms(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::Cell& cell : v.S.prisms) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    if (v.use3D) {
      kit.M3(kit.meshCyl, p, 0.1f, 0.46f, 0.46f, 0.2f, {0.08f, 0.08f, 0.13f, 1}, 0, true, false);
      // A cube on its corner, spinning about the board's up axis.
      const Quat spin = glm::angleAxis(glm::radians(30 * v.t + 45), Vec3(0, 0, -1)) *
                        glm::angleAxis(glm::radians(-45.0f), Vec3(1, 0, 0));
      // The right-hand rotation applies first, so the cube is tilted and then spun about the
      // upright axis. In the other order the tilt axis would stay fixed and the spin would turn
      // with the cube.
      kit.M3Q(kit.meshCube, p, 0.52f, {0.3f, 0.3f, 0.3f}, spin, {0.94f, 0.96f, 1, 1}, false);
    } else {
      kit.Draw(kit.sqSprite, p, 0.56f, 0.56f, {0.05f, 0.05f, 0.09f, 0.75f}, 2, 45);
      kit.Draw(kit.sqSprite, p, 0.44f, 0.44f, {0.94f, 0.96f, 1, 0.92f}, 3, 45);
      kit.Draw(kit.sqSprite, p, 0.26f, 0.26f, {0.7f, 0.88f, 1, 0.9f}, 4, 45);
      kit.DrawLine(p + P(-0.1f, 0.16f), p + P(0.06f, 0.02f), {1, 1, 1, 0.85f}, 0.03f, 4);
    }
    // These dots are drawn in both modes: blue at the top, red at the lower right, green at the
    // lower left. Their colours have to stay matched to the outputs if either changes.
    kit.Draw(kit.circSprite, p + P(0, 0.44f), 0.09f, 0.09f, BEAM_B, 4);
    kit.Draw(kit.circSprite, p + P(0.4f, -0.22f), 0.09f, 0.09f, BEAM_R, 4);
    kit.Draw(kit.circSprite, p + P(-0.4f, -0.22f), 0.09f, 0.09f, BEAM_G, 4);
  }
}

void DrawBlockers(const GroundView& v) {
  DrawKit& kit = v.kit;
  constexpr Block BLOCKS[] = {
      {CUBE, {0, 0}, 0.02f, 0.86f, 0.86f, 0.06f, {0.55f, 0.14f, 0.14f, 1}},
      {CUBE, {0, 0}, 0.3f, 0.62f, 0.62f, 0.56f, {0.13f, 0.14f, 0.18f, 1}},
      {CUBE, {0, 0}, 0.6f, 0.66f, 0.66f, 0.06f, {0.3f, 0.33f, 0.4f, 1}},
  };
  // The flat marks repeat the block sizes and colours above, so the cell reads alike in both
  // modes; a change to one table belongs in the other too.
  constexpr Mark FLAT[] = {
      Spr(SQ, {0, 0}, {0.86f, 0.86f}, {0.55f, 0.14f, 0.14f, 0.55f}, 2),
      Spr(SQ, {0, 0}, {0.62f, 0.62f}, {0.13f, 0.14f, 0.18f, 0.96f}, 3),
      Spr(SQ, {0, 0}, {0.62f, 0.1f}, {0.3f, 0.33f, 0.4f, 0.95f}, 4),
  };
  for (const Core::Cell& cell : v.S.blockers) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    if (v.use3D) {
      DrawBlocks(kit, BLOCKS, p);
    } else {
      DrawMarks(kit, FLAT, p);
    }
    // Three parallel slashes, 0.22 apart, in both modes. Layer 5 puts them over the flat body,
    // which uses 2 to 4.
    for (int k = -1; k <= 1; ++k)
      kit.DrawLine(p + P(-0.26f, 0.22f * F(k) + 0.26f), p + P(0.26f, 0.22f * F(k) - 0.26f),
                   {0.92f, 0.32f, 0.28f, 0.85f}, 0.045f, 5);
  }
}

void DrawGlass(const GroundView& v) {
  DrawKit& kit = v.kit;
  // The body reaches from 0 to 0.84, with a thin plate at its top and bottom and a post at each
  // corner. The final true marks each block as glass, which DrawBlocks passes on to M3; a block
  // added without it would be drawn as a solid one.
  constexpr Block PANE[] = {
      {CUBE, {0, 0}, 0.42f, 0.9f, 0.88f, 0.84f, {0.46f, 0.93f, 0.8f, 0.34f}, true},
      {CUBE, {0, 0}, 0.855f, 0.94f, 0.92f, 0.05f, {0.72f, 1, 0.92f, 0.75f}, true},
      {CUBE, {0, 0}, 0.03f, 0.94f, 0.92f, 0.05f, {0.72f, 1, 0.92f, 0.65f}, true},
      {CUBE, {0.45f, 0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
      {CUBE, {-0.45f, 0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
      {CUBE, {0.45f, -0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
      {CUBE, {-0.45f, -0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
  };
  for (const Core::Cell& cell : v.S.glass) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    if (v.use3D) {
      DrawBlocks(kit, PANE, p);
      // The outline on the floor shows which cell the see-through block fills. Ice walls use the
      // same helper.
      CellFootprint(kit, p, {0.55f, 1, 0.88f, 0.85f});
      kit.DrawLine(p + P(-0.25f, -0.06f), p + P(0.2f, 0.3f), {1, 1, 1, 0.3f}, 0.035f, 3);
    } else {
      kit.Draw(kit.rrSprite, p, 0.9f, 0.9f, {0.46f, 0.93f, 0.8f, 0.34f}, 2);
      kit.DrawLine(p + P(-0.25f, -0.3f), p + P(0.25f, 0.3f), {1, 1, 1, 0.35f}, 0.04f, 3);
      kit.DrawLine(p + P(0, -0.32f), p + P(0.34f, 0.1f), {1, 1, 1, 0.22f}, 0.03f, 3);
    }
  }
}

void DrawShutters(const GroundView& v) {
  DrawKit& kit = v.kit;
  constexpr Color PANEL{0.26f, 0.3f, 0.36f, 1}, SLAT{0.55f, 0.61f, 0.71f, 1}, AMBER{1, 0.81f, 0.35f, 1};
  constexpr Block FRAME[] = {
      {CUBE, {0.44f, 0}, 0.44f, 0.08f, 0.86f, 0.88f, {0.42f, 0.47f, 0.55f, 1}},
      {CUBE, {-0.44f, 0}, 0.44f, 0.08f, 0.86f, 0.88f, {0.42f, 0.47f, 0.55f, 1}},
      {CUBE, {0, 0}, 0.9f, 0.98f, 0.3f, 0.06f, AMBER},
  };
  constexpr Block DOWN[] = {{CUBE, {0, 0}, 0.42f, 0.84f, 0.24f, 0.8f, PANEL}};
  for (const Core::DuelState::Shutter& sh : v.S.shutters) {
    const Vec3 p = CellPos(F(sh.c), F(sh.r));
    // Asked anew for every draw, so the picture follows the duel state and no open or closed flag
    // is kept here.
    const bool closed = v.S.ShutterClosedAt(sh.c, sh.r);
    if (v.use3D) {
      // In 3D the frame stands in both states and the panel is added when closed. The flat picture
      // has no shared frame, so the open state needs its own two side lines to stay visible.
      DrawBlocks(kit, FRAME, p);
      if (closed) DrawBlocks(kit, DOWN, p);
    } else if (closed) {
      kit.Draw(kit.rrSprite, p, 0.92f, 0.92f, WithAlpha(PANEL, 0.95f), 2);
      for (int k = -1; k <= 1; ++k)
        kit.DrawLine(p + P(0.22f * F(k), 0.38f), p + P(0.22f * F(k), -0.38f), SLAT, 0.05f, 3);
      for (float s : {1.0f, -1.0f})
        kit.DrawLine(p + P(-0.46f, s * 0.46f), p + P(0.46f, s * 0.46f), AMBER, 0.04f, 3);
    } else {
      for (float s : {1.0f, -1.0f})
        kit.DrawLine(p + P(s * 0.42f, 0.42f), p + P(s * 0.42f, -0.42f), WithAlpha(SLAT, 0.55f), 0.06f, 2);
    }
  }
}

void DrawRelic(const GroundView& v) {
  // The first test also guards the dereferences of relic below, so it must stay ahead of them.
  if (!v.S.relic || v.S.relicTaken) return;
  DrawKit& kit = v.kit;
  constexpr Color AMBER{1, 0.82f, 0.24f, 1};
  const Vec3 p = CellPos(F(v.S.relic->c), F(v.S.relic->r));
  // The sine swings the opacity between 0.30 and 0.45: at its peak (0.3 + 0.5) * 0.25 + 0.25 =
  // 0.45. The ring pulses but does not vanish.
  const float alpha = (0.3f * std::sin(2 * v.t) + 0.5f) * 0.25f + 0.25f;
  kit.Draw(kit.ringSprite, p, 0.62f, 0.62f, WithAlpha(AMBER, alpha), 3);
  if (v.use3D) {
    constexpr Block RELIC[] = {
        {CYL, {0, 0}, 0.14f, 0.4f, 0.4f, 0.28f, {0.45f, 0.4f, 0.3f, 1}},
        {SPHERE, {0, 0}, 0.44f, 0.3f, 0.3f, 0.36f, AMBER},
        {CUBE, {0, 0}, 0.66f, 0.1f, 0.1f, 0.1f, {1, 0.9f, 0.45f, 1}},
    };
    DrawBlocks(kit, RELIC, p);
  } else {
    kit.Draw(kit.circSprite, p, 0.34f, 0.42f, AMBER, 4);
    kit.Draw(kit.sqSprite, p + P(0, 0.24f), 0.12f, 0.08f, AMBER, 4);
  }
}

// The flat obstacle body, bottom to top. The briefing's copy leaves out the top edge strip.
void DrawObstacleBody(DrawKit& kit, const ThemeDef& T, Vec3 p, int variant, Color accent, bool edge) {
  // All shades come from the theme's box colours, and the knob is the accent moved 45 percent
  // towards the top colour, so it stays in tune with the body.
  const Color top = Light(T.boxTop, 0.16f), knob = Lerp(accent, top, 0.45f), base = Dark(T.box, 0.42f);
  struct Layer {
    int variant;
    SpriteId DrawKit::*sprite;
    Vec2 at, size;
    Color color;
    int order;
  };
  // One table holds all three shapes, and the first number says which shape a layer belongs to.
  // Layers run from 4 to 7 and leave 3 free for the shadow that DrawObstacles puts underneath.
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
    // The edge strip is recognised as the square sprite of variant 0. Another square layer added
    // to that variant would disappear together with it when edge is false; the square layer of
    // variant 2 is not affected.
    if (l.variant != variant || (!edge && l.sprite == SQ && variant == 0)) continue;
    kit.Draw(kit.*l.sprite, p + Vec3(l.at, 0), l.size.x, l.size.y, l.color, l.order);
  }
  if (variant == 2) kit.DrawLine(p + P(0, -0.02f), p + P(0, -0.32f), {0, 0, 0, 0.35f}, 0.04f, 6);
}

void DrawObstacles(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::Cell& cell : v.S.WALLS) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    // Shape and accent depend on the cell alone, so an obstacle keeps its look from frame to frame
    // without anything being stored.
    const int variant = ObstacleVariant(cell.c, cell.r);
    const Color accent = ObstacleAccent(v.T, cell.c, cell.r);
    const Vec3 shadowAt = p + P(0.03f, -0.05f);
    constexpr Color SHADOW{0, 0, 0, 0.2f};
    // Each shadow follows the outline of its shape: round for variant 1, narrow and tall for
    // variant 2. It is drawn in both modes, shifted a little to the lower right.
    if (variant == 0) kit.Draw(kit.rrSprite, shadowAt, 0.89f, 0.85f, SHADOW, 3);
    if (variant == 1) kit.Draw(kit.circSprite, shadowAt, 0.89f, 0.85f, SHADOW, 3);
    if (variant == 2) kit.Draw(kit.rrSprite, shadowAt, 0.64f, 0.93f, SHADOW, 3);
    if (v.use3D) {
      Obstacle3(kit, v.S.themeId, p, variant, v.T, accent);
    } else {
      DrawObstacleBody(kit, v.T, p, variant, accent, true);
      DrawObstacleDetail(kit, v.S.themeId, p, variant, accent);
    }
  }
}

void DrawIceWalls(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::DuelState::IceWall& w : v.S.iceWalls) {
    const Vec3 p = CellPos(F(w.c), F(w.r));
    if (v.use3D) {
      // The opacity comes from the wall's ttl, so its remaining life shows in the body. The lid,
      // the outline and the flake keep fixed opacities.
      kit.M3(kit.meshCube, p, 0.4f, 0.86f, 0.84f, 0.8f, {0.49f, 0.83f, 0.99f, IceAlpha(w.ttl, 0.32f, 0.12f)},
             0, true, true);
      kit.M3(kit.meshCube, p, 0.82f, 0.9f, 0.88f, 0.05f, {0.8f, 0.94f, 1, 0.7f}, 0, true, true);
    } else {
      kit.Draw(kit.rrSprite, p, 0.86f, 0.84f, {0.49f, 0.83f, 0.99f, IceAlpha(w.ttl, 0.3f, 0.14f)}, 4);
    }
    CellFootprint(kit, p, {0.62f, 0.9f, 1, 0.85f});
    // Four crossing strokes form the flake, on layer 5 so that they lie over the flat body on
    // layer 4.
    constexpr Mark FLAKE[] = {
        Line({-0.18f, 0}, {0.18f, 0}, {1, 1, 1, 0.8f}, 0.035f, 5),
        Line({0, -0.18f}, {0, 0.18f}, {1, 1, 1, 0.8f}, 0.035f, 5),
        Line({-0.13f, -0.13f}, {0.13f, 0.13f}, {1, 1, 1, 0.6f}, 0.03f, 5),
        Line({-0.13f, 0.13f}, {0.13f, -0.13f}, {1, 1, 1, 0.6f}, 0.03f, 5),
    };
    DrawMarks(kit, FLAKE, p);
  }
}

}  // namespace

// Both factors leave 1 modulo 3, so the result equals (r + c) % 3 and cells on one rising diagonal
// share a shape: row 3, column 2 gives 53 % 3 = 2. Row and column must not be negative, since a
// negative remainder would match no variant.
int ObstacleVariant(int c, int r) { return (13 * r + 7 * c) % 3; }

Color ObstacleAccent(const ThemeDef& T, int c, int r) {
  // An empty palette has to be caught first, because the remainder below would divide by zero.
  if (T.art.empty()) return WHITE;
  // With six colours, column 2 and row 3 give 10 + 3 * 9 = 37 and so index 1. The product of row
  // and column breaks up the regular pattern a plain sum would give.
  return T.art[static_cast<std::size_t>((5 * c + r * (c + 7)) % static_cast<int>(T.art.size()))];
}

void CellFootprint(DrawKit& kit, Vec3 p, Color col) {
  // Half the side: the outline is 0.88 wide, so those of two neighbouring cells stay 0.12 apart.
  constexpr float H = 0.44f;
  const Vec3 a = p + P(-H, H), b = p + P(H, H), c = p + P(H, -H), d = p + P(-H, -H);
  kit.DrawLine(a, b, col, 0.045f, 5);
  kit.DrawLine(b, c, col, 0.045f, 5);
  kit.DrawLine(c, d, col, 0.045f, 5);
  kit.DrawLine(d, a, col, 0.045f, 5);
}

void Walls3(DrawKit& kit, const ThemeDef& T) {
  const Color cap = Light(T.wall, 0.2f);
  // Each cap sits exactly on its wall. The high walls end at 0.62, where the caps begin (0.64 less
  // half of 0.04); the front wall ends at 0.34, where its cap begins.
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
  const std::string_view id = T.id;
  // Wraps round the palette, so a loop may ask for more colours than the theme has, and falls back
  // to white when it has none.
  const auto art = [&T](int i) {
    return T.art.empty() ? WHITE : T.art[static_cast<std::size_t>(i) % T.art.size()];
  };
  constexpr float Y = 4.28f;
  if (id == "vault") {
    kit.Draw(kit.circSprite, P(0, Y), 0.44f, 0.44f, {0.42f, 0.36f, 0.22f, 1}, 3);
    kit.Draw(kit.ringSprite, P(0, Y), 0.36f, 0.36f, GOLD, 4);
    kit.Draw(kit.sqSprite, P(0, Y), 0.22f, 0.045f, GOLD, 5);
    kit.Draw(kit.sqSprite, P(0, Y), 0.045f, 0.22f, GOLD, 5);
    for (float x : {-2.6f, -1.7f, 2.6f, 3.5f}) kit.Draw(kit.circSprite, P(x, Y), 0.1f, 0.1f, GOLD, 4);
  } else if (id == "lair") {
    for (int i = 0; i < 3; ++i) {
      const float x = 1.8f * F(i) - 1.8f;
      kit.Draw(kit.rrSprite, P(x, Y), 0.72f, 0.4f, {0.12f, 0.1f, 0.16f, 1}, 3);
      // The opacity of each screen swings between 0.40 and 0.70, shifted by its index so that the
      // three do not pulse together. This is the one use of the time among the wall decorations.
      kit.Draw(kit.sqSprite, P(x, Y), 0.58f, 0.28f,
               {0.55f, 0.3f, 0.85f, std::sin(2 * t + F(i)) * 0.15f + 0.55f}, 4);
    }
  } else if (id == "warehouse") {
    for (int i = 0; i < 8; ++i)
      kit.Draw(kit.sqSprite, P(F(i) - 3.5f, Y), 0.55f, 0.2f,
               i % 2 == 0 ? Color(0.88f, 0.72f, 0.2f, 1) : Color(0.16f, 0.16f, 0.16f, 1), 3, 18);
  } else if (id == "ruins") {
    for (int i = 0; i < 5; ++i) {
      const float x = 1.6f * F(i) - 3.2f;
      kit.Draw(kit.sqSprite, P(x, 4.34f), 0.5f, 0.1f, {0.72f, 0.63f, 0.42f, 1}, 3);
      kit.Draw(kit.sqSprite, P(x, 4.2f), 0.34f, 0.14f, {0.6f, 0.52f, 0.34f, 1}, 3);
    }
  } else if (id == "school") {
    kit.Draw(kit.rrSprite, P(0, Y), 3.2f, 0.34f, {0.16f, 0.3f, 0.22f, 1}, 3);
    kit.DrawLine(P(-1.3f, 4.32f), P(-0.4f, 4.32f), {1, 1, 1, 0.5f}, 0.03f, 4);
    kit.DrawLine(P(-0.1f, 4.23f), P(1.1f, 4.23f), {1, 1, 1, 0.35f}, 0.03f, 4);
  } else if (id == "tech" || id == "fab") {
    for (int i = 0; i < 9; ++i) {
      const Color c = art(i);
      // Scales the palette colour's own opacity, so an entry that is already translucent stays so.
      kit.Draw(kit.circSprite, P(0.9f * F(i) - 3.6f, Y), 0.09f, 0.09f, WithAlpha(c, c.w * 0.9f), 3);
    }
  } else if (id == "office") {
    for (int i = 0; i < 5; ++i)
      kit.Draw(kit.rrSprite, P(1.6f * F(i) - 3.2f, Y), 0.98f, 0.24f, {0.55f, 0.75f, 0.95f, 0.75f}, 3);
  } else if (id == "museum") {
    for (int i = 0; i < 4; ++i) {
      const float x = 2 * F(i) - 3;
      kit.Draw(kit.rrSprite, P(x, Y), 0.56f, 0.4f, {0.8f, 0.72f, 0.52f, 1}, 3);
      kit.Draw(kit.sqSprite, P(x, Y), 0.42f, 0.28f, art(i), 4);
    }
  } else if (id == "summit") {
    // No final else follows this branch: a theme id without a branch gets bare walls.
    constexpr Color FLAGS[] = {{0.85f, 0.35f, 0.32f, 1}, {0.35f, 0.52f, 0.85f, 1}, {0.88f, 0.72f, 0.29f, 1}};
    for (int i = 0; i < 3; ++i) {
      const float x = 1.6f * F(i) - 1.6f;
      kit.DrawLine(P(x, 4.5f), P(x, 4.1f), {0.75f, 0.75f, 0.78f, 1}, 0.035f, 3);
      kit.Draw(kit.sqSprite, P(x + 0.19f, 4.4f), 0.34f, 0.2f, FLAGS[i], 4);
    }
  }
}

void DrawStageProps(const GroundView& v) {
  const Core::DuelState& S = v.S;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      // Leaves four candidate cells, given as row and column: (3, 7), (4, 5), (5, 3) and (6, 1).
      // For the first, 123 + 203 = 326 leaves 3 modulo 17.
      if ((41 * i + 29 * j) % 17 != 3) continue;
      // A candidate that is occupied is skipped, not moved elsewhere, so a stage can show fewer
      // than four props. The helpers take the column first, hence j before i.
      if (S.IsWall(j, i) || S.IsDoor(j, i) || S.IsLeader(j, i)) continue;
      if (S.EMIT == Core::Cell{j, i} || S.BASKET == Core::Cell{j, i}) continue;
      // The cell's centre, shifted 0.22 to the right and 0.2 down, so the prop stands in the lower
      // right part of its cell.
      const Vec3 q = P(F(j) - 3.5f + 0.22f, 3.5f - F(i) - 0.2f);
      DrawThemeMarks(v.kit, PROPS, v.T.id, q);
      if (v.T.id == "summit") {
        // The ends repeat the x positions of the two posts in PROPS, -0.12 and 0.14, and the
        // middle hangs 0.06 lower. Moving a post means moving its end of the rope as well.
        const Vec3 rope[] = {q + P(-0.12f, 0.17f), q + P(0.01f, 0.11f), q + P(0.14f, 0.17f)};
        v.kit.DrawPath(rope, {0.72f, 0.2f, 0.26f, 1}, 0.035f, 2);
      }
    }
  }
}

void RenderGround(const GroundView& v) {
  // The order runs from the floor through its decorations and the walls to the pieces standing in
  // cells. Keep a new step in its place in that order, and give its calls a layer that fits
  // between its neighbours.
  DrawFloor(v);
  DrawRugs(v);
  DrawBorderLines(v, true);
  DrawStageProps(v);
  DrawLightPools(v);
  DrawGlows(v);
  DrawSpecks(v);
  DrawFloorExtras(v);
  DrawBorderLines(v, false);
  DrawGrid(v);
  if (v.use3D) {
    Walls3(v.kit, v.T);
  } else {
    Walls2(v.kit, v.T);
    // Wall decorations belong to the flat view; with use3D this function draws the standing walls
    // without them.
    DrawWallDecor(v.kit, v.T, v.t);
  }
  DrawBelts(v);
  DrawTeleports(v);
  DrawGates(v);
  DrawPrisms(v);
  DrawBlockers(v);
  DrawGlass(v);
  DrawShutters(v);
  DrawRelic(v);
  DrawObstacles(v);
  DrawIceWalls(v);
}

void RenderStoryIntro(const GroundView& v, const std::function<void()>& drawCast) {
  DrawKit& kit = v.kit;
  if (v.use3D) {
    Walls3(kit, v.T);
  } else {
    // The intro draws the plain checker and four simple bars, without the marks, props and shaded
    // strips of a duel.
    DrawCheckerSquares(v);
    const Bar bars[] = {{{0, 4.11f}, {8.44f, 0.22f}, v.T.wall},
                        {{0, -4.11f}, {8.44f, 0.22f}, v.T.wall},
                        {{-4.11f, 0}, {0.22f, 8.44f}, v.T.wall},
                        {{4.11f, 0}, {0.22f, 8.44f}, v.T.wall}};
    DrawBars(kit, bars, 2);
  }
  // The same tint as the duel's light pools but at opacity 0.1, not 0.065, for three wide pools
  // one above the other.
  const Color pool = WithAlpha(Lerp(WHITE, v.T.boxTop, 0.35f), 0.1f);
  kit.Draw(kit.circSprite, P(0, 2.7f), 7, 2.3f, pool, 1);
  kit.Draw(kit.circSprite, P(0, 0.2f), 7, 2.3f, pool, 1);
  kit.Draw(kit.circSprite, P(0, -2.3f), 4, 1.9f, pool, 1);
  // The cast is drawn after the floor and before the obstacle. The callback may be empty, and
  // calling an empty std::function would throw.
  if (drawCast) drawCast();
  const Vec3 q = INTRO_POS[4];
  // The obstacle stands at a free position, not in a cell, so ObstacleVariant and ObstacleAccent
  // have no row and column to work from; it takes shape 0 and the theme's first colour.
  const Color accent = v.T.art.empty() ? WHITE : v.T.art[0];
  if (v.use3D) {
    Obstacle3(kit, v.S.themeId, q, 0, v.T, accent);
  } else {
    DrawObstacleBody(kit, v.T, q, 0, accent, false);
    DrawObstacleDetail(kit, v.S.themeId, q, 0, accent);
  }
}

}  // namespace Tessivar::Game
