// The layers over the board: the vignette, the effects, the ad dimming, the siren and the danger
// frame.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/duel/duel_state.h"
#include "game/main/board/pieces.h"
#include "game/main/board_camera.h"
#include "game/main/effects.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

using Core::DuelState;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The red wash over the board and the rings and glow at the emitter while the siren sounds.
void DrawSiren(const DuelState& S, float sl, DrawKit& kit) {
  const float lam = std::clamp(sl, 0.0f, 1.0f);
  // clang-format off
  DrawPiece(kit, {.shape = Shape::Square, .at = {0, 0}, .size = Sq(9.6f), .col = {0.89f, 0.29f, 0.29f, 0.16f * std::abs(std::sin(3.2f * PI * sl))}, .order = 28});
  // clang-format on
  const Vec2 e(CellPos(static_cast<float>(S.EMIT.c), static_cast<float>(S.EMIT.r)));
  for (int k = 0; k < 3; ++k) {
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

// The strength of the red frame: pulsing with the siren, else throbbing while a thief is near its
// goal in a room still in play.
float DangerStrength(const DuelState& S, float sl, const BoardFrame& f) {
  if (sl > 0) return 0.55f * std::abs(std::sin(3.2f * PI * sl));
  if (f.dangerNear && !S.over) return 0.28f + 0.22f * std::sin(7.1f * f.time);
  return 0;
}

void DrawDangerFrame(float D, DrawKit& kit) {
  const Color col{0.89f, 0.29f, 0.29f, D};
  const Piece frame[] = {
      {.shape = Shape::Square, .at = {0, 4.35f}, .size = {9.4f, 0.16f}, .col = col, .order = 29},
      {.shape = Shape::Square, .at = {0, -4.35f}, .size = {9.4f, 0.16f}, .col = col, .order = 29},
      {.shape = Shape::Square, .at = {-4.35f, 0}, .size = {0.16f, 9.4f}, .col = col, .order = 29},
      {.shape = Shape::Square, .at = {4.35f, 0}, .size = {0.16f, 9.4f}, .col = col, .order = 29},
  };
  DrawModel(kit, frame);
}

}  // namespace

void DrawOverlays(const DuelState& S, const Effects& fx, const BoardFrame& f, DrawKit& kit) {
  DrawPiece(
      kit, {.shape = Shape::Vignette, .at = {0, 0}, .size = Sq(13.5f), .col = {0, 0, 0, 0.22f}, .order = 13});
  DrawEffects(fx, f.use3D, 0.72f, kit);
  if (f.adUntil > 0)
    DrawPiece(kit,
              {.shape = Shape::Square, .at = {0, 0}, .size = Sq(12), .col = {0, 0, 0, 0.55f}, .order = 31});
  if (fx.sirenLife > 0) DrawSiren(S, fx.sirenLife, kit);
  const float D = DangerStrength(S, fx.sirenLife, f);
  if (D > 0.01f) DrawDangerFrame(D, kit);
}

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
