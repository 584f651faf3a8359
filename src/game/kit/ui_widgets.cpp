/*
 * Builds and updates the nodes of the HUD: a canvas with a fitted inner column, and the panels,
 * labels and buttons placed inside it. MakeCanvas comes first, since it creates the two nodes that
 * Fit works on and stores the camera that CaptureMode uses. Fit then turns the screen size into a
 * scale and offsets, and CanvasH reads that scale back from the canvas. Panels and buttons share
 * one cached sprite, whose corner slices also decide how far a label stands in. The capture
 * camera, the screen override and the sprite are kept once for the whole program, not per canvas.
 */
#include "game/kit/ui_widgets.h"

#include <algorithm>
#include <cstdint>

#include "runtime/ui/nine_slice.h"

namespace Tessivar::Game::Ui {

using Runtime::UiNode;
using Runtime::Vec2;

namespace {

constexpr float CAPTURE_PLANE = 10;
// A button's label stands in from its sides and from its top and bottom by these shares of the
// smaller side of the panel's corner: its rounding fills the corner slice, so on a button lower than
// two of them the ends are round from top to bottom and their depth follows the height.
constexpr float LABEL_SIDE_INSET = 0.25f;
constexpr float LABEL_END_INSET = 0.15f;
// Steps along a corner's diagonal when looking for where the panel turns opaque.
constexpr int DIAGONAL_STEPS = 256;

// Replaced by each MakeCanvas call, so the latest call wins and one without a camera clears it.
// The pointer does not own the camera, which has to outlive its use in CaptureMode.
Runtime::Camera* captureCamera = nullptr;
std::optional<Runtime::Rect> screenOverride;

// The screen as the layout sees it: the override's size and rectangle while one is set.
Runtime::ScreenInfo Effective(const Runtime::ScreenInfo& screen) {
  if (!screenOverride) return screen;
  Runtime::ScreenInfo s = screen;
  // The casts drop the fraction: an override 1080.7 wide counts as 1080, while safeArea keeps the
  // exact rectangle with its position.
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
  // The flag is cleared on the way in and left alone on the way out, so switching capture off does
  // not bring a custom projection back.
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
  // A side width counts only together with its node: without the node the layout is asked for
  // width 0, whatever width was passed.
  const Fitted fit =
      FitLayout(size, screen.safeArea, hudFrac, designH, leftRoot ? leftW : 0, rightRoot ? rightW : 0);
  if (Runtime::UiCanvas* c = canvas.Canvas()) c->scaleFactor = fit.scale;
  Apply(safeRoot, fit.safeRoot);
  if (centerRoot) Apply(*centerRoot, fit.centerRoot);
  // The side offsets are optional in the result. When the layout gives none, the node keeps the
  // offsets it had.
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
  // The sprite is remade on the first call, for resources with another serial, and when it is gone
  // from them. The serial is compared before the lookup, so an id made in one Resources is not
  // looked up in another. There is one slot, so alternating between two Resources remakes the
  // sprite at each change.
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
  rt.size = {w, KY * h};
  return Move(rt, x, yTop, top);
}

UiNode& Move(UiNode& rt, float x, float yTop, bool top) {
  const float edge = top ? 1.0f : 0.0f;
  // Both anchors sit on one point, so the parent's size does not stretch the node. The y axis
  // points up: yTop 10 becomes -10 * KY from the top edge, or +10 * KY from the bottom edge.
  rt.anchorMin = rt.anchorMax = {0, edge};
  rt.pivot = {0, 1};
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

Runtime::Vec2 LabelInset(Runtime::Resources& resources, float width, float height) {
  const Runtime::SpriteData* sprite = resources.Sprite(PanelSprite(resources));
  if (sprite == nullptr) return {0, 0};
  const Runtime::NineSlices s = Runtime::SliceNine(*sprite, {0, 0, width, height}, 1);
  // The smaller side counts. A corner slice of 20 by 12 gives 12, so the label stands in 3 at the
  // sides and 1.8 at the top and bottom.
  const float corner = std::min(s.xs[1] - s.xs[0], s.ys[1] - s.ys[0]);
  return {LABEL_SIDE_INSET * corner, LABEL_END_INSET * corner};
}

Runtime::Vec2 LowerRightInset(Runtime::Resources& resources, float width, float height) {
  const Runtime::SpriteData* sprite = resources.Sprite(PanelSprite(resources));
  if (sprite == nullptr) return {0, 0};
  const std::optional<Runtime::SlicedShape> shape =
      Runtime::SlicedShape::Of(resources, *sprite, {0, 0, width, height}, 1);
  if (!shape) return {0, 0};
  const Runtime::NineSlices& s = shape->Slices();
  const Vec2 corner{s.xs[3], s.ys[0]};
  const Vec2 inner{s.xs[2], s.ys[1]};
  // Walks from the panel's outer corner to the inner corner of the slice, both included, and stops
  // at the first opaque point. On a corner of 16 by 16 units one step is 0.0625 units each way. If
  // no point is opaque, the whole slice becomes the inset.
  for (int k = 0; k <= DIAGONAL_STEPS; ++k) {
    const Vec2 p = corner + (inner - corner) * (static_cast<float>(k) / DIAGONAL_STEPS);
    if (shape->Opaque(p)) return {corner.x - p.x, p.y - corner.y};
  }
  return {corner.x - inner.x, inner.y - corner.y};
}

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
  // Place stretched the height by KY, so the inset has to be taken from KY * h too, or it would
  // fit the corners of a lower or higher button. The negated inset pulls the upper right corner
  // inwards.
  const Vec2 inset = LabelInset(resources, w, KY * h);
  text.SetOffsets(inset, -inset);
  Runtime::UiLabel& l = text.AddLabel();
  const FontRange range = ButtonFontRange(size);
  l.fontSize = range.max;
  l.color = BUTTON_TEXT;
  l.align = Runtime::TextAlign::MiddleCenter;
  l.bestFit = true;
  l.minSize = range.min;
  l.maxSize = range.max;
  l.onParentPanel = true;
  l.text = Safe(label);
  return node;
}

UiNode* BtnLabel(UiNode& button) { return button.Child("label"); }

void Set(UiNode& label, std::string_view s) {
  Runtime::UiLabel* l = label.Label();
  if (!l) return;
  // Safe returns such text unchanged, blanks at its ends included, so comparing and assigning it
  // directly gives the same label without building a temporary string.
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
  // One differing dimension rewrites both, so the other also takes its exact new value.
  if (!Approximately(rt.size.x, w) || !Approximately(rt.size.y, h)) rt.size = {w, h};
}

}  // namespace Tessivar::Game::Ui
