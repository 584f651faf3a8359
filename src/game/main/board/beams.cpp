// The beams of the last shot, growing from their first points at BEAM_SPEED and held whole for
// BEAM_HOLD after the longest has grown; the growth is shared with the tutorial board.
#include <algorithm>
#include <cmath>

#include "core/duel/duel_state.h"
#include "game/main/board/pieces.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

using Core::DuelState;

namespace {

// One beam's strokes, the same for every weapon and colour: its shadow on the floor, then, raised to
// `lift`, the glow, the core in colour B and the white centre.
void DrawBeamStrokes(std::vector<Vec3>& pts, Color B, float lift, DrawKit& kit) {
  kit.DrawPath(pts, {0, 0, 0, 0.42f}, 0.2f, 13);
  for (Vec3& q : pts) q.z = lift;
  kit.DrawPath(pts, WithAlpha(B, 0.3f), 0.16f, 14);
  kit.DrawPath(pts, B, 0.09f, 15);
  kit.DrawPath(pts, {1, 1, 1, 0.75f}, 0.035f, 16);
}

}  // namespace

void DrawBeams(const DuelState& S, BoardPiecesState& st, const BoardFrame& f, DrawKit& kit) {
  if (!S.lastSim || st.beamStart <= 0) return;
  float L = 0;
  for (const Core::Beam& b : S.lastSim->beams) L = std::max(L, PathLength(b.path));
  if (f.time > st.beamStart + L / BoardPiecesState::BEAM_SPEED + BoardPiecesState::BEAM_HOLD) {
    st.beamStart = -99;
    return;
  }
  const float reach = (f.time - st.beamStart) * BoardPiecesState::BEAM_SPEED;
  const float lift = f.use3D ? -0.42f : 0.0f;
  for (const Core::Beam& b : S.lastSim->beams) {
    GrowPath(b.path, reach, 8, st.pathScratch);
    if (st.pathScratch.size() < 2) continue;
    DrawBeamStrokes(st.pathScratch, BeamColorOf(S, b.color), lift, kit);
  }
}

float PathLength(std::span<const Core::Cell> path) {
  float L = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    L += std::hypot(static_cast<float>(path[i].c - path[i - 1].c),
                    static_cast<float>(path[i].r - path[i - 1].r));
  }
  return L;
}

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
      out.push_back(a + (b - a) * (reach / len));
      break;
    }
  }
}

}  // namespace Tessivar::Game
