#include "game/kit/ui_widgets.h"

#include <algorithm>
#include <cstdint>

namespace Tessivar::Game::Ui {

using Runtime::UiNode;
using Runtime::Vec2;

namespace {

constexpr float CAPTURE_PLANE = 10;
constexpr float ROUNDED_END_PAD = 0.25f;  // of the rounded end's radius

Runtime::Camera* captureCamera = nullptr;
std::optional<Runtime::Rect> screenOverride;

// The screen as the layout sees it: the override's size and rectangle while one is set.
Runtime::ScreenInfo Effective(const Runtime::ScreenInfo& screen) {
  if (!screenOverride) return screen;
  Runtime::ScreenInfo s = screen;
  s.width = static_cast<int>(screenOverride->width);
  s.height = static_cast<int>(screenOverride->height);
  s.safeArea = *screenOverride;
  return s;
}

}  // namespace

Canvas MakeCanvas(Runtime::UiSystem& ui, Runtime::Camera* camera) {
  UiNode& canvas = ui.CreateCanvas("hud", CANVAS_ORDER);
  captureCamera = camera;
  UiNode& safe = canvas.CreateChild("safe");
  safe.Stretch();
  return {.canvas = &canvas, .safe = &safe};
}

void CaptureMode(UiNode* canvas, bool on) {
  Runtime::UiCanvas* c = canvas ? canvas->Canvas() : nullptr;
  if (!c) return;
  if (!on) {
    c->cameraPlane = 0;
    return;
  }
  if (captureCamera) captureCamera->customProjection = false;
  c->cameraPlane = CAPTURE_PLANE;
}

void SetScreenOverride(std::optional<Runtime::Rect> rect) { screenOverride = rect; }
std::optional<Runtime::Rect> ScreenOverride() { return screenOverride; }

bool Landscape(const Runtime::ScreenInfo& screen) {
  const Runtime::ScreenInfo s = Effective(screen);
  return s.width > s.height;
}

namespace {

void Apply(UiNode& rt, const Offsets& offsets) {
  rt.Stretch();
  rt.SetOffsets(offsets.min, offsets.max);
}

}  // namespace

float Fit(const Runtime::ScreenInfo& real, UiNode& canvas, UiNode& safeRoot, float hudFrac, float designH,
          UiNode* centerRoot, UiNode* leftRoot, float leftW, UiNode* rightRoot, float rightW) {
  const Runtime::ScreenInfo screen = Effective(real);
  const Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  const Fitted fit =
      FitLayout(size, screen.safeArea, hudFrac, designH, leftRoot ? leftW : 0, rightRoot ? rightW : 0);
  if (Runtime::UiCanvas* c = canvas.Canvas()) c->scaleFactor = fit.scale;
  Apply(safeRoot, fit.safeRoot);
  if (centerRoot) Apply(*centerRoot, fit.centerRoot);
  if (leftRoot && fit.leftRoot) Apply(*leftRoot, *fit.leftRoot);
  if (rightRoot && fit.rightRoot) Apply(*rightRoot, *fit.rightRoot);
  RememberVisible(fit);
  return fit.hudHeight;
}

float CanvasH(const Runtime::ScreenInfo& screen, const UiNode& canvas) {
  const Runtime::UiCanvas* c = canvas.Canvas();
  return Ui::CanvasH(static_cast<float>(Effective(screen).height), c ? c->scaleFactor : 0);
}

Runtime::SpriteId PanelSprite(Runtime::Resources& resources) {
  static Runtime::SpriteId sprite = 0;
  static std::uint64_t madeIn = 0;
  if (sprite == 0 || madeIn != resources.Serial() || resources.Sprite(sprite) == nullptr) {
    sprite = MakePanelSprite(resources);
    madeIn = resources.Serial();
  }
  return sprite;
}

Runtime::UiImage& PanelImage(Runtime::Resources& resources, UiNode& node, Runtime::Color color) {
  Runtime::UiImage& image = node.AddImage();
  image.sprite = PanelSprite(resources);
  image.kind = Runtime::ImageKind::Sliced;
  image.color = color;
  return image;
}

UiNode& Panel(UiNode& parent, std::string_view name) {
  UiNode& node = parent.CreateChild(name);
  node.Stretch();
  return node;
}

UiNode& Place(UiNode& rt, float x, float yTop, float w, float h, bool top) {
  const float edge = top ? 1.0f : 0.0f;
  rt.anchorMin = rt.anchorMax = {0, edge};
  rt.pivot = {0, 1};
  rt.size = {w, KY * h};
  rt.anchoredPosition = {x, top ? -KY * yTop : KY * yTop};
  return rt;
}

UiNode& Lbl(UiNode& parent, float x, float yTop, float w, float h, bool top, int size, Runtime::Color col,
            Runtime::TextAlign align, bool bold) {
  UiNode& node = Place(parent.CreateChild("lbl"), x, yTop, w, h, top);
  Runtime::UiLabel& label = node.AddLabel();
  label.fontSize = KF(size);
  label.color = col;
  label.align = align;
  label.bold = bold;
  node.touchTarget = false;
  return node;
}

float RoundedEndRadius(float height) {
  // The panel's corners are 12 of its 32 pixels at 32 pixels a unit, 37.5 canvas units; on a button
  // lower than two of them they shrink to half its height, and its ends are round from top to bottom.
  constexpr float CORNER = 37.5f;
  return std::min(CORNER, height / 2);
}

float RoundedEndPad(float height) { return ROUNDED_END_PAD * RoundedEndRadius(height); }

UiNode& Btn(Runtime::Resources& resources, UiNode& parent, float x, float yTop, float w, float h, bool top,
            std::string_view label, int size, std::function<void()> onClick) {
  UiNode& node = Place(parent.CreateChild("btn"), x, yTop, w, h, top);
  PanelImage(resources, node, BUTTON_COLOR);
  Runtime::UiButton& button = node.AddButton();
  button.tints = {.normal = {1, 1, 1, 1},
                  .highlighted = {1.15f, 1.15f, 1.2f, 1},
                  .pressed = {1.45f, 1.45f, 1.55f, 1},
                  .disabled = {0.55f, 0.55f, 0.55f, 0.6f}};
  button.fadeTime = 0.06f;
  button.onClick = std::move(onClick);

  UiNode& text = node.CreateChild("label");
  text.Stretch();
  const float pad = RoundedEndPad(KY * h);
  text.SetOffsets({pad, 0.6f * pad}, {-pad, -0.6f * pad});
  Runtime::UiLabel& l = text.AddLabel();
  const FontRange range = ButtonFontRange(size);
  l.fontSize = range.max;
  l.color = BUTTON_TEXT;
  l.align = Runtime::TextAlign::MiddleCenter;
  l.bestFit = true;
  l.minSize = range.min;
  l.maxSize = range.max;
  l.text = Safe(label);
  return node;
}

UiNode* BtnLabel(UiNode& button) { return button.Child("label"); }

void Set(UiNode& label, std::string_view s) {
  Runtime::UiLabel* l = label.Label();
  if (!l) return;
  if (!NeedsSafe(s)) {
    if (l->text != s) l->text.assign(s);
    return;
  }
  std::string safe = Safe(s);
  if (l->text != safe) l->text = std::move(safe);
}

void Show(UiNode& node, bool on) {
  if (node.active != on) node.active = on;
}

void SetW(UiNode& rt, float w) {
  if (!Approximately(rt.size.x, w)) rt.size.x = w;
}

void SetSize(UiNode& rt, float w, float h) {
  if (!Approximately(rt.size.x, w) || !Approximately(rt.size.y, h)) rt.size = {w, h};
}

}  // namespace Tessivar::Game::Ui
