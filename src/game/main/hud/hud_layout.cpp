// The HUD's placement each frame: the top row for the screen's notch, the two bands, and the small
// change-only setters the rest of the sync uses.
#include <algorithm>
#include <cmath>

#include "game/kit/ui.h"
#include "game/main/hud/hud.h"
#include "game/main/hud/hud_parts.h"

namespace Tessivar::Game {

using Runtime::UiNode;
using Runtime::Vec2;

namespace HudParts {

namespace {

// Compares with a tolerance, so that rounding noise in a recomputed layout does not count as a
// change.
bool Same(Vec2 a, Vec2 b) { return Ui::Approximately(a.x, b.x) && Ui::Approximately(a.y, b.y); }

}  // namespace

void CenterA(UiNode& rt) { SetAnchorsPivot(rt, {0.5f, 0.5f}, {0.5f, 0.5f}); }

// Measures the node's top left corner from the parent's bottom left.
void PortA(UiNode& rt) {
  if (!Same(rt.anchorMin, {0, 0}) || !Same(rt.anchorMax, {0, 0})) rt.SetAnchors({0, 0}, {0, 0});
  if (!Same(rt.pivot, {0, 1})) rt.pivot = {0, 1};
}

void SetPos(UiNode& rt, Vec2 p) {
  if (!Same(rt.anchoredPosition, p)) rt.anchoredPosition = p;
}

void SetAnchorsPivot(UiNode& rt, Vec2 anchor, Vec2 pivot) {
  if (!Same(rt.anchorMin, anchor) || !Same(rt.anchorMax, anchor)) rt.SetAnchors(anchor, anchor);
  if (!Same(rt.pivot, pivot)) rt.pivot = pivot;
}

// The anchors are stretched first, because offsets are measured from them.
void SetOffsets(UiNode& rt, Vec2 offsetMin, Vec2 offsetMax) {
  if (!Same(rt.anchorMin, {0, 0}) || !Same(rt.anchorMax, {1, 1})) rt.SetAnchors({0, 0}, {1, 1});
  if (!Same(rt.OffsetMin(), offsetMin) || !Same(rt.OffsetMax(), offsetMax))
    rt.SetOffsets(offsetMin, offsetMax);
}

// Does nothing on a node without a label. Unlike positions, colours are compared exactly.
void SetColor(UiNode& node, Runtime::Color c) {
  if (Runtime::UiLabel* l = node.Label(); l && l->color != c) l->color = c;
}

void SetImageColor(UiNode& node, Runtime::Color c) {
  if (Runtime::UiImage* i = node.Image(); i && i->color != c) i->color = c;
}

void SetInteractable(UiNode& button, bool on) {
  if (Runtime::UiButton* b = button.Button(); b && b->interactable != on) b->interactable = on;
}

// Starts at the full size each time, so a shorter text grows back. It gives up six sizes below,
// but not under 8: a start of 20 tries 20 down to 14, a start of 10 only 10, 9 and 8. At that
// floor the text may still be higher than the box.
void FitTextToBox(UiNode& t, int baseSize, float boxH) {
  Runtime::UiLabel* label = t.Label();
  if (!label) return;
  const int a = Ui::KF(baseSize);
  const int floor = std::max(a - 6, 8);
  for (int size = a;; --size) {
    label->fontSize = size;
    if (size <= floor || t.PreferredHeight() <= boxH) return;
  }
}

}  // namespace HudParts

float Hud::BandCanvasY(const HudInputs& in, float frac) const {
  if (!canvas || !in.worldToScreen) return 0;
  const float s = std::max(canvas->Canvas()->scaleFactor, 0.0001f);
  const Runtime::Rect& a = in.screen.safeArea;
  frac = std::clamp(frac, 0.0f, 1.0f);
  const std::optional<Runtime::Vec2> board = in.worldToScreen({0, -4.35f, 0});
  if (!board) return 0;
  const float hudTop = a.y + std::min(a.width / Ui::W, HUD_FRAC * a.height / 260) * 260;
  // With a scale of 2, a board edge at 1100 pixels and a HUD top at 600, the gap is 250 units;
  // `frac` 0.5 then gives pixel 850, or 425 units above a safe bottom at 0.
  if ((board->y - hudTop) / s > 150) return (board->y + (hudTop - board->y) * frac - a.y) / s;
  const std::optional<Runtime::Vec2> point = in.worldToScreen({0, 1.6f - 3.4f * frac, 0});
  return point ? (point->y - a.y) / s : 0;
}

float Hud::CenterCanvasX(const HudInputs& in) const {
  if (!canvas) return 0;
  const float s = std::max(canvas->Canvas()->scaleFactor, 0.0001f);
  const Runtime::Rect& a = in.screen.safeArea;
  // A safe area centred on the screen gives exactly Ui::W / 2. If its centre lies 30 pixels to the
  // right of the screen's, the result is 30 / s less.
  return static_cast<float>(in.screen.width) / 2 / s - (a.x + (a.width - Ui::W * s) / 2) / s;
}

using namespace HudParts;

void Hud::LayoutTopRow(const HudInputs& in) {
  const float s = std::max(canvas->Canvas()->scaleFactor, 0.0001f);
  const Runtime::Rect& safe = in.screen.safeArea;
  // The space above the safe area in canvas units. 120 pixels at scale 2 give 60, enough for the
  // buttons to sit above the safe top (y0 = −38); at scale 3 they give 40, so the buttons move
  // inside and the rows start 47 lower.
  const float n = (static_cast<float>(in.screen.height) - (safe.y + safe.height)) / s;
  const int mode = n < 45 ? 1 : 0;
  if (mode == topRowMode) return;
  topRowMode = mode;
  const float y0 = mode == 1 ? 4 : -38;
  const float d = mode == 1 ? 47 : 0;
  Ui::Move(*dRoom, 10, y0, true);
  Ui::Move(*dExitBtn, 104, y0, true);
  SetAnchorsPivot(*dTutBtn, {1, 1}, {1, 1});
  // This y points up, so the sign is turned: y0 = 4 puts the button below the column's top, −38
  // above it.
  dTutBtn->anchoredPosition = {-10, -Ui::KY * y0};
  Ui::Place(*dTitle, 10, d + 4, 420, 22, true);
  Ui::Place(*dMoney, 10, d + 26, 420, 22, true);
  Ui::Place(*dBuild, 10, d + 48, 420, 18, true);
  Ui::Place(*dStatus, 10, d + 66, 420, 26, true);
}

// Both columns stretch over the whole canvas, so their offsets are distances from the screen's
// edges in canvas units. leftRoot is the top band, 119.6 units high under the safe top and 10
// pixels in from the safe sides. rightRoot is the bottom band, 260 units high from the safe bottom
// and 440 wide around the screen's centre: 1080 pixels at scale 2 are 540 units, which leaves 50
// on either side.
void Hud::PositionSideColumns(const HudInputs& in) {
  const float s = std::max(canvas->Canvas()->scaleFactor, 0.0001f);
  const Runtime::Rect& a = in.screen.safeArea;
  const float W = static_cast<float>(in.screen.width);
  const float H = static_cast<float>(in.screen.height);
  const float topInset = H - (a.y + a.height);
  SetOffsets(*leftRoot, {(a.x + 10) / s, (H - (119.6f * s + topInset)) / s},
             {-(W / s - (a.x + a.width - 10) / s), -topInset / s});
  SetOffsets(*rightRoot, {W / 2 / s - 220, a.y / s},
             {-(W / s - (W / 2 / s + 220)), -(H / s - (a.y + 260 * s) / s)});
}

}  // namespace Tessivar::Game
