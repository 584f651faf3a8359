// The beams of the last shot and the overlays above the board.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/duel/duel_state.h"
#include "game/main/board_camera.h"
#include "game/main/board_pieces.h"
#include "game/main/effects.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

using Core::DuelState;

namespace {
constexpr float PI = std::numbers::pi_v<float>;
Vec2 At(Core::Cell cell) { return Vec2(CellPos(static_cast<float>(cell.c), static_cast<float>(cell.r))); }
}  // namespace

// Beams grow together at BEAM_SPEED until the longest path is covered, then stay up for BEAM_HOLD,
// so shorter ones are complete earlier and wait.
void DrawBeams(const DuelState& S, BoardPiecesState& st, const BoardFrame& f, DrawKit& kit) {
  if (!S.lastSim || st.beamStart <= 0) return;
  float L = 0;
  for (const Core::Beam& b : S.lastSim->beams) L = std::max(L, PathLength(b.path));
  if (f.time > st.beamStart + L / BoardPiecesState::BEAM_SPEED + BoardPiecesState::BEAM_HOLD) {
    // The start is tested for being above 0, so -99 marks the shot as finished and later calls
    // return at once.
    st.beamStart = -99;
    return;
  }
  const float reach = (f.time - st.beamStart) * BoardPiecesState::BEAM_SPEED;
  const float lift = f.use3D ? -0.42f : 0.0f;
  for (const Core::Beam& b : S.lastSim->beams) {
    GrowPath(b.path, reach, 8, st.pathScratch);
    if (st.pathScratch.size() < 2) continue;
    const Color B = BeamColorOf(S, b.color);
    // The dark line has to come before the loop below, which lifts the shared points in place.
    // GrowPath refills them for the next beam, so the lift does not carry over.
    kit.DrawPath(st.pathScratch, {0, 0, 0, 0.42f}, 0.2f, 13);
    for (Vec3& q : st.pathScratch) q.z = lift;
    kit.DrawPath(st.pathScratch, WithAlpha(B, 0.3f), 0.16f, 14);
    kit.DrawPath(st.pathScratch, B, 0.09f, 15);
    kit.DrawPath(st.pathScratch, {1, 1, 1, 0.75f}, 0.035f, 16);
  }
}

void DrawOverlays(const DuelState& S, const Effects& fx, const BoardFrame& f, DrawKit& kit) {
  DrawPiece(
      kit, {.shape = Shape::Vignette, .at = {0, 0}, .size = Sq(13.5f), .col = {0, 0, 0, 0.22f}, .order = 13});
  DrawEffects(fx, f.use3D, 0.72f, kit);
  if (f.adUntil > 0)
    DrawPiece(kit,
              {.shape = Shape::Square, .at = {0, 0}, .size = Sq(12), .col = {0, 0, 0, 0.55f}, .order = 31});
  const float sl = fx.sirenLife;
  if (sl > 0) {
    // The fade holds at full strength until sirenLife falls below 1.
    const float lam = std::clamp(sl, 0.0f, 1.0f);
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Square, .at = {0, 0}, .size = Sq(9.6f), .col = {0.89f, 0.29f, 0.29f, 0.16f * std::abs(std::sin(3.2f * PI * sl))}, .order = 28});
    // clang-format on
    const Vec2 e = At(S.EMIT);
    for (int k = 0; k < 3; ++k) {
      // The three rings run 0.34 of a cycle apart and wrap round. At lam = 0.5 the phases are 0,
      // 0.34 and 0.68, so the sizes are 0.7, 2.74 and 4.78, and a wider ring is fainter.
      const float v = 2 * (1 - lam) + 0.34f * static_cast<float>(k);
      const float ring = std::clamp(v - std::floor(v), 0.0f, 1.0f);
      // clang-format off
      DrawPiece(kit, {.shape = Shape::Ring, .at = e, .size = Sq(0.7f + 6 * ring), .col = {1, 0.36f, 0.32f, 0.55f * (1 - ring) * lam}, .order = 27});
      // clang-format on
    }
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Disc, .at = e, .size = Sq(0.46f * (0.55f + 0.45f * std::abs(std::sin(6.4f * PI * sl)))), .col = {1, 0.72f, 0.3f, 0.85f * lam}, .order = 27});
    // clang-format on
  }
  // A running siren takes over the red frame from the danger pulse, which swings between 0.06 and
  // 0.5 and stops once S.over is set.
  float D = 0;
  if (sl > 0) {
    D = 0.55f * std::abs(std::sin(3.2f * PI * sl));
  } else if (f.dangerNear && !S.over) {
    D = 0.28f + 0.22f * std::sin(7.1f * f.time);
  }
  if (D > 0.01f) {
    const Color col{0.89f, 0.29f, 0.29f, D};
    const Piece frame[] = {
        {.shape = Shape::Square, .at = {0, 4.35f}, .size = {9.4f, 0.16f}, .col = col, .order = 29},
        {.shape = Shape::Square, .at = {0, -4.35f}, .size = {9.4f, 0.16f}, .col = col, .order = 29},
        {.shape = Shape::Square, .at = {-4.35f, 0}, .size = {0.16f, 9.4f}, .col = col, .order = 29},
        {.shape = Shape::Square, .at = {4.35f, 0}, .size = {0.16f, 9.4f}, .col = col, .order = 29},
    };
    DrawModel(kit, frame);
  }
}

float PathLength(std::span<const Core::Cell> path) {
  float L = 0;
  // Starting at 1 gives 0 for an empty path or a single cell, and hypot makes a diagonal step
  // count 1.41.
  for (std::size_t i = 1; i < path.size(); ++i) {
    L += std::hypot(static_cast<float>(path[i].c - path[i - 1].c),
                    static_cast<float>(path[i].r - path[i - 1].r));
  }
  return L;
}

// Whole segments are used up one at a time and the last is cut. With segments of length 1, a reach
// of 2.5 gives the start, two corners and a point half-way along the third; a reach of 0 leaves
// just the start.
void GrowPath(std::span<const Core::Cell> path, float reach, int n, std::vector<Vec3>& out) {
  out.clear();
  if (path.empty()) return;
  out.push_back(CellPosN(path[0].c, path[0].r, n));
  for (std::size_t i = 1; i < path.size() && reach > 0; ++i) {
    const Vec3 a = CellPosN(path[i - 1].c, path[i - 1].r, n);
    const Vec3 b = CellPosN(path[i].c, path[i].r, n);
    const float len = glm::length(b - a);
    if (reach >= len) {
      out.push_back(b);
      reach -= len;
    } else {
      // Here reach is above 0 and below len, so len cannot be 0 in the division.
      out.push_back(a + (b - a) * (reach / len));
      break;
    }
  }
}

// Shock and particle lives are clamped at 0 so that an expired one still in the list gets no
// negative opacity.
void DrawEffects(const Effects& fx, bool use3D, float muzzleElev, DrawKit& kit) {
  for (const Shock& s : fx.shocks) {
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Ring, .at = Vec2(s.p), .size = Sq(2 * s.rad), .col = WithAlpha(s.col, std::max(s.life, 0.0f)), .order = 24});
    // clang-format on
  }
  for (const Particle& q : fx.particles) {
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Disc, .at = Vec2(q.p), .size = Sq(0.12f), .col = WithAlpha(q.col, std::max(q.life, 0.0f)), .order = 25, .facing = use3D, .elev = 0.35f});
    // clang-format on
  }
  // As muzzleLife falls from 1 to 0 the disc widens from 0.24 to 0.8 and fades out.
  if (fx.muzzleLife > 0) {
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Disc, .at = Vec2(fx.muzzlePos), .size = Sq(0.24f + 0.56f * (1 - fx.muzzleLife)), .col = WithAlpha(fx.muzzleCol, fx.muzzleLife), .order = 26, .facing = use3D, .elev = muzzleElev});
    // clang-format on
  }
  if (fx.flash > 0.02f) {
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Square, .at = {0, 0}, .size = Sq(9.6f), .col = {1, 1, 1, 0.32f * fx.flash}, .order = 30});
    // clang-format on
  }
}

}  // namespace Tessivar::Game
