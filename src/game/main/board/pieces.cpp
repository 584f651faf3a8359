// The board pass after the ground: its layers in their fixed order, and the player's own pieces,
// the aim line and the placed mirrors.
#include "game/main/board/pieces.h"

#include <algorithm>

#include "core/duel/duel_state.h"
#include "game/main/board/layers.h"
#include "game/main/effects.h"
#include "game/main/figures.h"

namespace Tessivar::Game {

using Core::DuelState;

namespace {

// The throw preview while a throw is aimed, else the short aim line out of the muzzle while the room
// takes shots.
void DrawAim(const DuelState& S, const BoardFrame& f, Muzzle mz, DrawKit& kit) {
  const Vec2 from = mz.m + 0.14f * mz.e;
  if (f.aiming) {
    const Core::Cell T = S.ThrowPreview(f.aimDir.x, -f.aimDir.y);
    const Vec2 c = At(T);
    const Color col{1, 0.72f, 0.25f, 0.85f};
    kit.DrawLine({from, -mz.E}, {c, -0.04f}, col, 0.05f, 16);
    DrawPiece(kit, {.shape = Shape::Ring, .at = c, .size = Sq(0.5f), .col = col, .order = 16});
    DrawPiece(kit, {.shape = Shape::Disc, .at = c, .size = Sq(0.14f), .col = col, .order = 16});
  } else if (!S.over && !f.panelUp) {
    kit.DrawLine({from, -mz.E}, {mz.m + 1.15f * mz.e, -std::max(mz.E - 0.28f, 0.0f)}, {1, 0.45f, 0.3f, 0.28f},
                 0.035f, 5);
  }
}

// How far the mirror in `cell` has risen, 0 … 1, easing out over MIRROR_RISE_SEC from the frame it
// was first drawn.
float MirrorRise(BoardPiecesState& st, Core::Cell cell, float time) {
  const float born = st.mirrorRiseAt.try_emplace(cell, time).first->second;
  const float t = std::clamp((time - born) / BoardPiecesState::MIRROR_RISE_SEC, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

void FlatMirror(Vec2 p, bool slash, float rise, DrawKit& kit) {
  const float turn = slash ? 45.0f : -45.0f;
  // clang-format off
  const Piece plate[] = {
      {.shape = Shape::Rounded, .at = p, .size = {0.84f * rise, 0.14f}, .col = {0.29f, 0.62f, 1, 1}, .order = 8, .turn = turn},
      {.shape = Shape::Rounded, .at = p, .size = {0.8f * rise, 0.05f}, .col = {0.85f, 0.94f, 1, 1}, .order = 9, .turn = turn},
  };
  // clang-format on
  DrawModel(kit, plate);
}

// The player's mirrors, each rising from the floor with a spreading ring when first drawn; a mirror
// that is gone forgets its rise, so placing it again replays it.
void DrawMirrors(const DuelState& S, BoardPiecesState& st, const BoardFrame& f, Figures& fig, DrawKit& kit) {
  std::erase_if(st.mirrorRiseAt, [&](const auto& kv) { return !S.pm.Has(kv.first); });
  for (const auto& [cell, glyph] : S.pm) {
    const float rise = MirrorRise(st, cell, f.time);
    const Vec2 p = At(cell);
    const bool slash = glyph == '/';
    if (rise < 1) {
      // clang-format off
      DrawPiece(kit, {.shape = Shape::Ring, .at = p, .size = Sq(0.52f + 0.46f * rise), .col = {0.55f, 0.85f, 1, 0.75f * (1 - rise)}, .order = 6});
      // clang-format on
    }
    if (f.use3D) {
      fig.Mirror3(p, slash, rise);
    } else {
      FlatMirror(p, slash, rise, kit);
    }
  }
}

}  // namespace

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
  const Muzzle mz = fig.DrawEmitter(S.EMIT, S.EMIT_DIR);
  if (S.DualEmit()) fig.DrawEmitter(*S.EMIT2, *S.EMIT2_DIR);
  DrawAim(S, f, mz, kit);
  DrawMirrors(S, st, f, fig, kit);
  DrawBeams(S, st, f, kit);
  DrawOverlays(S, fx, f, kit);
  kit.EndFrame();
}

}  // namespace Tessivar::Game
