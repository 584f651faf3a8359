/*
 * Creates the screen's node tree in one pass and returns plain pointers to the nodes that later
 * code changes. BuildStealthUi works out the scale, then runs the builders from the background up
 * to the covering panels, each adding children to the same root and filling its part of
 * StealthWidgets. Handlers for weapons, directions and perks look into the caller's StealthActions
 * at press time, while the other buttons receive a copy of their function during the build.
 */
#include "game/stealth/stealth_widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/kit/ui.h"
#include "game/kit/ui_widgets.h"

namespace Tessivar::Game::Stealth {

using Runtime::TextAlign;

// Averaging the two log2 ratios gives the geometric mean: 2560 × 720 has logs 1 and 0, so the
// scale is 2^0.5 ≈ 1.41, and 1920 × 1080 gives 1.5. The lower bounds on both sizes keep log2 away
// from zero and negative input.
float ScaleFac(int width, int height) {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = height < 2 ? 1.0f : static_cast<float>(height);
  const float a = std::log2(w / 1280.0f);
  const float b = std::log2(h / 720.0f);
  return std::max(0.01f, std::exp2(a + (b - a) * 0.5f));
}

UiNode& NewImg(UiNode& parent, Color col) {
  UiNode& node = parent.CreateChild("img");
  Runtime::UiImage& image = node.AddImage();
  image.color = col;
  // Images ignore touches unless the caller turns this on afterwards, as BuildRoot does for the
  // background.
  node.touchTarget = false;
  return node;
}

UiNode& NewTxt(UiNode& parent, std::string_view s, int size, TextAlign align) {
  UiNode& node = parent.CreateChild("txt");
  Runtime::UiLabel& label = node.AddLabel();
  label.fontSize = size;
  label.align = align;
  label.color = TEXT_COLOR;
  label.text = Ui::Safe(s);
  // Lets a press on a button's caption reach the button instead of stopping at the text.
  node.touchTarget = false;
  return node;
}

UiNode& NewBtn(Runtime::Resources& resources, UiNode& parent, std::string_view label, int size,
               std::function<void()> onClick) {
  UiNode& node = parent.CreateChild("btn");
  Ui::PanelImage(resources, node, BUTTON_REST);
  node.touchTarget = true;
  node.AddButton().onClick = std::move(onClick);
  // LabelOf takes the first child, so the label has to be created before anything else is added to
  // the button.
  UiNode& text = NewTxt(node, label, size, TextAlign::MiddleCenter);
  text.Stretch();
  return node;
}

// The pivot's x is 0 even for widgets anchored on the right, so their x must be negative by at
// least their width to stay inside. A 144 wide button at x = -158 ends 14 units before the right
// edge.
void Place(UiNode& rt, float ax, float ay, Vec2 pos, Vec2 size) {
  rt.SetAnchors({ax, ay}, {ax, ay});
  rt.pivot = {0, ay};
  rt.size = size;
  rt.anchoredPosition = pos;
}

UiNode* LabelOf(UiNode& button) { return button.Children().empty() ? nullptr : button.Children()[0].get(); }

namespace {

void Center(UiNode& rt, Vec2 pos, Vec2 size) {
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.pivot = {0.5f, 0.5f};
  rt.size = size;
  rt.anchoredPosition = pos;
}

// A full-screen panel that stays a touch target, so nothing under it can be pressed while it shows.
UiNode& Cover(UiNode& root, std::string_view name, Color col) {
  UiNode& panel = root.CreateChild(name);
  panel.AddImage().color = col;
  panel.touchTarget = true;
  panel.Stretch();
  return panel;
}

struct DirButton {
  const char* label;
  int dir;
  Vec2 pos;
};
// Positions count from the pad's lower left corner. The farthest buttons start at 2 × 78 = 156 and
// end at 248, which is DIR_PAD. The `dir` values are the numbers Arrow draws.
constexpr DirButton DIR_BUTTONS[] = {
    {.label = "▲", .dir = 3, .pos = {DIR_SP, 2 * DIR_SP}},
    {.label = "◀", .dir = 2, .pos = {0, DIR_SP}},
    {.label = "▶", .dir = 0, .pos = {2 * DIR_SP, DIR_SP}},
    {.label = "▼", .dir = 1, .pos = {DIR_SP, 0}},
};

// The canvas, its root and the background that takes every touch that misses a control.
UiNode& BuildRoot(StealthWidgets& w, Runtime::UiSystem& ui, float k, bool use3D) {
  w.canvas = &ui.CreateCanvas("stealth-ui", CANVAS_ORDER);
  w.canvas->Canvas()->scaleFactor = k;
  UiNode& root = w.canvas->CreateChild("root");
  root.Stretch();
  w.root = &root;

  w.background = &NewImg(root, use3D ? Color{0, 0, 0, 0} : FLAT_BACKGROUND);
  w.background->Stretch();
  // Must follow NewImg, which switches touches off. In the 3D view the image is fully transparent
  // but still takes them.
  w.background->touchTarget = true;
  return root;
}

// The flat board: N × N cells, each with a glyph; hidden in the 3D view.
void BuildGrid(StealthWidgets& w, UiNode& root, bool use3D) {
  UiNode& grid = root.CreateChild("grid");
  Center(grid, {0, 0}, {592, 592});
  w.grid = &grid;
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      UiNode& cell = NewImg(grid, {0.5f, 0.5f, 0.5f, 1});
      cell.SetAnchors({0, 1}, {0, 1});
      cell.pivot = {0, 1};
      // Cells step by 74 and are 72 wide, leaving a gap of 2; eight steps make the grid's 592. Row
      // 0 is at the top, so y falls as r grows.
      cell.anchoredPosition = {74.0f * static_cast<float>(c), -74.0f * static_cast<float>(r)};
      cell.size = {72, 72};
      UiNode& g = NewTxt(cell, "", 30, TextAlign::MiddleCenter);
      g.Stretch();
      w.cells[c][r] = &cell;
      w.glyph[c][r] = &g;
    }
  }
  // The cells exist in both views, so their pointers are never null after the build.
  if (use3D) grid.active = false;
}

// The four HUD lines down the left, `left` canvas units from the edge.
void BuildHudLines(StealthWidgets& w, UiNode& root, float left) {
  // `field` points at the StealthWidgets member to fill, so one loop can both create a line and
  // store it.
  struct HudLine {
    UiNode** field;
    float y, h;
    int size;
  };
  const HudLine lines[] = {
      {.field = &w.hTop, .y = -18, .h = 92, .size = 20},
      {.field = &w.hOp, .y = -116, .h = 58, .size = 18},
      {.field = &w.hStatus, .y = -178, .h = 78, .size = 17},
      {.field = &w.hPerks, .y = -260, .h = 54, .size = 15},
  };
  for (const HudLine& line : lines) {
    UiNode& t = NewTxt(root, "", line.size, TextAlign::UpperLeft);
    Place(t, 0, 1, {left, line.y}, {340, line.h});
    *line.field = &t;
  }
}

// Top right: the music and exit buttons, then the weapons two to a row.
void BuildTopButtons(StealthWidgets& w, Runtime::Resources& resources, UiNode& root, int weaponCount,
                     const StealthActions& actions) {
  // The music and exit buttons keep clear of the right edge.
  w.musBtn = &NewBtn(resources, root, "", 20, actions.music);
  Place(*w.musBtn, 1, 1, {-56, -14}, {48, 40});
  w.musBtnLbl = LabelOf(*w.musBtn);
  w.exitBtn = &NewBtn(resources, root, "나가기", 14, actions.exit);
  Place(*w.exitBtn, 1, 1, {-112, -14}, {48, 40});

  for (int i = 0; i < weaponCount; ++i) {
    // `i` is captured by value, since the loop variable is gone by the time of a press. The action
    // is tested then too, so an unset one does nothing.
    UiNode& b = NewBtn(resources, root, "", 15, [&actions, i] {
      if (actions.weapon) actions.weapon(i);
    });
    // Even indices go left and odd ones right. Weapon 3 sits at x = -158 in row 1, so y = -60 - 48
    // = -108.
    const float x = i % 2 == 0 ? -308.0f : -158.0f;
    const int row = i / 2;
    Place(b, 1, 1, {x, -60.0f - 48.0f * static_cast<float>(row)}, {144, 42});
    // Both lists grow together, so one index serves a button and its label.
    w.wpnBtn.push_back(&b);
    w.wpnLbl.push_back(LabelOf(b));
  }
}

// Bottom right the arrest, wait and fire buttons; bottom left the direction pad.
void BuildControls(StealthWidgets& w, Runtime::Resources& resources, UiNode& root,
                   const StealthActions& actions) {
  w.arrestRT = &NewBtn(resources, root, "포박", 19, actions.arrest);
  Place(*w.arrestRT, 1, 0, {-308, 118}, {144, 66});
  w.arrestLbl = LabelOf(*w.arrestRT);
  w.waitRT = &NewBtn(resources, root, "⏳ 대기", 19, actions.wait);
  Place(*w.waitRT, 1, 0, {-308, 32}, {144, 78});
  w.fireRT = &NewBtn(resources, root, "🔥 발사", 23, actions.fire);
  Place(*w.fireRT, 1, 0, {-158, 32}, {144, 78});

  UiNode& pad = root.CreateChild("pad");
  Place(pad, 0, 0, {120, 26}, {DIR_PAD, DIR_PAD});
  w.padRT = &pad;
  for (const DirButton& d : DIR_BUTTONS) {
    // Created without a handler because the handler needs a reference to this very node, which
    // exists only after NewBtn returns.
    UiNode& b = NewBtn(resources, pad, d.label, 38, nullptr);
    // The click needs the button itself, for its press flash.
    b.Button()->onClick = [&actions, &b, dir = d.dir] {
      if (actions.direction) actions.direction(dir, b);
    };
    Place(b, 0, 0, d.pos, {DIR_BTN, DIR_BTN});
    // Stored by direction number, not by table order, which is 3, 2, 0, 1.
    w.dirBtn[static_cast<std::size_t>(d.dir)] = &b;
  }
}

// The room-over panel and the perk choice, both hidden until needed.
void BuildPanels(StealthWidgets& w, Runtime::Resources& resources, UiNode& root,
                 const StealthActions& actions) {
  w.overP = &Cover(root, "over", {0.04f, 0.05f, 0.07f, 0.92f});
  w.overT = &NewTxt(*w.overP, "", 34, TextAlign::MiddleCenter);
  Center(*w.overT, {0, 70}, {1200, 300});
  w.overBtn = &NewBtn(resources, *w.overP, "", 28, actions.over);
  Center(*w.overBtn, {0, -130}, {400, 88});
  w.overBtnLbl = LabelOf(*w.overBtn);

  w.perksP = &Cover(root, "perks", {0.04f, 0.05f, 0.07f, 0.95f});
  for (int i = 0; i < 3; ++i) {
    UiNode& b = NewBtn(resources, *w.perksP, "", 27, [&actions, i] {
      if (actions.perk) actions.perk(i);
    });
    // Gives x = -420, 0 and 420; at 390 wide the cards are 30 apart.
    Center(b, {420.0f * static_cast<float>(i) - 420.0f, -10}, {390, 270});
    w.perkBtn[static_cast<std::size_t>(i)] = &b;
    w.perkLbl[static_cast<std::size_t>(i)] = LabelOf(b);
  }
  UiNode& heading =
      NewTxt(*w.perksP, "🎖 보급창 — 장비를 하나 고르시오", 34, TextAlign::MiddleCenter);
  Center(heading, {0, 200}, {1100, 54});

  // Both panels start hidden only after their contents are complete; StealthController::ShowOver
  // and ShowPerks bring them up.
  w.overP->active = false;
  w.perksP->active = false;
}

}  // namespace

StealthWidgets BuildStealthUi(Runtime::UiSystem& ui, Runtime::Resources& resources,
                              const Runtime::ScreenInfo& screen, bool use3D, int weaponCount,
                              const StealthActions& actions) {
  StealthWidgets w;
  const float k = ScaleFac(screen.width, screen.height);
  UiNode& root = BuildRoot(w, ui, k, use3D);
  BuildGrid(w, root, use3D);
  // The safe area is in pixels, so the margin is divided by the scale to get canvas units: an
  // inset of 96 at scale 1.5 gives 64. At least 48 pixels are kept.
  BuildHudLines(w, root, std::max(screen.safeArea.x, 48.0f) / k);
  BuildTopButtons(w, resources, root, weaponCount, actions);
  BuildControls(w, resources, root, actions);
  BuildPanels(w, resources, root, actions);
  return w;
}

}  // namespace Tessivar::Game::Stealth
