// The game's interface makers on the runtime's widgets: the "hud" canvas and its "safe" column,
// placement in design units, labels, buttons on the rounded panel, and the change-only setters
// that let the per-frame sync rewrite everything without laying anything out again.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "game/kit/ui.h"
#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Game::Ui {

constexpr int CANVAS_ORDER = 100;
constexpr Runtime::Color BUTTON_COLOR{0.2f, 0.23f, 0.3f, 0.92f};
constexpr Runtime::Color BUTTON_TEXT{0.91f, 0.92f, 0.94f, 1};

struct Canvas {
  Runtime::UiNode* canvas = nullptr;  // "hud"; its scale factor is set only by Fit
  Runtime::UiNode* safe = nullptr;    // "safe", the fitted column
};

// The main view's canvas "hud" (order 100) with its stretched child "safe". The camera, when given,
// is the one CaptureMode draws the canvas through.
Canvas MakeCanvas(Runtime::UiSystem& ui, Runtime::Camera* camera = nullptr);

// Switches a canvas between an overlay (off) and drawing through the camera given to MakeCanvas on a
// plane 10 units in front of it (on), which gives that camera back its own projection. The game
// itself never switches.
void CaptureMode(Runtime::UiNode* canvas, bool on);

// A rectangle in pixels that, while set, stands in for the screen: its size for the screen's and
// itself for the safe area, in Landscape, Fit and CanvasH. The game never sets one.
void SetScreenOverride(std::optional<Runtime::Rect> rect);
std::optional<Runtime::Rect> ScreenOverride();

bool Landscape(const Runtime::ScreenInfo& screen);

// Fits the column into the screen's safe area, sets the canvas scale and the roots' offsets (the side
// roots only when given with a positive width), and returns the height the HUD has in canvas units.
float Fit(const Runtime::ScreenInfo& screen, Runtime::UiNode& canvas, Runtime::UiNode& safeRoot,
          float hudFrac, float designH, Runtime::UiNode* centerRoot = nullptr,
          Runtime::UiNode* leftRoot = nullptr, float leftW = 0, Runtime::UiNode* rightRoot = nullptr,
          float rightW = 0);

// The canvas height in canvas units.
float CanvasH(const Runtime::ScreenInfo& screen, const Runtime::UiNode& canvas);

// The rounded panel sprite, made once.
Runtime::SpriteId PanelSprite(Runtime::Resources& resources);
// Gives `node` the panel sprite as a nine-sliced image in `color`.
Runtime::UiImage& PanelImage(Runtime::Resources& resources, Runtime::UiNode& node, Runtime::Color color);

// A bare rectangle `name` stretched over `parent`.
Runtime::UiNode& Panel(Runtime::UiNode& parent, std::string_view name);

// Places `rt` in design units by its top-left corner: `yTop` below the parent's top edge when `top`,
// else above its bottom edge; heights and `yTop` are stretched by KY.
Runtime::UiNode& Place(Runtime::UiNode& rt, float x, float yTop, float w, float h, bool top);
// Places `rt` as Place does, keeping its size.
Runtime::UiNode& Move(Runtime::UiNode& rt, float x, float yTop, bool top);

// A placed label "lbl": font size KF(size), wrapping, free to run past its height, no touch target.
Runtime::UiNode& Lbl(Runtime::UiNode& parent, float x, float yTop, float w, float h, bool top, int size,
                     Runtime::Color col, Runtime::TextAlign align, bool bold);

// How far a button's label stands in from the button's sides (x) and from its top and bottom (y),
// in canvas units, on a button `width` by `height` canvas units: shares of the corners its panel
// really has there, as the panel's slices fall over that rectangle. Within this box, best fit keeps
// the label's ink off the rounded ends.
Runtime::Vec2 LabelInset(Runtime::Resources& resources, float width, float height);
// Where the panel of a button `width` by `height` canvas units turns opaque on the diagonal of its
// lower-right corner, from that corner inwards: x to the left and y up, in canvas units. A label
// that stands in its corner ends there.
Runtime::Vec2 LowerRightInset(Runtime::Resources& resources, float width, float height);

// A placed button "btn" on the nine-sliced panel, with the game's tints and a best-fit label child
// "label" showing Safe(label), standing in by LabelInset and kept on the panel's opaque part.
Runtime::UiNode& Btn(Runtime::Resources& resources, Runtime::UiNode& parent, float x, float yTop, float w,
                     float h, bool top, std::string_view label, int size, std::function<void()> onClick);

// The button's label node; none when it has lost it.
Runtime::UiNode* BtnLabel(Runtime::UiNode& button);

// Writes Safe(s) into the label only when it differs from what it shows.
void Set(Runtime::UiNode& label, std::string_view s);
// Changes the active flag only when it differs.
void Show(Runtime::UiNode& node, bool on);
// Change the size only when a dimension really differs (see Approximately); SetW keeps the height.
void SetW(Runtime::UiNode& rt, float w);
void SetSize(Runtime::UiNode& rt, float w, float h);

}  // namespace Tessivar::Game::Ui
