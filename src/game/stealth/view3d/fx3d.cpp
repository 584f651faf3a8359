/*
 * Draws shots, thrown rocks, particles and rings, each from a timer the caller passes in, keeping
 * nothing between calls. Beam and rock timers run down from 1 and draw nothing at 0, while a
 * ring's t grows with its size.
 */
#include "game/stealth/view3d/fx3d.h"

#include <algorithm>
#include <cmath>

namespace Tessivar::Game::Stealth {
namespace {

constexpr float SHOT_ELEV = 0.55f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void DrawBeam(Scene3D& v, Vec3 A, std::span<const Core::SPt> cells, float beamT, std::string_view wpn,
              Color col) {
  if (beamT <= 0 || cells.empty()) return;
  const float k = Clamp01(beamT);
  const MeshId sphere = v.kit.meshSphere;
  const Vec3 E = Bp(cells.back().c, cells.back().r);
  if (wpn == "laser") {
    v.Bar(A, E, SHOT_ELEV, 0.055f, {1, 0.15f, 0.1f, 0.65f * k}, true);
    v.Bar(A, E, SHOT_ELEV, 0.02f, {1, 0.9f, 0.85f, k}, true);
    v.M3(sphere, E, SHOT_ELEV, 0.3f * k, 0.3f * k, 0.3f * k, {1, 0.6f, 0.5f, k}, 0, true, true);
  } else {
    // The shot flies during the first 60% of the timer: k = 0.7 puts it halfway, and from 0.4 down
    // it has landed and the impact shows.
    const float q = Clamp01((1 - k) / 0.6f);
    const bool spread = wpn == "shot";
    // A spread sends one pellet to every cell, other weapons one to the last; last(1) relies on
    // the empty check above.
    const std::span<const Core::SPt> targets = spread ? cells : cells.last(1);
    for (const Core::SPt& cell : targets) {
      const Vec3 T = Bp(cell.c, cell.r);
      const Vec3 H = A + (T - A) * q;
      const float dist = glm::length(T - A);
      // A target on the shooter's own spot gets a zero direction, avoiding a division by zero.
      const Vec3 d = dist <= 1e-5f ? Vec3(0) : (T - A) / dist;
      if (q < 1) {
        v.Bar(H - 0.17f * d, H + 0.17f * d, SHOT_ELEV, 0.09f, col, true);
      } else {
        v.M3(sphere, T, SHOT_ELEV, 0.34f * k, 0.34f * k, 0.34f * k, {1, 0.95f, 0.8f, k}, 0, true, true);
      }
      v.Bar(A, H, SHOT_ELEV, 0.035f, {col.x, col.y, col.z, 0.3f * k}, true);
    }
  }
  // The muzzle flash lasts only while k is above two thirds; at 0.9 its strength is 0.7.
  const float m = 3 * k - 2;
  if (m > 0) {
    const float a = std::min(m, 1.0f);
    v.M3(sphere, A, 0.6f, 0.4f * a, 0.4f * a, 0.4f * a, {1, 0.95f, 0.7f, a}, 0, true, true);
  }
}

void DrawRockFly(Scene3D& v, float rockT, Vec3 a, Vec3 b) {
  if (rockT <= 0) return;
  const float u = 1 - rockT;
  // The rock moves evenly while its height arcs from 0.35 to 1.5 and back.
  const Vec3 p = a + (b - a) * Clamp01(u);
  const float elev = 0.35f + 1.15f * std::sin(3.14159265f * u);
  v.M3(v.kit.meshSphere, p, elev, 0.24f, 0.24f, 0.2f, {0.62f, 0.59f, 0.55f, 1});
}

void DrawParticle(Scene3D& v, float bx, float by, float elev, float size, float life, float life0,
                  Color col) {
  v.M3(v.kit.meshCube, {bx, by, 0}, elev, size, size, size, {col.x, col.y, col.z, Clamp01(life / life0)}, 0,
       false, true);
}

void DrawFxRing(Scene3D& v, float bx, float by, float t, Color col) {
  // At t = 0.5 the ring is 2.5 wide and its alpha reaches 0.
  const float s = 0.6f + 3.8f * t;
  v.Decal(v.ringSp, {bx, by, 0}, s, s, {col.x, col.y, col.z, 0.8f * (1 - 2 * t)}, 6);
}

}  // namespace Tessivar::Game::Stealth
