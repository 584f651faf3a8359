// The pieces of the duel board that do not walk: traps, bombs, corpses, the doors, the packages on
// their belts, the fog and the redirector.
#include <cmath>
#include <numbers>

#include "core/duel/duel_data.h"
#include "core/duel/duel_state.h"
#include "game/main/board/layers.h"
#include "game/main/effects.h"
#include "game/main/figures.h"

namespace Tessivar::Game {

using Core::DuelState;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Degrees to radians, for std::cos and std::sin; Piece::turn takes degrees and needs no
// conversion.
float Rad(float deg) { return deg * PI / 180; }

// The way out of the board from a door cell.
Vec2 DoorOut(Core::Cell d) {
  // Columns are tested before rows, so a door in a corner opens sideways: cell (0, 0) gives {-1,
  // 0}, not {0, 1}. Row 0 is the top of the board and y grows upward, hence {0, 1} for it; a cell
  // in columns 1 to 6 that is not in row 0 falls through to downward.
  if (d.c < 1) return {-1, 0};
  if (d.c > 6) return {1, 0};
  return d.r < 1 ? Vec2{0, 1} : Vec2{0, -1};
}

// A size given along the board edge and across it (along u), as the board's x and y.
Vec2 EdgeSize(Vec2 u, float along, float across) {
  // Relies on u being a unit vector along one axis. With u = {-1, 0} the edge runs vertically, so
  // along 0.94 and across 0.62 become {0.62, 0.94}; with u = {0, 1} they stay {0.94, 0.62}.
  return std::abs(u.x) > 0.5f ? Vec2{across, along} : Vec2{along, across};
}

constexpr Color BOMB_BODY{0.16f, 0.16f, 0.2f, 1};
constexpr Color BOMB_FUSE{0.55f, 0.42f, 0.25f, 1};

// The spark's colour at blink strength a.
Color Spark(float a) { return {1, 0.75f + 0.2f * a, 0.2f, 1}; }

// Here a is the blink strength from DrawBombs, 0 to 1. It swells the spark from 0.1 to 0.15 and,
// through Spark, shifts it from orange towards yellow.
void Bomb3(Vec2 p, float a, DrawKit& kit) {
  const float x = p.x, y = p.y;
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Sphere, .at = p, .size = Sq(0.4f), .col = BOMB_BODY, .elev = 0.21f, .h = 0.4f},
      {.shape = Shape::Cylinder, .at = {x + 0.06f, y + 0.06f}, .size = Sq(0.045f), .col = BOMB_FUSE, .elev = 0.44f, .h = 0.14f},
      {.shape = Shape::Disc, .at = {x + 0.06f, y + 0.06f}, .size = Sq(0.1f + 0.05f * a), .col = Spark(a), .order = 7, .facing = true, .elev = 0.54f},
  };
  // clang-format on
  DrawModel(kit, parts);
}

// The flat view has no height, so order does the stacking: body 5, highlight and fuse 6, spark 7.
// The spark sits just past the fuse's far end and has to move with it.
void FlatBomb(Vec2 p, float a, DrawKit& kit) {
  const float x = p.x, y = p.y;
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Ball, .at = p, .size = Sq(0.4f), .col = BOMB_BODY, .order = 5},
      {.shape = Shape::Disc, .at = {x - 0.07f, y + 0.07f}, .size = {0.1f, 0.08f}, .col = {1, 1, 1, 0.35f}, .order = 6},
      {.shape = Shape::Line, .at = {x + 0.1f, y + 0.16f}, .col = BOMB_FUSE, .order = 6, .to = {x + 0.2f, y + 0.3f}, .width = 0.035f},
      {.shape = Shape::Disc, .at = {x + 0.22f, y + 0.32f}, .size = Sq(0.09f + 0.05f * a), .col = Spark(a), .order = 7},
  };
  // clang-format on
  DrawModel(kit, parts);
}

// Three pips under a bomb, lit for the steps left before it goes off.
void FusePips(Vec2 p, int ttl, DrawKit& kit) {
  for (int k = -1; k <= 1; ++k) {
    // With ttl 2, k = -1 and k = 0 give 0 < 2 and 1 < 2 and are lit, while k = 1 gives 2 < 2 and
    // stays dark. A ttl of 3 or more lights the whole row, and 0 or less lights none.
    const Color pip = k + 1 < ttl ? Color{1, 0.55f, 0.25f, 1} : Color{0.3f, 0.28f, 0.3f, 0.7f};
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Disc, .at = {p.x + 0.12f * static_cast<float>(k), p.y - 0.3f}, .size = Sq(0.05f), .col = pip, .order = 7});
    // clang-format on
  }
}

void FlatCorpse(Vec2 p, DrawKit& kit) {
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

// The flat door beyond the board edge of cell centre c, u pointing out of the board.
void FlatDoor(Vec2 c, Vec2 u, DrawKit& kit) {
  // Distances along u are from the cell centre, whose edge is at 0.5. The frame is 0.62 deep
  // around 0.58, so it spans 0.27 to 0.89 and straddles that edge instead of starting at it.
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

// An arrow on the door's cell whose point lies inward of the cell centre, in both views.
void DoorArrow(Vec2 c, Vec2 u, DrawKit& kit) {
  const Color mark{0.13f, 0.77f, 0.58f, 0.55f};
  // The unit vector at right angles to u, used to spread the two barbs: u = {0, 1} gives w = {1,
  // 0}. Both barbs start at the point, c - 0.2u, and run back outward to c - 0.05u, 0.13 to either
  // side.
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

}  // namespace

// Each trap is a ring with eight teeth. The ring's size is a diameter, so the teeth start on it at
// radius 0.23 and end at 0.13; changing 0.46 means changing 0.23 too.
void DrawTraps(const DuelState& S, DrawKit& kit) {
  const Color col{1, 0.36f, 0.36f, 0.95f};
  for (Core::Cell cell : S.traps) {
    const Vec2 p = At(cell);
    DrawPiece(kit, {.shape = Shape::Ring, .at = p, .size = Sq(0.46f), .col = col, .order = 4});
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
  for (const DuelState::Bomb& b : S.bombs) {
    const Vec2 p = At({b.c, b.r});
    // The blink turns three times faster once ttl is 1 or less. Taking the absolute value keeps a
    // within 0 to 1 and halves the sine's period, so the spark peaks about every 0.79 s at rate 4
    // and every 0.26 s at rate 12.
    const float a = std::abs(std::sin((b.ttl > 1 ? 4.0f : 12.0f) * f.time));  // the spark's blink
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Disc, .at = {p.x + 0.02f, p.y - 0.08f}, .size = {0.42f, 0.22f}, .col = {0, 0, 0, 0.25f}, .order = 4});
    // clang-format on
    if (f.use3D) {
      Bomb3(p, a, kit);
    } else {
      FlatBomb(p, a, kit);
    }
    FusePips(p, b.ttl, kit);
  }
}

// No BoardFrame is passed here, so the view comes from fig, which RenderAfterIce builds from the
// same f.use3D.
void DrawCorpses(const DuelState& S, Figures& fig, DrawKit& kit) {
  for (Core::Cell cell : S.corpses) {
    if (fig.use3D()) {
      fig.Corpse3(At(cell));
    } else {
      FlatCorpse(At(cell), kit);
    }
  }
}

// RenderAfterIce calls this only when assassinMode is off; otherwise the leader is drawn in its
// place. The arrow is added after either door model, so both must take the same outward u.
void DrawDoors(const DuelState& S, Figures& fig, DrawKit& kit) {
  for (Core::Cell d : S.doors) {
    const Vec2 c = At(d), u = DoorOut(d);
    if (fig.use3D()) {
      fig.Door3(c, u);
    } else {
      FlatDoor(c, u, kit);
    }
    DoorArrow(c, u, kit);
  }
}

void DrawPackages(const DuelState& S, const Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                  DrawKit& kit) {
  constexpr Color KINDS[] = {{0.72f, 0.51f, 0.23f, 1}, {0.6f, 0.63f, 0.66f, 1}, {0.49f, 0.54f, 0.35f, 1}};
  for (const DuelState::Package& pk : S.packages) {
    // The kind is part of the key, so a package and a thief with equal ids keep separate glides in
    // st.motion.
    const MoverKey key{MoverKey::Kind::Package, pk.id};
    const Vec2 p(st.motion.Smooth(key, At3({pk.c, pk.r}), 4.5f, f.dt, fx.simScale));
    // The double remainder keeps the index in 0 to 2 even for a negative kind, since % keeps the
    // sign in C++: -1 gives -1, then 2, then 2. Kind 4 wraps to 1.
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

void DrawFog(const DuelState& S, const BoardFrame& f, DrawKit& kit) {
  for (Core::Cell cell : S.fog) {
    // The reveal is checked against nowMs, in milliseconds, not against f.time, which is in
    // seconds.
    if (S.IsFogRevealed(cell.c, cell.r, f.nowMs)) continue;
    const Vec2 p = At(cell);
    // The variation is computed from the cell alone, so a puff keeps its shape from frame to frame
    // while neighbours differ. Cell c = 2, r = 3 gives g = 53 % 4 = 1 and h = 5 % 3 - 1 = 1.
    const int g = (13 * cell.r + 7 * cell.c) % 4;
    const int h = (cell.c + cell.r) % 3 - 1;
    // Centring g on 1.5 makes gf run from -1.5 to 1.5 without ever being 0, so the puffs always
    // shift sideways. The small puff b moves the opposite way to a: for g = 1, a goes 0.05 left
    // and b 0.11 right.
    const float gf = static_cast<float>(g) - 1.5f, hf = static_cast<float>(h);
    const Vec2 a{p.x + 0.1f * gf, p.y + 0.09f * hf};
    const Vec2 b{p.x - 0.22f * gf, p.y - 0.144f * hf};
    // From 1.55 to 1.91, wider than a cell, so neighbouring puffs overlap into one bank and also
    // reach over the edges of cells without fog.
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
  // The mask wraps the angle into 0 to 3 for negative values too: 5 gives 1 and -1 gives 3. The
  // order of DIRS therefore decides what each quarter turn means.
  const Core::Dir dir = Core::DuelData::DIRS[static_cast<std::size_t>(S.basketAngle & 3)];
  // Rows count downward while y points up, so dy changes sign.
  const Vec2 d{static_cast<float>(dir.dx), static_cast<float>(-dir.dy)};
  const Vec2 tip = c + 0.36f * d;
  // In degrees, as turn expects: d = {0, 1} gives 90. The 3D bar is long in x when unturned, so
  // this lays it along d.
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
    // The shaft ends at 0.3, short of the tip centre at 0.36, and the 0.16 wide triangle covers
    // the join.
    const Piece parts[] = {
        {.shape = Shape::Line, .at = c, .col = arrow, .order = 7, .to = c + 0.3f * d, .width = 0.07f},
        {.shape = Shape::Triangle, .at = tip, .size = Sq(0.16f), .col = arrow, .order = 7, .turn = th},
    };
    DrawModel(kit, parts);
  }
}

}  // namespace Tessivar::Game
