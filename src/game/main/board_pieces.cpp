/*
 * Draws what stands on the board for one frame, then the beams and overlays, and closes the
 * drawing kit's frame. RenderAfterIce calls the helpers in a fixed order; they read the duel state
 * and turn it into simple shapes, with other shapes or calls where the 3D view needs them. Drawing
 * also changes state: Motion glides movers towards their cells, thieves add after-images to
 * Effects, and mirrors record when they were first drawn. Smooth updates a mover's walk phase and
 * facing, so it runs before they are read.
 */
#include "game/main/board_pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/duel/duel_data.h"
#include "core/duel/duel_state.h"
#include "game/main/board_camera.h"
#include "game/main/effects.h"
#include "game/main/figures.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

using Core::DuelState;
using Core::Thief;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr Color GOLD{1, 0.82f, 0.24f, 1};

float Rad(float deg) { return deg * PI / 180; }
// Drops z for the flat shapes; At3 below keeps the full position, which Motion needs.
Vec2 At(Core::Cell cell) { return Vec2(CellPos(static_cast<float>(cell.c), static_cast<float>(cell.r))); }
Vec3 At3(Core::Cell cell) { return CellPos(static_cast<float>(cell.c), static_cast<float>(cell.r)); }

// ---- items 1 to 5: traps, bombs, corpses, the leader or the doors, hostages ----

void DrawTraps(const DuelState& S, DrawKit& kit) {
  const Color col{1, 0.36f, 0.36f, 0.95f};
  for (Core::Cell cell : S.traps) {
    const Vec2 p = At(cell);
    DrawPiece(kit, {.shape = Shape::Ring, .at = p, .size = Sq(0.46f), .col = col, .order = 4});
    // Eight spikes, 45 degrees apart, run from the ring's rim at 0.23 inward to 0.13.
    for (int k = 0; k < 8; ++k) {
      const Vec2 d{std::cos(Rad(45.0f * static_cast<float>(k))),
                   std::sin(Rad(45.0f * static_cast<float>(k)))};
      // clang-format off
      DrawPiece(kit, {.shape = Shape::Line, .at = p + 0.23f * d, .col = col, .order = 4, .to = p + 0.13f * d, .width = 0.035f});
      // clang-format on
    }
  }
}

void DrawBombs(const DuelState& S, const BoardFrame& f, DrawKit& kit) {
  const Color body{0.16f, 0.16f, 0.2f, 1};
  const Color fuse{0.55f, 0.42f, 0.25f, 1};
  for (const DuelState::Bomb& b : S.bombs) {
    const Vec2 p = At({b.c, b.r});
    const float x = p.x, y = p.y;
    // The spark flickers three times as fast once ttl is 1 or less.
    const float a = std::abs(std::sin((b.ttl > 1 ? 4.0f : 12.0f) * f.time));
    const Color spark{1, 0.75f + 0.2f * a, 0.2f, 1};
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Disc, .at = {x + 0.02f, y - 0.08f}, .size = {0.42f, 0.22f}, .col = {0, 0, 0, 0.25f}, .order = 4});
    // clang-format on
    if (f.use3D) {
      // clang-format off
      const Piece parts[] = {
          {.shape = Shape::Sphere, .at = p, .size = Sq(0.4f), .col = body, .elev = 0.21f, .h = 0.4f},
          {.shape = Shape::Cylinder, .at = {x + 0.06f, y + 0.06f}, .size = Sq(0.045f), .col = fuse, .elev = 0.44f, .h = 0.14f},
          {.shape = Shape::Disc, .at = {x + 0.06f, y + 0.06f}, .size = Sq(0.1f + 0.05f * a), .col = spark, .order = 7, .facing = true, .elev = 0.54f},
      };
      // clang-format on
      DrawModel(kit, parts);
    } else {
      // clang-format off
      const Piece parts[] = {
          {.shape = Shape::Ball, .at = p, .size = Sq(0.4f), .col = body, .order = 5},
          {.shape = Shape::Disc, .at = {x - 0.07f, y + 0.07f}, .size = {0.1f, 0.08f}, .col = {1, 1, 1, 0.35f}, .order = 6},
          {.shape = Shape::Line, .at = {x + 0.1f, y + 0.16f}, .col = fuse, .order = 6, .to = {x + 0.2f, y + 0.3f}, .width = 0.035f},
          {.shape = Shape::Disc, .at = {x + 0.22f, y + 0.32f}, .size = Sq(0.09f + 0.05f * a), .col = spark, .order = 7},
      };
      // clang-format on
      DrawModel(kit, parts);
    }
    for (int k = -1; k <= 1; ++k) {
      // The pips fill from the left: with ttl 2, k = -1 and 0 pass and the third stays grey. A ttl
      // of 3 or more lights all three.
      const Color pip = k + 1 < b.ttl ? Color{1, 0.55f, 0.25f, 1} : Color{0.3f, 0.28f, 0.3f, 0.7f};
      // clang-format off
      DrawPiece(kit, {.shape = Shape::Disc, .at = {x + 0.12f * static_cast<float>(k), y - 0.3f}, .size = Sq(0.05f), .col = pip, .order = 7});
      // clang-format on
    }
  }
}

void DrawCorpses(const DuelState& S, Figures& fig, DrawKit& kit) {
  for (Core::Cell cell : S.corpses) {
    const Vec2 p = At(cell);
    if (fig.use3D()) {
      fig.Corpse3(p);
      continue;
    }
    const float x = p.x, y = p.y;
    // clang-format off
    const Piece parts[] = {
        {.shape = Shape::Disc, .at = {x, y - 0.08f}, .size = {0.54f, 0.28f}, .col = {0, 0, 0, 0.24f}, .order = 4},
        {.shape = Shape::Ball, .at = {x - 0.07f, y - 0.02f}, .size = {0.46f, 0.26f}, .col = {0.52f, 0.54f, 0.58f, 1}, .order = 5, .turn = 10},
        {.shape = Shape::Ball, .at = {x + 0.22f, y + 0.03f}, .size = Sq(0.18f), .col = {0.72f, 0.62f, 0.52f, 1}, .order = 5},
        {.shape = Shape::Line, .at = {x + 0.18f, y + 0.06f}, .col = {0.3f, 0.3f, 0.34f, 1}, .order = 6, .to = {x + 0.26f, y - 0.01f}, .width = 0.03f},
        {.shape = Shape::Rounded, .at = {x - 0.02f, y - 0.16f}, .size = {0.4f, 0.06f}, .col = {0.94f, 0.86f, 0.3f, 0.85f}, .order = 6},
    };
    // clang-format on
    DrawModel(kit, parts);
  }
}

// Both views share the gold ring, whose opacity swings between 0.36 and 0.54. In 3D the star
// stands upright above the figure at height 1.32; the flat view puts it 0.45 up the board instead.
void DrawLeader(const DuelState& S, const BoardFrame& f, Figures& fig, DrawKit& kit) {
  const Vec2 p = At(S.LEADER);
  const float x = p.x, y = p.y;
  const Color star{1, 0.88f, 0.54f, 1};
  // clang-format off
  DrawPiece(kit, {.shape = Shape::Ring, .at = p, .size = Sq(0.8f), .col = {0.89f, 0.71f, 0.29f, 0.45f + 0.09f * std::sin(3 * f.time)}, .order = 5});
  // clang-format on
  if (f.use3D) {
    fig.Leader3(p);
    // clang-format off
    const Piece cross[] = {
        {.shape = Shape::Square, .at = p, .size = {0.22f, 0.05f}, .col = star, .order = 8, .facing = true, .elev = 1.32f},
        {.shape = Shape::Square, .at = p, .size = {0.05f, 0.22f}, .col = star, .order = 8, .facing = true, .elev = 1.32f},
    };
    // clang-format on
    DrawModel(kit, cross);
    return;
  }
  fig.DrawPerson(static_cast<float>(S.LEADER.c), static_cast<float>(S.LEADER.r), LEADER_LOOK, 6);
  const Vec2 s{x, y + 0.45f};
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Rounded, .at = {x, y - 0.1f}, .size = {0.1f, 0.22f}, .col = {0.55f, 0.15f, 0.2f, 1}, .order = 8},
      {.shape = Shape::Square, .at = s, .size = {0.22f, 0.05f}, .col = star, .order = 8},
      {.shape = Shape::Square, .at = s, .size = {0.05f, 0.22f}, .col = star, .order = 8},
      {.shape = Shape::Square, .at = s, .size = {0.14f, 0.04f}, .col = star, .order = 8, .turn = 45},
      {.shape = Shape::Square, .at = s, .size = {0.14f, 0.04f}, .col = star, .order = 8, .turn = -45},
  };
  // clang-format on
  DrawModel(kit, parts);
}

// The way out of the board from a door cell.
Vec2 DoorOut(Core::Cell d) {
  // Columns come first, as in EdgeOutward, so a door in a corner opens sideways. Rows count down
  // the board, so row 0 opens towards +y.
  if (d.c < 1) return {-1, 0};
  if (d.c > 6) return {1, 0};
  return d.r < 1 ? Vec2{0, 1} : Vec2{0, -1};
}

// A size given along the board edge and across it (along u), as the board's x and y.
Vec2 EdgeSize(Vec2 u, float along, float across) {
  // For a door on the left, u = (-1, 0), along 0.94 and across 0.62 give a size of 0.62 by 0.94.
  return std::abs(u.x) > 0.5f ? Vec2{across, along} : Vec2{along, across};
}

void DrawDoors(const DuelState& S, Figures& fig, DrawKit& kit) {
  const Color mark{0.13f, 0.77f, 0.58f, 0.55f};
  for (Core::Cell d : S.doors) {
    const Vec2 c = At(d), u = DoorOut(d);
    if (fig.use3D()) {
      fig.Door3(c, u);
    } else {
      // The flat door is centred 0.58 out from the cell centre, past the cell's edge at 0.5; being
      // 0.62 deep, it covers 0.27 to 0.89.
      const Vec2 q = c + 0.58f * u;
      // clang-format off
      const Piece parts[] = {
          {.shape = Shape::Rounded, .at = q, .size = EdgeSize(u, 0.94f, 0.62f), .col = {0.08f, 0.21f, 0.16f, 1}, .order = 5},
          {.shape = Shape::Box, .at = q - 0.02f * u, .size = EdgeSize(u, 0.78f, 0.46f), .col = {0.13f, 0.77f, 0.58f, 1}, .order = 6},
          {.shape = Shape::Disc, .at = q - 0.1f * u, .size = Sq(0.07f), .col = {0.9f, 1, 0.95f, 0.9f}, .order = 7},
      };
      // clang-format on
      DrawModel(kit, parts);
    }
    // An arrow whose point lies inward of the cell centre.
    const Vec2 w{u.y, -u.x};
    // clang-format off
    const Piece arrow[] = {
        {.shape = Shape::Line, .at = c + 0.16f * u, .col = mark, .order = 5, .to = c - 0.16f * u, .width = 0.05f},
        {.shape = Shape::Line, .at = c - 0.2f * u, .col = mark, .order = 5, .to = c - 0.05f * u + 0.13f * w, .width = 0.05f},
        {.shape = Shape::Line, .at = c - 0.2f * u, .col = mark, .order = 5, .to = c - 0.05f * u - 0.13f * w, .width = 0.05f},
    };
    // clang-format on
    DrawModel(kit, arrow);
  }
}

void DrawHostages(const DuelState& S, const BoardFrame& f, Figures& fig, DrawKit& kit) {
  const Color alarm{1, 0.85f, 0.3f, 1};
  // The alarm mark bobs by 0.03 either way, in height in 3D and up the board in the flat view.
  const float s = 0.03f * std::sin(5 * f.time);
  for (Core::Cell h : S.hostages) {
    const Vec2 p = At(h);
    fig.DrawHostageFigure(p);
    // A hostage is tied to the first side, in the order of DIRS, that meets a wall or the board's
    // edge. With open cells on those sides there is no tether.
    for (Core::Dir dir : Core::DuelData::DIRS) {
      const Core::Cell n = Core::Step(h, dir);
      const bool off = n.c < 0 || n.c >= 8 || n.r < 0 || n.r >= 8;
      // The bounds test comes first, so IsWall is not asked about a cell outside the 8 × 8 grid.
      if (!off && !S.IsWall(n.c, n.r)) continue;
      // Cell rows grow downwards and board y upwards, hence the minus.
      const Vec2 d{static_cast<float>(dir.dx), static_cast<float>(-dir.dy)};
      // clang-format off
      const Piece tether[] = {
          {.shape = Shape::Line, .at = p + 0.2f * d, .col = {0.58f, 0.4f, 0.15f, 1}, .order = 7, .to = p + 0.52f * d, .width = 0.05f},
          {.shape = Shape::Disc, .at = p + 0.52f * d, .size = Sq(0.07f), .col = {0.42f, 0.3f, 0.12f, 1}, .order = 7},
      };
      // clang-format on
      DrawModel(kit, tether);
      break;
    }
    if (f.use3D) {
      // clang-format off
      const Piece mark[] = {
          {.shape = Shape::Square, .at = p, .size = {0.06f, 0.16f}, .col = alarm, .order = 9, .facing = true, .elev = 1.34f + s},
          {.shape = Shape::Disc, .at = p, .size = Sq(0.06f), .col = alarm, .order = 9, .facing = true, .elev = 1.2f + s},
      };
      // clang-format on
      DrawModel(kit, mark);
    } else {
      // clang-format off
      const Piece mark[] = {
          {.shape = Shape::Square, .at = {p.x + 0.24f, p.y + 0.42f + s}, .size = {0.05f, 0.13f}, .col = alarm, .order = 9},
          {.shape = Shape::Disc, .at = {p.x + 0.24f, p.y + 0.31f + s}, .size = Sq(0.05f), .col = alarm, .order = 9},
      };
      // clang-format on
      DrawModel(kit, mark);
    }
  }
}

// ---- items 6 to 11: people, after-images, falling and standing thieves, packages ----

void DrawPeople(const DuelState& S, const Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                Figures& fig) {
  // The index follows the place in the list, not the id, so when one civilian leaves the list
  // those after it get a lower number.
  int idx = 0;
  for (const Core::Walker& c : S.civilians) {
    // The kind is part of the key, so a guard and a civilian with the same id keep separate
    // positions.
    const MoverKey key{MoverKey::Kind::Civilian, c.id};
    const Vec3 p = st.motion.Smooth(key, At3(c), 6.5f, f.dt, fx.simScale);
    fig.DrawCivilianFigure(Vec2(p), idx++, st.motion.WalkOf(key));
  }
  for (const Core::Walker& g : S.guards) {
    const MoverKey key{MoverKey::Kind::Guard, g.id};
    const Vec3 p = st.motion.Smooth(key, At3(g), 6.5f, f.dt, fx.simScale);
    fig.DrawGuardFigure(Vec2(p), st.motion.WalkOf(key));
  }
}

void DrawGhosts(const Effects& fx, bool use3D, DrawKit& kit) {
  // As life falls from 1 to 0 an after-image grows from 0.85 to 1.1 of R and fades out. This pass
  // runs before DrawThieves, so an after-image added in this frame is first drawn in the next.
  for (const Ghost& g : fx.ghosts) {
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Ball, .at = Vec2(g.p), .size = Sq(g.R * (0.85f + 0.25f * (1 - g.life))), .col = WithAlpha(g.col, 0.26f * g.life), .order = 6, .facing = use3D, .elev = 0.45f});
    // clang-format on
  }
}

// A thief without a colour of its own, or with one that BeamCol does not know, takes the colour of
// the mode.
Color ThiefColour(const DuelState& S, const Thief& t) {
  if (t.color != Core::WHITE) {
    if (auto c = BeamCol(t.color)) return *c;
  }
  return S.assassinMode ? ASSASSIN_COL : THIEF_COL;
}

Core::Color NextInCycle(Core::Color c) {
  switch (c) {
    case 'R':
      return 'G';
    case 'G':
      return 'B';
    // Besides B, other values give R too, so the result is one of the three letters and the caller
    // can look it up directly.
    default:
      return 'R';
  }
}

// The markers of one thief, in drawing order, each when its condition holds.
void ThiefMarkers(const DuelState& S, const Thief& t, Vec2 p, float R, Color C, const BoardFrame& f,
                  std::vector<Piece>& out) {
  // Markers are appended to out, so the caller clears it before each thief. R works as a width: an
  // offset of 0.5 * R reaches the body's edge. In 3D a badge stays at p and is raised by elev,
  // while the flat view moves it up in y.
  const bool d3 = f.use3D;
  const float x = p.x, y = p.y;
  const bool known = t.color != Core::WHITE && BeamCol(t.color).has_value();
  const float top = 2.35f * R;  // height of the badges above a 3D thief
  // The spots show the colour that follows the present one in the cycle, so a red chameleon
  // carries green spots.
  if (t.chameleon && t.color != Core::WHITE) {
    const Color N = *BeamCol(NextInCycle(t.color));
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Sphere, .at = {x - 0.24f * R, y - 0.42f * R}, .size = {0.2f * R, 0.06f}, .col = N, .elev = 0.78f * R, .h = 0.2f * R});
      out.push_back({.shape = Shape::Sphere, .at = {x + 0.2f * R, y - 0.44f * R}, .size = {0.15f * R, 0.06f}, .col = N, .elev = 0.55f * R, .h = 0.15f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {x - 0.28f * R, y - 0.12f * R}, .size = Sq(0.22f * R), .col = WithAlpha(N, 0.75f), .order = 8});
      out.push_back({.shape = Shape::Disc, .at = {x + 0.2f * R, y - 0.3f * R}, .size = Sq(0.15f * R), .col = WithAlpha(N, 0.6f), .order = 8});
      // clang-format on
    }
  }
  // Two faint discs, bluish on the left and purple on the right, reach from 0.35 to 1.15 of R to
  // either side, so they show past the body.
  if (t.blink) {
    // clang-format off
    out.push_back({.shape = Shape::Disc, .at = {x - 0.75f * R, y}, .size = Sq(0.8f * R), .col = {0.49f, 0.83f, 0.99f, 0.12f}, .order = 6, .facing = d3, .elev = 0.45f});
    out.push_back({.shape = Shape::Disc, .at = {x + 0.75f * R, y}, .size = Sq(0.8f * R), .col = {0.75f, 0.52f, 0.99f, 0.12f}, .order = 6, .facing = d3, .elev = 0.45f});
    // clang-format on
  }
  if (t.splits > 0) {
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cube, .at = {x, y - 0.47f * R}, .size = {0.035f, 0.02f}, .col = {0.91f, 0.82f, 1, 1}, .elev = 0.8f * R, .h = 1.05f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Line, .at = {x, y + 0.5f * R}, .col = {0.91f, 0.82f, 1, 0.75f}, .order = 8, .to = {x, y - 0.5f * R}, .width = 0.035f});
      // clang-format on
    }
  }
  // A shielded thief gets a band round the body here and a plate on the shielded side further
  // down.
  if (t.shield != Core::Side::None) {
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cylinder, .at = p, .size = Sq(0.95f * R), .col = {0.62f, 0.68f, 0.77f, 1}, .elev = 0.3f * R, .h = 0.22f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Rounded, .at = {x, y - 0.22f * R}, .size = {0.95f * R, 0.22f * R}, .col = {0.62f, 0.68f, 0.77f, 0.9f}, .order = 8});
      // clang-format on
    }
  }
  if (t.limp) {
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cylinder, .at = p, .size = Sq(1.5f * R), .col = {0.85f, 0.16f, 0.16f, 1}, .elev = 0.02f, .h = 0.06f});
      out.push_back({.shape = Shape::Cylinder, .at = p, .size = Sq(1.05f * R), .col = {0.95f, 0.92f, 0.86f, 1}, .elev = 0.16f * R, .h = 0.16f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {x, y - 0.62f * R}, .size = Sq(1.5f * R), .col = {0.85f, 0.16f, 0.16f, 0.55f}, .order = 7});
      out.push_back({.shape = Shape::Rounded, .at = {x + 0.16f, y - 0.62f * R}, .size = {0.16f, 0.045f}, .col = {0.95f, 0.92f, 0.86f, 1}, .order = 9, .turn = 25});
      // clang-format on
    }
  }
  if (t.boss)
    out.push_back(
        {.shape = Shape::Ring, .at = p, .size = Sq(R + 0.14f), .col = {1, 0.82f, 0.24f, 0.7f}, .order = 8});
  if (known)
    out.push_back({.shape = Shape::Ring, .at = p, .size = Sq(R + 0.18f), .col = WHITE_COL, .order = 8});
  // The badge shows a fixed colour; a chameleon has three dots instead, drawn further down. In 3D
  // the coloured disc takes order 10 over its white backing, while in the flat view both have 9
  // and the disc follows the backing in the list.
  if (known && !t.chameleon) {
    const Vec2 b = d3 ? p : Vec2{x, y + R + 0.3f};
    const float e = top + 0.16f;
    // clang-format off
    out.push_back({.shape = Shape::Disc, .at = b, .size = Sq(0.21f), .col = WHITE_COL, .order = 9, .facing = d3, .elev = e});
    out.push_back({.shape = Shape::Disc, .at = b, .size = Sq(0.155f), .col = C, .order = d3 ? 10 : 9, .facing = d3, .elev = e});
    // clang-format on
    if (S.beamColor == t.color) {
      // clang-format off
      out.push_back({.shape = Shape::Ring, .at = b, .size = Sq(0.28f + 0.05f * std::sin(6 * f.time)), .col = {0.18f, 0.9f, 0.55f, 0.9f}, .order = d3 ? 10 : 9, .facing = d3, .elev = e});
      // clang-format on
    }
  }
  if (t.chameleon) {
    constexpr Core::Color LETTERS[] = {'R', 'G', 'B'};
    for (int k = 0; k < 3; ++k) {
      const float dx = 0.13f * static_cast<float>(k - 1);
      // The dot of the present colour is nearly twice as wide as the other two; for a thief with
      // no colour all three stay small.
      const float size = t.color == LETTERS[k] ? 0.11f : 0.06f;
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {x + dx, d3 ? y : y + 0.5f * R + 0.18f}, .size = Sq(size), .col = *BeamCol(LETTERS[k]), .order = 9, .facing = d3, .elev = top + 0.14f});
      // clang-format on
    }
  }
  const float yc = y + 0.5f * R + 0.16f;  // the crown's base in the flat view
  // The crown is a band with three points, the middle one tallest.
  if (t.boss) {
    if (d3) {
      out.push_back(
          {.shape = Shape::Cylinder, .at = p, .size = Sq(0.34f), .col = GOLD, .elev = 2.02f * R, .h = 0.1f});
      // clang-format off
      out.push_back({.shape = Shape::Cube, .at = {x - 0.11f, y}, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.09f, .h = 0.1f});
      out.push_back({.shape = Shape::Cube, .at = {x + 0.11f, y}, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.09f, .h = 0.1f});
      out.push_back({.shape = Shape::Cube, .at = p, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.11f, .h = 0.14f});
      // clang-format on
    } else {
      out.push_back({.shape = Shape::Square, .at = {x, yc}, .size = {0.34f, 0.1f}, .col = GOLD, .order = 8});
      // clang-format off
      out.push_back({.shape = Shape::Square, .at = {x - 0.1f, yc + 0.07f}, .size = {0.08f, 0.1f}, .col = GOLD, .order = 8});
      out.push_back({.shape = Shape::Square, .at = {x + 0.1f, yc + 0.07f}, .size = {0.08f, 0.1f}, .col = GOLD, .order = 8});
      // clang-format on
      out.push_back(
          {.shape = Shape::Square, .at = {x, yc + 0.09f}, .size = {0.08f, 0.14f}, .col = GOLD, .order = 8});
    }
    for (int k = -2; k <= 2; ++k) {
      // Five pips stand for hp: 3 lights k = -2, -1 and 0, and more than 5 looks the same as 5.
      const Color pip = k + 2 < t.hp ? Color{1, 0.35f, 0.32f, 1} : Color{0.25f, 0.22f, 0.24f, 0.8f};
      const float px = x + 0.11f * static_cast<float>(k);
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {px, d3 ? y : yc + 0.2f}, .size = Sq(0.055f), .col = pip, .order = 9, .facing = d3, .elev = top + 0.34f});
      // clang-format on
    }
  }
  // Plates on a side: `along` spans the side (x for top and bottom, y for left and right).
  auto plate = [&](Core::Side side, float along, float across, Color col) {
    // The plate sits just off the body on the given side. A side facing left or right swaps the
    // sizes, so a flat shield of 0.52 by 0.1 becomes 0.1 wide and 0.52 high there.
    const Vec3 v = SideVec(side);
    const bool horizontal = side == Core::Side::Left || side == Core::Side::Right;
    const Vec2 size = horizontal ? Vec2{across, along} : Vec2{along, across};
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cube, .at = p + (0.5f * R + 0.14f) * Vec2(v), .size = size, .col = col, .elev = 0.42f, .h = 0.8f});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Rounded, .at = p + (0.5f * R + 0.12f) * Vec2(v), .size = size, .col = col, .order = 8});
      // clang-format on
    }
  };
  // Shield and mirror are tested apart, so a thief can show both, each on its own side.
  if (t.shield != Core::Side::None) plate(t.shield, d3 ? 0.56f : 0.52f, 0.1f, {0.68f, 0.75f, 0.84f, 1});
  if (t.mirror != Core::Side::None) plate(t.mirror, d3 ? 0.52f : 0.48f, 0.07f, {0.8f, 0.93f, 1, 1});
  if (t.splits > 0)
    // clang-format off
    out.push_back({.shape = Shape::Ring, .at = p, .size = Sq(R + 0.2f), .col = {0.75f, 0.52f, 0.99f, 0.7f}, .order = 6});
  // clang-format on
  if (t.blink)
    // clang-format off
    out.push_back({.shape = Shape::Ring, .at = p, .size = Sq(R + 0.16f), .col = {0.49f, 0.83f, 0.99f, 0.55f}, .order = 6});
  // clang-format on
  if (t.carrier) {
    // clang-format off
    out.push_back({.shape = Shape::Disc, .at = d3 ? p : Vec2{x, y + 0.5f * R + 0.2f}, .size = Sq(0.14f), .col = GOLD, .order = 9, .facing = d3, .elev = top + 0.15f});
    // clang-format on
    out.push_back(
        {.shape = Shape::Ring, .at = p, .size = Sq(R + 0.1f), .col = {1, 0.82f, 0.24f, 0.8f}, .order = 8});
  }
}

void DrawThieves(const DuelState& S, Effects& fx, BoardPiecesState& st, const BoardFrame& f, Figures& fig,
                 DrawKit& kit) {
  for (const Core::ThiefPtr& tp : S.robbers) {
    const Thief& t = *tp;
    const MoverKey key{MoverKey::Kind::Thief, t.id};
    // Smooth has to run before WalkOf and FaceOf below, which return what it stored for this key.
    const Vec3 p3 = st.motion.Smooth(key, At3(t.cell()), 10, f.dt, fx.simScale);
    const Vec2 p(p3);
    const float R = t.boss ? BOSS_R : THIEF_R;
    const Color C = ThiefColour(S, t);
    // On a ghost tick a real thief leaves an after-image at its smoothed position, not at its
    // cell, so the trail follows the glide. Decoys leave none.
    if (fx.ghostTick && !t.decoy) fx.ghosts.push_back({.p = p3, .R = R, .life = 1, .col = C});
    fig.DrawThiefBody(p, R, C, t.decoy ? 0.4f : 1.0f, 7, S.assassinMode, st.motion.WalkOf(key),
                      st.motion.FaceOf(key));
    // One scratch list serves all thieves; without clearing it, each would be drawn with the
    // markers of those before it.
    st.scratch.clear();
    ThiefMarkers(S, t, p, R, C, f, st.scratch);
    DrawModel(kit, st.scratch);
  }
}

void DrawPackages(const DuelState& S, const Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                  DrawKit& kit) {
  constexpr Color KINDS[] = {{0.72f, 0.51f, 0.23f, 1}, {0.6f, 0.63f, 0.66f, 1}, {0.49f, 0.54f, 0.35f, 1}};
  for (const DuelState::Package& pk : S.packages) {
    const MoverKey key{MoverKey::Kind::Package, pk.id};
    const Vec2 p(st.motion.Smooth(key, At3({pk.c, pk.r}), 4.5f, f.dt, fx.simScale));
    // C++ keeps the sign in a remainder, so the second step is needed for negative kinds: -1 gives
    // 2, and 4 gives 1.
    const Color K = KINDS[((pk.kind % 3) + 3) % 3];
    if (f.use3D) {
      // clang-format off
      const Piece parts[] = {
          {.shape = Shape::Cube, .at = p, .size = {0.8f, 0.76f}, .col = K, .elev = 0.5f, .h = 1},
          {.shape = Shape::Cube, .at = p, .size = {0.82f, 0.1f}, .col = {0.25f, 0.2f, 0.12f, 1}, .elev = 1.005f, .h = 0.02f},
      };
      // clang-format on
      DrawModel(kit, parts);
    } else {
      // clang-format off
      const Piece parts[] = {
          {.shape = Shape::Box, .at = p, .size = Sq(0.72f), .col = K, .order = 9},
          {.shape = Shape::Line, .at = {p.x, p.y + 0.32f}, .col = {0, 0, 0, 0.3f}, .order = 10, .to = {p.x, p.y - 0.32f}, .width = 0.035f},
      };
      // clang-format on
      DrawModel(kit, parts);
    }
  }
}

// ---- items 12 to 16: fog, the redirector, emitters, aiming, placed mirrors ----

void DrawFog(const DuelState& S, const BoardFrame& f, DrawKit& kit) {
  for (Core::Cell cell : S.fog) {
    if (S.IsFogRevealed(cell.c, cell.r, f.nowMs)) continue;
    const Vec2 p = At(cell);
    // Offsets and size come from the cell's coordinates, so a cell looks the same in each frame
    // without stored data. Column 2, row 1 gives g = 3 and h = -1: the large puff moves by (0.15,
    // -0.09) with size 1.91 and the small one goes the other way, by (-0.33, 0.144).
    const int g = (13 * cell.r + 7 * cell.c) % 4;
    const int h = (cell.c + cell.r) % 3 - 1;
    const float gf = static_cast<float>(g) - 1.5f, hf = static_cast<float>(h);
    const Vec2 a{p.x + 0.1f * gf, p.y + 0.09f * hf};
    const Vec2 b{p.x - 0.22f * gf, p.y - 0.144f * hf};
    // At 1.55 to 1.91 across, a puff overlaps the next cells, so a block of fog closes up.
    const float s = 1.55f + 0.12f * static_cast<float>(g);
    if (f.use3D) {
      // clang-format off
      const Piece puffs[] = {
          {.shape = Shape::Sphere, .at = a, .size = Sq(s), .col = {0.6f, 0.63f, 0.68f, 0.95f}, .elev = 0.55f, .h = 0.95f, .glass = true},
          {.shape = Shape::Sphere, .at = b, .size = Sq(0.55f * s), .col = {0.74f, 0.77f, 0.82f, 0.7f}, .elev = 0.95f, .h = 0.42f, .glass = true},
      };
      // clang-format on
      DrawModel(kit, puffs);
    } else {
      // clang-format off
      const Piece puffs[] = {
          {.shape = Shape::Disc, .at = a, .size = Sq(s), .col = {0.6f, 0.63f, 0.68f, 0.93f}, .order = 10},
          {.shape = Shape::Disc, .at = b, .size = Sq(0.5f * s), .col = {0.74f, 0.77f, 0.82f, 0.45f}, .order = 11},
      };
      // clang-format on
      DrawModel(kit, puffs);
    }
  }
}

void DrawRedirector(const DuelState& S, bool use3D, DrawKit& kit) {
  const Vec2 c = At(S.BASKET);
  // The mask keeps the index in 0 to 3 for any turn count: 5 gives 1 and -1 gives 3.
  const Core::Dir dir = Core::DuelData::DIRS[static_cast<std::size_t>(S.basketAngle & 3)];
  const Vec2 d{static_cast<float>(dir.dx), static_cast<float>(-dir.dy)};
  const Vec2 tip = c + 0.36f * d;
  // The angle is in degrees anticlockwise from +x, after the row flip above, so an arrow up the
  // board has 90.
  const float th = std::atan2(d.y, d.x) * 180 / PI;
  const Color arrow{0.49f, 0.83f, 0.99f, 1};
  DrawPiece(kit,
            {.shape = Shape::Ring, .at = c, .size = Sq(0.62f), .col = {0.22f, 0.74f, 0.97f, 1}, .order = 6});
  if (use3D) {
    // clang-format off
    const Piece parts[] = {
        {.shape = Shape::Cylinder, .at = c, .size = Sq(0.52f), .col = {0.15f, 0.32f, 0.44f, 1}, .elev = 0.1f, .h = 0.2f},
        {.shape = Shape::Cube, .at = c + 0.16f * d, .size = {0.34f, 0.1f}, .col = arrow, .turn = th, .elev = 0.25f, .h = 0.07f},
        {.shape = Shape::Sphere, .at = tip, .size = Sq(0.13f), .col = arrow, .elev = 0.25f, .h = 0.13f},
    };
    // clang-format on
    DrawModel(kit, parts);
  } else {
    const Piece parts[] = {
        {.shape = Shape::Line, .at = c, .col = arrow, .order = 7, .to = c + 0.3f * d, .width = 0.07f},
        {.shape = Shape::Triangle, .at = tip, .size = Sq(0.16f), .col = arrow, .order = 7, .turn = th},
    };
    DrawModel(kit, parts);
  }
}

void DrawAim(const DuelState& S, const BoardFrame& f, Muzzle mz, DrawKit& kit) {
  const Vec2 from = mz.m + 0.14f * mz.e;
  if (f.aiming) {
    // aimDir has y up the board, whereas cells count rows downwards, so y is negated for the
    // preview.
    const Core::Cell T = S.ThrowPreview(f.aimDir.x, -f.aimDir.y);
    const Vec2 c = At(T);
    const Color col{1, 0.72f, 0.25f, 0.85f};
    kit.DrawLine({from, -mz.E}, {c, -0.04f}, col, 0.05f, 16);
    DrawPiece(kit, {.shape = Shape::Ring, .at = c, .size = Sq(0.5f), .col = col, .order = 16});
    DrawPiece(kit, {.shape = Shape::Disc, .at = c, .size = Sq(0.14f), .col = col, .order = 16});
  } else if (!S.over && !f.panelUp) {
    // With no aim in progress a short faint line leaves the emitter, unless the game is over or a
    // panel is up. The max keeps its far end from dropping behind the board plane.
    kit.DrawLine({from, -mz.E}, {mz.m + 1.15f * mz.e, -std::max(mz.E - 0.28f, 0.0f)}, {1, 0.45f, 0.3f, 0.28f},
                 0.035f, 5);
  }
}

void DrawMirrors(const DuelState& S, BoardPiecesState& st, const BoardFrame& f, Figures& fig, DrawKit& kit) {
  // Forgetting mirrors that are gone lets one placed later on the same cell rise again from the
  // start.
  std::erase_if(st.mirrorRiseAt, [&](const auto& kv) { return !S.pm.Has(kv.first); });
  for (const auto& [cell, glyph] : S.pm) {
    // try_emplace stores the time on the first sight of a mirror and returns the stored one after
    // that.
    const float born = st.mirrorRiseAt.try_emplace(cell, f.time).first->second;
    const float t = std::clamp((f.time - born) / BoardPiecesState::MIRROR_RISE_SEC, 0.0f, 1.0f);
    // A cubic ease-out: half-way through the time the mirror is already at 0.875 of its size.
    const float rise = 1 - (1 - t) * (1 - t) * (1 - t);
    const Vec2 p = At(cell);
    const bool slash = glyph == '/';
    if (rise < 1) {
      // clang-format off
      DrawPiece(kit, {.shape = Shape::Ring, .at = p, .size = Sq(0.52f + 0.46f * rise), .col = {0.55f, 0.85f, 1, 0.75f * (1 - rise)}, .order = 6});
      // clang-format on
    }
    if (f.use3D) {
      fig.Mirror3(p, slash, rise);
      continue;
    }
    // A glyph other than '/' is taken as the opposite diagonal. The plate's length grows with rise
    // while its thickness stays.
    const float turn = slash ? 45.0f : -45.0f;
    // clang-format off
    const Piece plate[] = {
        {.shape = Shape::Rounded, .at = p, .size = {0.84f * rise, 0.14f}, .col = {0.29f, 0.62f, 1, 1}, .order = 8, .turn = turn},
        {.shape = Shape::Rounded, .at = p, .size = {0.8f * rise, 0.05f}, .col = {0.85f, 0.94f, 1, 1}, .order = 9, .turn = turn},
    };
    // clang-format on
    DrawModel(kit, plate);
  }
}

}  // namespace

// ---- glide and walk cycle ----

Vec3 Motion::Smooth(MoverKey key, Vec3 target, float speed, float dt, float simScale) {
  // Keeps a drawn position per key and moves it towards the target by at most one step. A key seen
  // for the first time, or a gap over 1.6, jumps straight there with the stride reset: a diagonal
  // step of 1.41 still glides, a move of two cells does not.
  auto it = lerpPos.find(key);
  if (it == lerpPos.end() || glm::length(it->second - target) > 1.6f) {
    lerpPos[key] = target;
    walkPh[key] = 0;
    return target;
  }
  const Vec3 from = it->second;
  // At speed 10 and a simScale of 1, a frame of 0.02 s covers 0.2 units; a simScale of 0 stops the
  // glide.
  const float step = dt * speed * simScale;
  const Vec3 gap = target - from;
  const float dist = glm::length(gap);
  // Landing on the target when it is within a step prevents overshoot, and it also keeps a gap of
  // zero away from the division.
  const Vec3 to = dist <= step ? target : from + gap * (step / dist);
  it->second = to;
  const float dx = to.x - from.x;
  // A move straight up or down the board leaves the facing as it was.
  if (std::abs(dx) > 0.0005f) faceX[key] = dx < 0 ? -1.0f : 1.0f;
  float& ph = walkPh[key];
  const float moved = glm::length(to - from);
  if (moved > 0.0004f) {
    // The stride follows the distance covered, not the time; a cell adds 9.5, about three times
    // pi.
    ph += 9.5f * moved;
  } else {
    // Settle on the nearest stride end, where both feet are level.
    const float m = ph - PI * std::floor(ph / PI);
    // At rest the phase goes to the nearer multiple of pi: 4.0 goes down towards 3.14 and 5.0 up
    // towards 6.28. The cap of 1 keeps a long frame from overshooting.
    ph += (m <= PI / 2 ? -m : PI - m) * std::min(14 * dt, 1.0f);
  }
  return to;
}

// Finds without inserting, so asking about an unknown key gives 0 and stores nothing.
float Motion::WalkOf(MoverKey key) const {
  auto it = walkPh.find(key);
  return it == walkPh.end() ? 0.0f : it->second;
}

// 0 means that no sideways move has been seen for the key; otherwise the result is -1 or 1.
float Motion::FaceOf(MoverKey key) const {
  auto it = faceX.find(key);
  return it == faceX.end() ? 0.0f : it->second;
}

void Motion::Clear() {
  lerpPos.clear();
  walkPh.clear();
  faceX.clear();
}

// Unlike Clear, this keeps the facing: movers appear at their targets on the next Smooth but still
// look the way they did.
void Motion::Snap() {
  lerpPos.clear();
  walkPh.clear();
}

// ---- the board pass ----

void RenderAfterIce(const DuelState& S, Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                    DrawKit& kit) {
  Figures fig(kit, f.use3D, f.time);
  DrawTraps(S, kit);
  DrawBombs(S, f, kit);
  DrawCorpses(S, fig, kit);
  if (S.assassinMode) {
    DrawLeader(S, f, fig, kit);
  } else {
    DrawDoors(S, fig, kit);
  }
  DrawHostages(S, f, fig, kit);
  DrawPeople(S, fx, st, f, fig);
  DrawGhosts(fx, f.use3D, kit);
  for (const Fallen& fallen : fx.fallen) fig.Dying3(fallen);
  DrawThieves(S, fx, st, f, fig, kit);
  DrawPackages(S, fx, st, f, kit);
  DrawFog(S, f, kit);
  DrawRedirector(S, f.use3D, kit);
  // The first emitter's muzzle is kept for the aim line; the second emitter is drawn for its
  // picture alone.
  const Muzzle mz = fig.DrawEmitter(S.EMIT, S.EMIT_DIR);
  // EMIT2 and EMIT2_DIR are read through without a test of their own, so DualEmit has to imply
  // that both are set.
  if (S.DualEmit()) fig.DrawEmitter(*S.EMIT2, *S.EMIT2_DIR);
  DrawAim(S, f, mz, kit);
  DrawMirrors(S, st, f, fig, kit);
  DrawBeams(S, st, f, kit);
  DrawOverlays(S, fx, f, kit);
  // Closes the kit's frame, so the board's draws have to come before it.
  kit.EndFrame();
}

}  // namespace Tessivar::Game
