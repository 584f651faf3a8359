/*
 * Brackets a drawing pass: BeginPass prepares and draws the floor, EndPass closes frame and marks
 * and counts it.
 */
#include "game/stealth/view3d/board_view3d.h"

namespace Tessivar::Game::Stealth {

void BoardView3D::BeginPass(const Core::StealthState& s, float punchT) {
  scene_.BuildFloorSt(s);
  scene_.ApplyPunch(punchT);
  scene_.over = s.Over.has_value();
  scene_.DrawFloor();
}

void BoardView3D::EndPass() {
  scene_.EndFrame3();
  scene_.EndMarks();
  passes_ += 1;
}

}  // namespace Tessivar::Game::Stealth
