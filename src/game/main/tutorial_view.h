// The tutorial's board on screen: its n x n room, fixed and placed pieces, patrolling robbers and
// the beams of a shot, flat or in 3D; and the shot itself, fired with a muzzle flash and resolved
// into sounds, arrest effects and a status line once the beam has arrived.
#pragma once

#include <optional>
#include <string>

#include "core/beam/types.h"
#include "game/main/draw_kit.h"

namespace Tessivar::Core {
class TutorialState;
}

namespace Tessivar::Game {

class Effects;
struct ThemeDef;

// A tutorial shot from the press to its resolution, and what the panel shows of it.
struct TutorialShot {
  std::optional<Core::SimResult> tutRes;  // waiting to be resolved
  float tutResolveAt = -1;                // engine time it resolves at; -1 when none is in flight
  float beamStart = -99;                  // engine time the beams began to grow; -99 none shown
  std::string status;                     // empty: the panel shows the level's hint
  std::string statusColor = "#e7e9ee";    // kept when the status is cleared: the hint takes it

  bool InFlight() const { return tutResolveAt > 0; }
  // The reset button and a new level: no shot, no beams, no status; the hint that comes back keeps
  // the last outcome's colour.
  void Clear();
};

// The centre of cell (c, r) on a board of n cells.
Vec3 CellPosT(float c, float r, int n);

// Fires unless the level is solved or a shot is in flight; `now` is the engine time.
void TutorialFire(Core::TutorialState& TS, Effects& fx, TutorialShot& shot, float now);
// Turns the waiting shot into sounds, effects and the status line.
void ResolveTutorialFire(const Core::TutorialState& TS, Effects& fx, TutorialShot& shot);

// Draws one frame of the tutorial board and ends it.
void RenderTutorial(const Core::TutorialState& TS, const ThemeDef& T, const Effects& fx,
                    const TutorialShot& shot, float time, bool use3D, DrawKit& kit);
// The 3D frame around an n-cell board.
void WallsT3(int n, const ThemeDef& T, DrawKit& kit);

}  // namespace Tessivar::Game
