// The people of the duel board: the leader to protect, the hostages with their tethers and alarm
// marks, and the civilians and guards walking between cells.
#include <cmath>

#include "core/duel/duel_data.h"
#include "core/duel/duel_state.h"
#include "game/main/board/layers.h"
#include "game/main/effects.h"
#include "game/main/figures.h"

namespace Tessivar::Game {

using Core::DuelState;

namespace {

constexpr Color LEADER_STAR{1, 0.88f, 0.54f, 1};

// The cross over the 3D leader's head.
void LeaderCross3(Vec2 p, DrawKit& kit) {
  // clang-format off
  const Piece cross[] = {
      {.shape = Shape::Square, .at = p, .size = {0.22f, 0.05f}, .col = LEADER_STAR, .order = 8, .facing = true, .elev = 1.32f},
      {.shape = Shape::Square, .at = p, .size = {0.05f, 0.22f}, .col = LEADER_STAR, .order = 8, .facing = true, .elev = 1.32f},
  };
  // clang-format on
  DrawModel(kit, cross);
}

// The flat leader: a person with a tie and a star above the head.
void FlatLeader(Core::Cell cell, Figures& fig, DrawKit& kit) {
  fig.DrawPerson(static_cast<float>(cell.c), static_cast<float>(cell.r), LEADER_LOOK, 6);
  const Vec2 p = At(cell);
  const float x = p.x, y = p.y;
  const Vec2 s{x, y + 0.45f};
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Rounded, .at = {x, y - 0.1f}, .size = {0.1f, 0.22f}, .col = {0.55f, 0.15f, 0.2f, 1}, .order = 8},
      {.shape = Shape::Square, .at = s, .size = {0.22f, 0.05f}, .col = LEADER_STAR, .order = 8},
      {.shape = Shape::Square, .at = s, .size = {0.05f, 0.22f}, .col = LEADER_STAR, .order = 8},
      {.shape = Shape::Square, .at = s, .size = {0.14f, 0.04f}, .col = LEADER_STAR, .order = 8, .turn = 45},
      {.shape = Shape::Square, .at = s, .size = {0.14f, 0.04f}, .col = LEADER_STAR, .order = 8, .turn = -45},
  };
  // clang-format on
  DrawModel(kit, parts);
}

// The rope from a hostage to the first wall or board edge beside it, in direction order; none when
// it has neither.
void HostageTether(const DuelState& S, Core::Cell h, DrawKit& kit) {
  const Vec2 p = At(h);
  for (Core::Dir dir : Core::DuelData::DIRS) {
    const Core::Cell n = Core::Step(h, dir);
    const bool off = n.c < 0 || n.c >= 8 || n.r < 0 || n.r >= 8;
    if (!off && !S.IsWall(n.c, n.r)) continue;
    const Vec2 d{static_cast<float>(dir.dx), static_cast<float>(-dir.dy)};
    // clang-format off
    const Piece tether[] = {
        {.shape = Shape::Line, .at = p + 0.2f * d, .col = {0.58f, 0.4f, 0.15f, 1}, .order = 7, .to = p + 0.52f * d, .width = 0.05f},
        {.shape = Shape::Disc, .at = p + 0.52f * d, .size = Sq(0.07f), .col = {0.42f, 0.3f, 0.12f, 1}, .order = 7},
    };
    // clang-format on
    DrawModel(kit, tether);
    return;
  }
}

// The alarm mark over a hostage at p, raised by bob.
void HostageAlarm(Vec2 p, float bob, bool use3D, DrawKit& kit) {
  const Color alarm{1, 0.85f, 0.3f, 1};
  if (use3D) {
    // clang-format off
    const Piece mark[] = {
        {.shape = Shape::Square, .at = p, .size = {0.06f, 0.16f}, .col = alarm, .order = 9, .facing = true, .elev = 1.34f + bob},
        {.shape = Shape::Disc, .at = p, .size = Sq(0.06f), .col = alarm, .order = 9, .facing = true, .elev = 1.2f + bob},
    };
    // clang-format on
    DrawModel(kit, mark);
  } else {
    // clang-format off
    const Piece mark[] = {
        {.shape = Shape::Square, .at = {p.x + 0.24f, p.y + 0.42f + bob}, .size = {0.05f, 0.13f}, .col = alarm, .order = 9},
        {.shape = Shape::Disc, .at = {p.x + 0.24f, p.y + 0.31f + bob}, .size = Sq(0.05f), .col = alarm, .order = 9},
    };
    // clang-format on
    DrawModel(kit, mark);
  }
}

}  // namespace

void DrawLeader(const DuelState& S, const BoardFrame& f, Figures& fig, DrawKit& kit) {
  const Vec2 p = At(S.LEADER);
  // clang-format off
  DrawPiece(kit, {.shape = Shape::Ring, .at = p, .size = Sq(0.8f), .col = {0.89f, 0.71f, 0.29f, 0.45f + 0.09f * std::sin(3 * f.time)}, .order = 5});
  // clang-format on
  if (f.use3D) {
    fig.Leader3(p);
    LeaderCross3(p, kit);
  } else {
    FlatLeader(S.LEADER, fig, kit);
  }
}

void DrawHostages(const DuelState& S, const BoardFrame& f, Figures& fig, DrawKit& kit) {
  const float bob = 0.03f * std::sin(5 * f.time);
  for (Core::Cell h : S.hostages) {
    fig.DrawHostageFigure(At(h));
    HostageTether(S, h, kit);
    HostageAlarm(At(h), bob, f.use3D, kit);
  }
}

void DrawPeople(const DuelState& S, const Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                Figures& fig) {
  int idx = 0;
  for (const Core::Walker& c : S.civilians) {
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

}  // namespace Tessivar::Game
