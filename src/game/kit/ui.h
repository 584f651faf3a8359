// The arithmetic of the game's interface: design units, font sizes, the fit of the 440-unit design
// column into the screen's safe area, the rounded panel picture, and the filter that every text
// passes before it is shown, since the UI font draws no emoji. The widget tree applies these.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/image.h"
#include "runtime/math.h"
#include "runtime/resources.h"

namespace Tessivar::Game::Ui {

constexpr float W = 440;             // width of the design column in canvas units
constexpr float KY = 1.3f;           // vertical stretch of design units
constexpr float SIDE_FRAC = 0.26f;   // share of the safe width the landscape column may take
constexpr float LAND_HUD_SCALE = 2;  // factor on the landscape scale

// The font size for design size f: f × 1.2, rounded, halves to even.
int KF(int f);

// A button label's best-fit sizes: from max(8, 0.72 × KF(size)) up to KF(size).
struct FontRange {
  int min;
  int max;
};
FontRange ButtonFontRange(int size);

// Offsets of a rectangle stretched over the whole canvas (anchors (0, 0) to (1, 1)), in canvas
// units: `min` from the lower-left corner, `max` from the upper-right (usually negative).
struct Offsets {
  Runtime::Vec2 min{0};
  Runtime::Vec2 max{0};
};

struct Fitted {
  float scale = 1;     // canvas units to screen pixels
  Offsets safeRoot;    // the 440-unit column
  Offsets centerRoot;  // a 440-unit column centred on the whole screen width, as tall as the safe area
  std::optional<Offsets> leftRoot;   // when a left width was asked for
  std::optional<Offsets> rightRoot;  // when a right width was asked for
  float visibleW = W;                // the safe area in canvas units
  float visibleH = 800;
  float hudHeight = 0;  // the height the HUD has, in canvas units
};

// Fits the column into `safe` (pixels, origin at the bottom-left) on a screen of `screen` pixels.
// In portrait the scale fits the column's width and lets the HUD, `designH` design units tall,
// take at most `hudFrac` of the safe height; the column spans the safe height. On a landscape
// screen the column hugs the right edge, about a quarter of the width, and is as tall as the HUD.
Fitted FitLayout(Runtime::Vec2 screen, Runtime::Rect safe, float hudFrac, float designH, float leftW = 0,
                 float rightW = 0);

// The visible size of the last fit, in canvas units; 440 × 800 before the first.
float VisibleW();
float VisibleH();
// Called by the canvas each time it applies a fit.
void RememberVisible(const Fitted& fit);

// Widths of centred panels: at most `want`, 16 units narrower than the visible width, never below 240.
float CenterMaxW(float want, float visibleW = VisibleW());

// The canvas height in canvas units for a screen height in pixels.
float CanvasH(float screenH, float scale);

// Whether two sizes are the same for the change-only setters (relative tolerance 1e-6).
bool Approximately(float a, float b);

// The rounded panel: 32 × 32 white, opaque in the square 10 … 21, with a soft rounded border.
Runtime::Image PanelImage();
// The panel as a nine-sliced sprite: 12-pixel borders, 32 pixels a unit, pivot at the centre.
Runtime::SpriteId MakePanelSprite(Runtime::Resources& resources);

// The emoji filter. Known emoji become plain symbols or localized words, other characters from
// U+10000 and U+FE0F are removed, and the result is trimmed. A text with none of these comes back
// as it was, blanks and all.
std::string Safe(std::string_view s);
// False when Safe(s) would give s back as it is; scans without allocating.
bool NeedsSafe(std::string_view s);

struct SafeRow {
  std::string find;
  std::string replacement;
};
// The filter's table in the current language, built again after each language change.
std::span<const SafeRow> SafeTable();

}  // namespace Tessivar::Game::Ui
