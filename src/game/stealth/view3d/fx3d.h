// The effects in the 3D board: the shot in flight, a thrown rock, particles and expanding floor
// rings, drawn after the figures. The effect state belongs to the screen; any type with its fields
// by these names can be drawn: beamCells, beamT, beamWpn, beamCol, rockT, rockA, rockB, fxParts
// (bx, by, elev, size, life, life0, col) and fxRings (bx, by, t, col).
#pragma once

#include <span>
#include <string_view>

#include "core/stealth/stealth_state.h"
#include "game/stealth/view3d/scene3d.h"

namespace Tessivar::Game::Stealth {

// The shot: a laser beam, or bolts flying from the agent at A to their targets, with a muzzle flash.
void DrawBeam(Scene3D& v, Vec3 A, std::span<const Core::SPt> cells, float beamT, std::string_view wpn,
              Color col);
void DrawRockFly(Scene3D& v, float rockT, Vec3 a, Vec3 b);
void DrawParticle(Scene3D& v, float bx, float by, float elev, float size, float life, float life0, Color col);
void DrawFxRing(Scene3D& v, float bx, float by, float t, Color col);

template <class Fx>
void DrawFx(Scene3D& v, const Fx& fx, const Core::StealthState& s) {
  if (fx.beamT > 0 && !fx.beamCells.empty())
    DrawBeam(v, Bp(s.agC, s.agR), fx.beamCells, fx.beamT, fx.beamWpn, fx.beamCol);
  if (fx.rockT > 0) DrawRockFly(v, fx.rockT, fx.rockA, fx.rockB);
  for (const auto& q : fx.fxParts) DrawParticle(v, q.bx, q.by, q.elev, q.size, q.life, q.life0, q.col);
  for (const auto& ring : fx.fxRings) DrawFxRing(v, ring.bx, ring.by, ring.t, ring.col);
}

}  // namespace Tessivar::Game::Stealth
