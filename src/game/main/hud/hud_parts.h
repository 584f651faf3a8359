// Small pieces shared by the HUD's files: change-only placement, centring and text fitting (colour
// texts come from the palette).
#pragma once

#include <string>
#include <string_view>

#include "game/main/palette.h"  // Hex
#include "runtime/math.h"
#include "runtime/ui/node.h"

namespace Tessivar::Game::HudParts {

// The pale text of the info rows over the board.
inline constexpr Runtime::Color ROW{0.91f, 0.92f, 0.94f, 1};

// Pivot and both anchors at the middle of the parent.
void CenterA(Runtime::UiNode& rt);
// Anchors at the parent's lower-left corner, pivot at the node's top-left.
void PortA(Runtime::UiNode& rt);

// These write only when the value differs.
void SetPos(Runtime::UiNode& rt, Runtime::Vec2 p);
void SetAnchorsPivot(Runtime::UiNode& rt, Runtime::Vec2 anchor, Runtime::Vec2 pivot);
void SetOffsets(Runtime::UiNode& rt, Runtime::Vec2 offsetMin, Runtime::Vec2 offsetMax);
void SetColor(Runtime::UiNode& node, Runtime::Color c);       // the label's colour
void SetImageColor(Runtime::UiNode& node, Runtime::Color c);  // the image's colour
void SetInteractable(Runtime::UiNode& button, bool on);

// Shrinks the label from KF(baseSize) a point at a time until its text is at most `boxH` tall, and
// stops at max(KF(baseSize) − 6, 8) even if it still overflows.
void FitTextToBox(Runtime::UiNode& t, int baseSize, float boxH);

}  // namespace Tessivar::Game::HudParts
