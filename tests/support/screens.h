// The phone screens the pictures, the HUD tests and the gallery are drawn on, defined once: a phone
// with a notch, 390 × 844 points with 47 points inset on top and 34 below, at one or more pixels a
// point, and a small plain phone of 360 × 640 with nothing inset.
#pragma once

#include "runtime/host.h"

namespace Tessivar::TestSupport {

inline Runtime::ScreenInfo NotchedPhone(int scale = 1) {
  const auto s = static_cast<float>(scale);
  return {.width = 390 * scale, .height = 844 * scale, .safeArea = {0, 34 * s, 390 * s, (844 - 47 - 34) * s}};
}

inline Runtime::ScreenInfo SmallPhone() {
  return {.width = 360, .height = 640, .safeArea = {0, 0, 360, 640}};
}

}  // namespace Tessivar::TestSupport
