// Everything that stands or moves on the duel board and everything laid over it, drawn after the
// ground layer: traps, bombs, corpses, the leader or the doors, people, thieves with their markers,
// packages, fog, the redirector, the emitters and aim line, the player's mirrors, the growing beams
// and the overlays. Moving pieces glide between cells, keyed by their stable ids.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/beam/types.h"
#include "game/main/draw_kit.h"
#include "game/main/model.h"

namespace Tessivar::Core {
class DuelState;
}

namespace Tessivar::Game {

class Effects;

// A moving piece of the rules, named by its kind and its id.
struct MoverKey {
  enum class Kind : std::uint8_t { Thief, Civilian, Guard, Package };
  Kind kind = Kind::Thief;
  int id = 0;
  friend bool operator<(MoverKey a, MoverKey b) { return a.kind != b.kind ? a.kind < b.kind : a.id < b.id; }
  friend bool operator==(MoverKey a, MoverKey b) { return a.kind == b.kind && a.id == b.id; }
};

// The glide, facing and walk cycle of each moving piece.
class Motion {
 public:
  // Where to draw `key`, whose cell centre is `target`, moving at `speed` cells a second; dt is the
  // frame time and simScale the slow-motion factor. A jump of more than 1.6 cells is not glided.
  Vec3 Smooth(MoverKey key, Vec3 target, float speed, float dt, float simScale);
  float WalkOf(MoverKey key) const;
  float FaceOf(MoverKey key) const;  // -1 left, 1 right, 0 never moved sideways
  // A new room forgets everything; a fire press snaps figures to their cells.
  void Clear();
  void Snap();

  std::map<MoverKey, Vec3> lerpPos;
  std::map<MoverKey, float> walkPh;
  std::map<MoverKey, float> faceX;
};

// What the board pass keeps from frame to frame.
struct BoardPiecesState {
  static constexpr float BEAM_SPEED = 33;        // cells a second
  static constexpr float BEAM_HOLD = 0.6f;       // seconds a grown beam stays
  static constexpr float BEAM_GROW_MAX = 0.55f;  // the longest wait, in seconds, for a shot to land
  static constexpr float MIRROR_RISE_SEC = 0.26f;

  Motion motion;
  std::map<Core::Cell, float> mirrorRiseAt;  // engine time each placed mirror was first drawn
  float beamStart = -99;                     // engine time the shown beams began to grow; -99 none
  std::vector<Piece> scratch;
  std::vector<Vec3> pathScratch;
};

// This frame, as the controller sees it.
struct BoardFrame {
  float time = 0;  // engine time, seconds
  float dt = 0;    // frame time, seconds
  double nowMs = 0;
  bool use3D = true;
  bool aiming = false;  // a throw is being aimed along aimDir (world, up the board positive)
  Vec2 aimDir{0};
  bool panelUp = false;     // an upgrade draft or an end button is pending
  bool dangerNear = false;  // a thief is close to its goal
  float adUntil = -1;       // a rewarded ad is running
};

// Draws the pieces, figures, beams and overlays in their fixed order, then ends the frame.
void RenderAfterIce(const Core::DuelState& S, Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                    DrawKit& kit);

// The last shot's beams, growing and then held (items drawn after the mirrors); clears beamStart
// once they have been shown in full.
void DrawBeams(const Core::DuelState& S, BoardPiecesState& st, const BoardFrame& f, DrawKit& kit);
// The vignette, the effects, the ad dimming, the siren and the danger frame.
void DrawOverlays(const Core::DuelState& S, const Effects& fx, const BoardFrame& f, DrawKit& kit);

// ---- shared with the tutorial view ----

// The centre of cell (c, r) on a board of n cells.
inline Vec3 CellPosN(int c, int r, int n) {
  const float h = static_cast<float>(n - 1) / 2;
  return {static_cast<float>(c) - h, h - static_cast<float>(r), 0};
}
// The length of a beam's path in cells.
float PathLength(std::span<const Core::Cell> path);
// The visible part of a beam's path after growing `reach` cells, points on a board of n cells.
void GrowPath(std::span<const Core::Cell> path, float reach, int n, std::vector<Vec3>& out);
// Shock rings, sparks and the muzzle flash, the flash's billboard `muzzleElev` high in 3D.
void DrawEffects(const Effects& fx, bool use3D, float muzzleElev, DrawKit& kit);

}  // namespace Tessivar::Game
