/*
 * Turns screen pixels into the canvas units the interface is laid out in, and draws the panel
 * picture. FitLayout is a pure calculation; its visible size reaches VisibleW, VisibleH and the
 * default argument of CenterMaxW only after RememberVisible has stored it. Font sizes and the
 * panel depend on no stored state.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/kit/ui.h"

namespace Tessivar::Game::Ui {
namespace {

// Rounds to the nearest integer, halves to even, whatever the floating-point mode.
int RoundHalfEven(float x) {
  const float lower = std::floor(x);
  const float diff = x - lower;
  int r = static_cast<int>(lower);
  // A tie goes up only from an odd floor: 2.5 gives 2 and 3.5 gives 4. It holds below zero too,
  // where -2.5 has the floor -3 and gives -2.
  if (diff > 0.5f || (diff == 0.5f && r % 2 != 0)) ++r;
  return r;
}

float visibleW = W;
float visibleH = 800;

}  // namespace

int KF(int f) { return RoundHalfEven(static_cast<float>(f) * 1.2f); }

FontRange ButtonFontRange(int size) {
  const int largest = KF(size);
  // The lower size is taken from the rounded upper one: size 14 gives 16.8, so 17, then 12.24, so
  // 12.
  return {.min = std::max(8, RoundHalfEven(static_cast<float>(largest) * 0.72f)), .max = largest};
}

Fitted FitLayout(Runtime::Vec2 screen, Runtime::Rect safe, float hudFrac, float designH, float leftW,
                 float rightW) {
  const float x = safe.x, y = safe.y, w = safe.width, h = safe.height;
  const float d = designH * KY;
  const float pad = std::max(0.012f * w, 10.0f);
  const bool landscape = screen.x > screen.y;

  float f = 0, left = 0, bottom = 0, top = 0;  // pixels
  if (!landscape) {
    // The smaller scale wins; when the height limits it, the column is narrower than the safe area
    // and the next line centres it.
    f = std::min(w / W, h * hudFrac / d);
    left = x + (w - W * f) / 2;
    bottom = y;
    top = y + h;
  } else {
    f = LAND_HUD_SCALE * std::min((SIDE_FRAC * w - pad) / W, (h - 2 * pad) / d);
    left = x + w - pad - W * f;
    bottom = y + (h - d * f) / 2;
    top = bottom + d * f;
  }
  // An empty safe area (a minimised window) must not turn every offset into NaN.
  f = std::max(f, 0.0001f);

  const float canvasW = screen.x / f;
  const float safeTop = -(screen.y - (y + h)) / f;  // the safe area's top as a max offset
  Fitted fit;
  fit.scale = f;
  // The max offsets are negated distances to the canvas's far edges. With a 1080-pixel-wide
  // screen, scale 2 and left 100, the canvas is 540 wide and the column runs from 50 to 490, so
  // max x is -50.
  fit.safeRoot = {.min = {left / f, bottom / f},
                  .max = {-(canvasW - left / f - W), -(screen.y / f - top / f)}};
  // Uses the full screen width, so uneven safe-area insets do not push this column off centre.
  const float c = (screen.x - W * f) / 2 / f;
  fit.centerRoot = {.min = {c, y / f}, .max = {-(canvasW - c - W), safeTop}};
  if (leftW > 0) {
    const float l = landscape ? std::max(x + 0.012f * w, 10.0f) : x;
    fit.leftRoot = Offsets{.min = {l / f, y / f}, .max = {-(canvasW - l / f - leftW), safeTop}};
  }
  if (rightW > 0) {
    // Here the right edge is fixed and the width extends to the left, by rightW canvas units.
    const float r = (x + w - pad) / f;
    fit.rightRoot = Offsets{.min = {r - rightW, y / f}, .max = {-(canvasW - r), safeTop}};
  }
  fit.visibleW = w / f;
  fit.visibleH = h / f;
  fit.hudHeight = (top - bottom) / f;
  return fit;
}

float VisibleW() { return visibleW; }
float VisibleH() { return visibleH; }
void RememberVisible(const Fitted& fit) {
  visibleW = fit.visibleW;
  visibleH = fit.visibleH;
}

// A visible width of 440 caps a wanted 500 at 424; a wanted width under 240 comes back unchanged.
float CenterMaxW(float want, float visible) { return std::min(want, std::max(visible - 16, 240.0f)); }

float CanvasH(float screenH, float scale) { return screenH / std::max(scale, 0.0001f); }

bool Approximately(float a, float b) {
  // The tiny second term keeps the tolerance above zero, so that 0 equals 0 under the strict
  // comparison.
  const float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::abs(b - a) < tolerance;
}

Runtime::Image PanelImage() {
  constexpr int SIZE = 32;
  Runtime::Image image(SIZE, SIZE);
  for (int i = 0; i < SIZE; ++i) {
    for (int j = 0; j < SIZE; ++j) {
      // Distance in pixels to the opaque square, 0 inside it. Alpha is 10.5 minus that distance,
      // clamped: 9 gives full, 10 gives half (127), and a corner at about 14.1 gives none.
      const int dy = std::max({0, 10 - i, i - 21});
      const int dx = std::max({0, 10 - j, j - 21});
      const float a = std::clamp(10.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
      std::uint8_t* p = image.At(j, i);
      // Transparent pixels are white too, so filtering at the border blends in no dark fringe.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::floor(255 * a));
    }
  }
  return image;
}

Runtime::SpriteId MakePanelSprite(Runtime::Resources& resources) {
  const Runtime::TextureId texture = resources.CreateTexture({.image = PanelImage()});
  // The 12-pixel borders contain the whole 10-pixel curve, so stretching the middle leaves the
  // corners' shape alone.
  return resources.CreateSprite(
      {.texture = texture, .pixels = {0, 0, 32, 32}, .pixelsPerUnit = 32, .border = {12, 12, 12, 12}});
}

}  // namespace Tessivar::Game::Ui
