// The stealth screen's canvas: the widget makers with the mode's own numbers, and the whole tree of
// the landscape layout (board grid, HUD lines, weapon, action and direction buttons, the room-over
// and perk panels), built once and afterwards only changed.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/host.h"
#include "runtime/math.h"
#include "runtime/resources.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Game::Stealth {

using Runtime::Color;
using Runtime::UiNode;
using Runtime::Vec2;

constexpr int N = 8;
constexpr float DIR_BTN = 92;
constexpr float DIR_SP = 78;
constexpr float DIR_PAD = 2 * DIR_SP + DIR_BTN;
constexpr int CANVAS_ORDER = 200;  // above the main view's canvas

constexpr Color TEXT_COLOR{0.91f, 0.92f, 0.94f, 1};
constexpr Color BUTTON_REST{0.20f, 0.23f, 0.30f, 0.95f};
constexpr Color FLAT_BACKGROUND{0.07f, 0.08f, 0.10f, 1};

// The canvas scale factor of a screen: the geometric mean of its width and height ratios to
// 1280 × 720, never below 0.01; a height under 2 pixels counts as 1.
float ScaleFac(int width, int height);

// The makers. Every label is written through the emoji filter when it is made.
UiNode& NewImg(UiNode& parent, Color col);
UiNode& NewTxt(UiNode& parent, std::string_view s, int size, Runtime::TextAlign align);
// A button on the rounded panel with a centred label as its first child.
UiNode& NewBtn(Runtime::Resources& resources, UiNode& parent, std::string_view label, int size,
               std::function<void()> onClick);
// Both anchors at (ax, ay), the pivot on the widget's left edge at height ay.
void Place(UiNode& rt, float ax, float ay, Vec2 pos, Vec2 size);
// The first child of a button: its label.
UiNode* LabelOf(UiNode& button);

// What the controls do; the layout only wires them.
struct StealthActions {
  std::function<void(int dir, UiNode& button)> direction;
  std::function<void()> wait, fire, arrest, music, exit, over;
  std::function<void(int row)> weapon;
  std::function<void(int choice)> perk;
};

struct StealthWidgets {
  UiNode* canvas = nullptr;
  UiNode* root = nullptr;
  UiNode* background = nullptr;
  UiNode* grid = nullptr;
  std::array<std::array<UiNode*, N>, N> cells{};  // [column][row]
  std::array<std::array<UiNode*, N>, N> glyph{};
  UiNode* hTop = nullptr;
  UiNode* hOp = nullptr;
  UiNode* hStatus = nullptr;
  UiNode* hPerks = nullptr;
  UiNode* musBtn = nullptr;
  UiNode* musBtnLbl = nullptr;
  UiNode* exitBtn = nullptr;
  std::vector<UiNode*> wpnBtn;
  std::vector<UiNode*> wpnLbl;
  UiNode* arrestRT = nullptr;  // the button; its image is the arrest image
  UiNode* arrestLbl = nullptr;
  UiNode* waitRT = nullptr;
  UiNode* fireRT = nullptr;
  UiNode* padRT = nullptr;
  std::array<UiNode*, 4> dirBtn{};  // by direction number
  UiNode* overP = nullptr;
  UiNode* overT = nullptr;
  UiNode* overBtn = nullptr;
  UiNode* overBtnLbl = nullptr;
  UiNode* perksP = nullptr;
  std::array<UiNode*, 3> perkBtn{};
  std::array<UiNode*, 3> perkLbl{};
  UiNode* flashImg = nullptr;  // 3D view only
};

// Builds the canvas "stealth-ui" and every widget. In the 3D view the grid is hidden and the
// background left clear. The background takes every touch that misses a control, so nothing
// reaches a canvas beneath. The buttons call into `actions`, which must outlive the widgets.
StealthWidgets BuildStealthUi(Runtime::UiSystem& ui, Runtime::Resources& resources,
                              const Runtime::ScreenInfo& screen, bool use3D, int weaponCount,
                              const StealthActions& actions);

}  // namespace Tessivar::Game::Stealth
