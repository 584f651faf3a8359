// The glide, facing and walk cycle of the board's moving pieces.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/main/board/pieces.h"

namespace Tessivar::Game {

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// `from` moved towards `target` by at most `step`, landing on it when closer.
Vec3 StepTowards(Vec3 from, Vec3 target, float step) {
  const Vec3 gap = target - from;
  const float dist = glm::length(gap);
  return dist <= step ? target : from + gap * (step / dist);
}

// The walk phase after a frame in which the piece moved `moved` cells: it advances with the distance;
// standing still, it settles on the nearest stride end, where both feet are level.
float NextWalkPhase(float ph, float moved, float dt) {
  if (moved > 0.0004f) return ph + 9.5f * moved;
  const float m = ph - PI * std::floor(ph / PI);
  return ph + (m <= PI / 2 ? -m : PI - m) * std::min(14 * dt, 1.0f);
}

}  // namespace

Vec3 Motion::Smooth(MoverKey key, Vec3 target, float speed, float dt, float simScale) {
  auto it = lerpPos.find(key);
  if (it == lerpPos.end() || glm::length(it->second - target) > 1.6f) {
    lerpPos[key] = target;
    walkPh[key] = 0;
    return target;
  }
  const Vec3 from = it->second;
  const Vec3 to = StepTowards(from, target, dt * speed * simScale);
  it->second = to;
  const float dx = to.x - from.x;
  if (std::abs(dx) > 0.0005f) faceX[key] = dx < 0 ? -1.0f : 1.0f;
  float& ph = walkPh[key];
  ph = NextWalkPhase(ph, glm::length(to - from), dt);
  return to;
}

float Motion::WalkOf(MoverKey key) const {
  auto it = walkPh.find(key);
  return it == walkPh.end() ? 0.0f : it->second;
}

float Motion::FaceOf(MoverKey key) const {
  auto it = faceX.find(key);
  return it == faceX.end() ? 0.0f : it->second;
}

void Motion::Clear() {
  lerpPos.clear();
  walkPh.clear();
  faceX.clear();
}

void Motion::Snap() {
  lerpPos.clear();
  walkPh.clear();
}

}  // namespace Tessivar::Game
