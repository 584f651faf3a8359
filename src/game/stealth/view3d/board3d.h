// One drawing pass of the stealth board in 3D: the floor marks of sight, camera view, hiding places
// and traps; walls, blocks, ice, smoke, portals and doors; bombs, the placement preview, security
// cameras and the figures. The effects come last, from their own drawing.
#pragma once

#include "core/stealth/stealth_state.h"
#include "game/stealth/view3d/scene3d.h"

namespace Tessivar::Game::Stealth {

// The board from the view map through the figures; t is the clock in seconds.
void DrawBoard3D(Scene3D& v, const Core::StealthState& s, float t);

void Door3(Scene3D& v, const Core::StealthState& s, int c, int r, float t);
void Cam3(Scene3D& v, const Core::SCam& m);
void Bomb3(Scene3D& v, const Core::SBomb& b, float t);
void PlacePreview(Scene3D& v, const Core::StealthState& s, float t);
// Whether a thing could be placed on (c, r), by the rule that refuses a placement.
bool PlaceBlocked(const Core::StealthState& s, int c, int r);

}  // namespace Tessivar::Game::Stealth
