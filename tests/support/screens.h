// The phone screens the pictures, the HUD tests and the gallery are drawn on, defined once: a phone
// with a notch, 390 × 844 points with 47 points inset on top and 34 below, at one or more pixels a
// point, and a small plain phone of 360 × 640 with nothing inset; and the stealth screen's two, which
// are landscape.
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

// The stealth screen is drawn in landscape: in a 1280 × 720 window, and on the notched phone turned on
// its side, 844 × 390 with its 47-point notch on the left.
struct LandscapeScreen {
  const char* name;
  int width, height;
  float notch;  // on the left
};
constexpr LandscapeScreen LANDSCAPE_SCREENS[] = {{"1280x720", 1280, 720, 0}, {"844x390", 844, 390, 47}};

}  // namespace Tessivar::TestSupport
