// Small theme props scattered over the free cells of the floor: coins, banknotes, crates, pots,
// books, tablets, plants, wafers, busts and rope stanchions.
#include "game/kit/themes.h"
#include "game/main/ground/ground.h"
#include "game/main/ground/ground_paint.h"
#include "game/main/ground/marks.h"

namespace Tessivar::Game {
namespace {

using namespace Ground;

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

// A prop's cell: picked by a fixed pattern, and left bare when anything of the room stands there.
bool PropCell(const Core::DuelState& S, int col, int row) {
  if ((41 * row + 29 * col) % 17 != 3) return false;
  if (S.IsWall(col, row) || S.IsDoor(col, row) || S.IsLeader(col, row)) return false;
  return !(S.EMIT == Core::Cell{col, row} || S.BASKET == Core::Cell{col, row});
}

}  // namespace

void DrawStageProps(const GroundView& v) {
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      if (!PropCell(v.S, j, i)) continue;
      const Vec3 q = P(F(j) - 3.5f + 0.22f, 3.5f - F(i) - 0.2f);
      DrawThemeMarks(v.kit, PROPS, v.T.id, q);
      if (v.T.id == "summit") {
        const Vec3 rope[] = {q + P(-0.12f, 0.17f), q + P(0.01f, 0.11f), q + P(0.14f, 0.17f)};
        v.kit.DrawPath(rope, {0.72f, 0.2f, 0.26f, 1}, 0.035f, 2);
      }
    }
  }
}

}  // namespace Tessivar::Game
