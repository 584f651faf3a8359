/*
 * Turns node trees into screen rectangles on the fly: hit testing and drawing both start at
 * CanvasFrame and descend through ChildFrame, so they agree on where a node is. HitTest walks the
 * drawing order in reverse, so the frontmost target wins. Pointer records keep raw node pointers
 * between frames, which is why destroyed nodes wait in `retired_` until BeginFrame has cleared
 * those pointers. Tints follow the button state and are brought up to date in BeginFrame and again
 * in Draw.
 */
#include "runtime/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace Tessivar::Runtime {

using Frame = UiSystem::Frame;

namespace {

// Anchors are fractions of the parent's size, with the offsets added in the parent's units. The
// node scales about its pivot: with low 10, size 100, pivot 0.5 and scale 2 its origin lands at 10
// + 50 - 100 = -40, so it spans -40 to 160 and the pivot stays at 60.
Frame ChildFrame(const UiNode& node, const Frame& parent) {
  const Vec2 low = node.anchorMin * parent.size + node.OffsetMin();
  const Vec2 high = node.anchorMax * parent.size + node.OffsetMax();
  const Vec2 size = high - low;
  const Vec2 pivotPoint = node.pivot * size;
  Frame frame;
  frame.size = size;
  frame.placement.scale = parent.placement.scale * node.scale;
  frame.placement.offset = parent.placement.Apply(low + pivotPoint - node.scale * pivotPoint);
  return frame;
}

Frame CanvasFrame(const UiNode& canvas) {
  const float s = canvas.CanvasScale();
  const Rect r = canvas.LocalRect();
  return {.placement = {.offset = {0, 0}, .scale = {s, s}}, .size = {r.width, r.height}};
}

// A negative scale swaps the two corners; the minimum and the absolute difference keep width and
// height from going negative.
Rect ScreenOf(const Frame& frame) {
  const Vec2 a = frame.placement.Apply({0, 0});
  const Vec2 b = frame.placement.Apply(frame.size);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Half-open: the low edges belong to the rectangle and the high ones do not, so a point on the
// seam between two neighbours hits just one.
bool Contains(const Rect& r, Vec2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

Color Clamped(Color c) { return glm::clamp(c, Color{0}, Color{1}); }

// The quads of one sprite on a canvas: a region of its pixels shown over a screen rectangle.
struct SpriteQuads {
  DrawList& draw;
  const SpriteData& sprite;
  Vec2 textureSize;
  Color color;
  int canvasOrder;

  // `pixels` is in texture pixels and becomes a fraction: 32 wide in a texture 128 wide gives
  // 0.25. Empty rectangles are dropped here, so callers need not test their slices.
  void Add(Rect screen, Rect pixels) const {
    if (screen.width <= 0 || screen.height <= 0) return;
    const float tw = textureSize.x, th = textureSize.y;
    draw.ui.push_back({.texture = sprite.texture,
                       .rect = screen,
                       .uv = {pixels.x / tw, pixels.y / th, pixels.width / tw, pixels.height / th},
                       .color = color,
                       .canvasOrder = canvasOrder});
  }

  // Nine slices of the sprite over `rect`.
  void AddNineSlices(const Rect& rect, float screenPerUnit) const {
    // Each array holds four cut positions, which bound three spans; `us` and `vs` stay in texture
    // pixels for Add to divide.
    const NineSlices s = SliceNine(sprite, rect, screenPerUnit);
    const auto& [xs, ys, us, vs] = s;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        Add({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
            {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
      }
    }
  }
};

// The button a touch on `node` reaches: its own or its nearest ancestor's.
UiNode* ButtonOf(UiNode* node) {
  for (UiNode* n = node; n; n = n->Parent()) {
    if (n->Button()) return n;
  }
  return nullptr;
}

// Mirrors DrawTree backwards: the last child first and the node itself last, since children are
// drawn over it. A child is tested even where it sticks out of its parent, and an inactive node
// hides its whole subtree.
UiNode* HitNode(UiNode& node, const Frame& frame, Vec2 point) {
  if (!node.active) return nullptr;
  const auto& children = node.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (UiNode* hit = HitNode(**it, ChildFrame(**it, frame), point)) return hit;
  }
  if (node.touchTarget && Contains(ScreenOf(frame), point)) return &node;
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(GlyphSource& glyphs, Resources& resources)
    : glyphs_(glyphs), resources_(resources), atlas_(glyphs, resources) {}

UiSystem::~UiSystem() = default;

UiNode& UiSystem::CreateCanvas(std::string_view name, int sortingOrder) {
  // The node lives behind a unique_ptr, so the returned reference survives the vector's growth.
  canvases_.push_back(std::unique_ptr<UiNode>(new UiNode(*this, nullptr, name)));
  UiNode& node = *canvases_.back();
  node.AddCanvas().sortingOrder = sortingOrder;
  node.Stretch();
  return node;
}

UiNode* UiSystem::Find(std::string_view name) const {
  for (const auto& canvas : canvases_) {
    if (canvas->Name() == name) return canvas.get();
    if (UiNode* found = canvas->Find(name)) return found;
  }
  return nullptr;
}

// Searches afresh after each hit, because destroying a node changes the trees that Find walks.
void UiSystem::Destroy(std::string_view name) {
  while (UiNode* node = Find(name)) node->Destroy();
}

void UiSystem::Clear() {
  while (!canvases_.empty()) canvases_.back()->Destroy();
}

// Keeps the node's memory until the next BeginFrame, so pointer records and PointerUp can still
// ask it whether it is destroyed.
void UiSystem::Retire(std::unique_ptr<UiNode> node) { retired_.push_back(std::move(node)); }

void UiSystem::SetLanguage(std::string_view language) {
  if (language == language_) return;
  language_ = std::string(language);
  ++languageStamp_;
  atlas_.SetLanguage(language);
}

void UiSystem::RefreshGlyphs() {
  ++languageStamp_;
  atlas_.Reset();
}

// ---- Pointers ----

void UiSystem::BeginFrame(Vec2 screenPixels, std::span<const Pointer> pointers, float deltaTime) {
  screen_ = screenPixels;
  std::erase_if(pointers_, [](const PointerRecord& r) { return r.ended; });
  // Must come before `retired_` is cleared, which frees the nodes these pointers name.
  for (PointerRecord& r : pointers_) {
    if (r.owner && r.owner->Destroyed()) r.owner = nullptr;
    if (r.pressed && r.pressed->Destroyed()) r.pressed = nullptr;
  }
  retired_.clear();
  // Time advances once, here; the call with 0 after the pointers only takes up the targets they
  // changed.
  UpdateTints(deltaTime);
  for (const Pointer& pointer : pointers) {
    switch (pointer.phase) {
      case Pointer::Phase::Down:
        PointerDown(pointer);
        break;
      case Pointer::Phase::Move:
        PointerMove(pointer);
        break;
      case Pointer::Phase::Up:
        PointerUp(pointer, false);
        break;
      case Pointer::Phase::Cancel:
        PointerUp(pointer, true);
        break;
    }
  }
  UpdateTints(0);
}

UiSystem::PointerRecord* UiSystem::Record(int id) {
  for (PointerRecord& r : pointers_) {
    // Ended records are skipped, so an id that lifts and goes down again within one frame gets a
    // record of its own.
    if (r.id == id && !r.ended) return &r;
  }
  return nullptr;
}

// Ended records count here, unlike in Record, so a pointer still has its owner in the frame it
// lifts.
const UiNode* UiSystem::PointerOwner(int pointerId) const {
  for (const PointerRecord& r : pointers_) {
    if (r.id == pointerId) return r.owner;
  }
  return nullptr;
}

// The stable sort keeps canvases of equal order in creation order, the later one on top. The
// result is the shared buffer `order_`, which the next call refills.
const std::vector<UiNode*>& UiSystem::CanvasesByOrder() const {
  order_.clear();
  for (const auto& canvas : canvases_) order_.push_back(canvas.get());
  std::stable_sort(order_.begin(), order_.end(), [](const UiNode* a, const UiNode* b) {
    return a->Canvas()->sortingOrder < b->Canvas()->sortingOrder;
  });
  return order_;
}

UiNode* UiSystem::HitTest(Vec2 screenPoint) const {
  const std::vector<UiNode*>& order = CanvasesByOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (UiNode* hit = HitNode(**it, CanvasFrame(**it), screenPoint)) return hit;
  }
  return nullptr;
}

void UiSystem::PointerDown(const Pointer& pointer) {
  // A second down without an up between cancels the old press first, so its button does not stay
  // held.
  if (Record(pointer.id))
    PointerUp({.phase = Pointer::Phase::Cancel, .id = pointer.id, .position = pointer.position}, true);
  PointerRecord record{.id = pointer.id, .owner = HitTest(pointer.position)};
  UiNode* buttonNode = ButtonOf(record.owner);
  // A disabled button, or one another pointer already holds, is not pressed, yet the record keeps
  // its owner and the pointer still counts as taken.
  if (buttonNode && buttonNode->Button()->interactable && !buttonNode->Button()->Pressed()) {
    record.pressed = buttonNode;
    UiButton& button = *buttonNode->Button();
    // Stored plus one because 0 means no pointer: id 0 is kept as 1.
    button.pressedBy_ = pointer.id + 1;
    button.pointerOver_ = true;
  }
  // Pushed before the handler runs, so PointerOwner already answers for this pointer inside
  // `onPress`.
  pointers_.push_back(record);
  if (record.pressed && record.pressed->Button()->onPress) {
    const auto onPress = record.pressed->Button()->onPress;  // the handler may destroy its button
    onPress();
  }
}

void UiSystem::PointerMove(const Pointer& pointer) {
  PointerRecord* record = Record(pointer.id);
  if (!record || !record->pressed || record->pressed->Destroyed()) return;
  // Sliding off the button drops the pressed tint and sliding back restores it; the press itself
  // stays with the button.
  record->pressed->Button()->pointerOver_ = ButtonOf(HitTest(pointer.position)) == record->pressed;
}

void UiSystem::PointerUp(const Pointer& pointer, bool cancelled) {
  PointerRecord* record = Record(pointer.id);
  if (!record) return;
  record->ended = true;
  UiNode* node = record->pressed;
  if (!node || node->Destroyed()) return;
  UiButton& button = *node->Button();
  // Decided before any handler runs, since `onRelease` may change what lies under the point.
  // ButtonOf climbs from the node hit, so lifting over a button's child still clicks it.
  const bool click = !cancelled && button.interactable && ButtonOf(HitTest(pointer.position)) == node;
  button.pressedBy_ = 0;
  button.pointerOver_ = false;
  // Copies: a handler may destroy the button, or rebuild the whole canvas.
  const auto onRelease = button.onRelease;
  const auto onClick = button.onClick;
  // A cancelled pointer runs `onRelease` too, but not `onClick`. The click is also lost when
  // `onRelease` destroys the node.
  if (onRelease) onRelease();
  if (click && onClick && !node->Destroyed()) onClick();
}

// ---- Tints ----

void UiSystem::UpdateTints(float deltaTime) {
  std::vector<UiNode*>& stack = walk_;
  stack.clear();
  for (const auto& canvas : canvases_) stack.push_back(canvas.get());
  while (!stack.empty()) {
    UiNode* node = stack.back();
    stack.pop_back();
    for (const auto& child : node->Children()) stack.push_back(child.get());
    UiButton* b = node->Button();
    if (!b) continue;
    const Color target = !b->interactable                  ? b->tints.disabled
                         : b->Pressed() && b->pointerOver_ ? b->tints.pressed
                                                           : b->tints.normal;
    if (target != b->target_) {
      // Starting from the colour shown now keeps a fade that is reversed midway from jumping.
      b->from_ = b->current_;
      b->target_ = target;
      b->fadeElapsed_ = 0;
    }
    b->fadeElapsed_ += deltaTime;
    // With a fade time of 0.2 and 0.05 elapsed, t is 0.25. A fade time of 0 goes straight to the
    // target and avoids the division.
    const float t = b->fadeTime > 0 ? std::min(1.0f, b->fadeElapsed_ / b->fadeTime) : 1.0f;
    b->current_ = glm::mix(b->from_, b->target_, t);
  }
}

// ---- Drawing ----

void UiSystem::Draw(DrawList& draw) {
  // Takes up what changed since BeginFrame, such as a button's `interactable`, without advancing
  // the fades.
  UpdateTints(0);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::uint32_t generation = atlas_.Generation();
    draw.ui.clear();
    for (UiNode* canvas : CanvasesByOrder()) {
      if (!canvas->active) continue;
      DrawCanvas(*canvas, draw);
    }
    // Growing or restarting the atlas moves glyphs already placed this frame: place them again.
    if (atlas_.Generation() == generation) break;
  }
  atlas_.Flush();
}

void UiSystem::DrawCanvas(UiNode& canvas, DrawList& draw) {
  const std::size_t first = draw.ui.size();
  DrawTree(canvas, CanvasFrame(canvas), canvas.CanvasScale(), draw, canvas.Canvas()->sortingOrder);
  const float plane = canvas.Canvas()->cameraPlane;
  if (plane > 0) {
    // Starting at `first` leaves the quads of canvases drawn earlier untouched.
    for (std::size_t i = first; i < draw.ui.size(); ++i) draw.ui[i].cameraPlane = plane;
  }
}

// The image goes first, so the label lies over it. A label gets only the scale beyond the
// canvas's: on a canvas at scale 2 an unscaled node has placement scale 2 and stretch 1.
void UiSystem::DrawTree(UiNode& node, const Frame& frame, float canvasScale, DrawList& draw,
                        int canvasOrder) {
  if (!node.active) return;
  if (node.Image()) DrawImage(node, ScreenOf(frame), frame.placement.scale.x, draw, canvasOrder);
  if (node.Label())
    DrawLabel(node, frame.placement.offset, frame.placement.scale / canvasScale, draw, canvasOrder);
  for (const auto& child : node.Children()) {
    DrawTree(*child, ChildFrame(*child, frame), canvasScale, draw, canvasOrder);
  }
}

void UiSystem::DrawImage(UiNode& node, const Rect& rect, float screenPerUnit, DrawList& draw,
                         int canvasOrder) {
  const UiImage& image = *node.Image();
  Color color = image.color;
  if (const UiButton* button = node.Button()) color *= button->CurrentTint();
  color = Clamped(color);
  if (rect.width <= 0 || rect.height <= 0 || color.w <= 0) return;

  const SpriteData* sprite = image.sprite ? resources_.Sprite(image.sprite) : nullptr;
  const TextureData* texture = sprite ? resources_.Texture(sprite->texture) : nullptr;
  if (!sprite || !texture || texture->image.width <= 0 || texture->image.height <= 0) {
    // Without a usable sprite or texture the node still shows, as a rectangle of plain colour.
    draw.ui.push_back({.texture = 0, .rect = rect, .color = color, .canvasOrder = canvasOrder});
    return;
  }
  const SpriteQuads quads{
      .draw = draw,
      .sprite = *sprite,
      .textureSize = {static_cast<float>(texture->image.width), static_cast<float>(texture->image.height)},
      .color = color,
      .canvasOrder = canvasOrder};
  if (image.kind == ImageKind::Plain) {
    const Rect& px = sprite->pixels;
    Rect screen = rect;
    if (image.preserveAspect && px.width > 0 && px.height > 0) {
      // The smaller ratio fits the whole sprite inside: 50 x 50 pixels in a 200 x 100 rectangle
      // give k = 2, a 100 x 100 image moved 50 to the right.
      const float k = std::min(rect.width / px.width, rect.height / px.height);
      screen = {rect.x + (rect.width - px.width * k) / 2, rect.y + (rect.height - px.height * k) / 2,
                px.width * k, px.height * k};
    }
    quads.Add(screen, px);
    return;
  }
  quads.AddNineSlices(rect, screenPerUnit);
}

void UiSystem::DrawLabel(UiNode& node, Vec2 origin, Vec2 stretch, DrawList& draw, int canvasOrder) {
  const UiLabel& label = *node.Label();
  if (label.text.empty() || label.color.w <= 0) return;
  const TextLayout& layout = node.Layout();
  const TextureId texture = atlas_.Texture();
  // Read before Packed, which may change the atlas; Draw then sees a new generation and repeats
  // the pass.
  const float aw = static_cast<float>(atlas_.Width());
  const float ah = static_cast<float>(atlas_.Height());
  // Unscaled, each glyph sits on whole pixels, as it was rasterised.
  const bool snap = std::abs(stretch.x - 1) < 1e-4f && std::abs(stretch.y - 1) < 1e-4f;
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphAtlas::Glyph* glyph = atlas_.Packed(g.codePoint, layout.pixelSize, layout.bold);
    if (!glyph) continue;
    Vec2 pen = origin + stretch * g.pen;
    if (snap) pen = glm::round(pen);
    const GlyphBitmap& b = glyph->bitmap;
    const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
    // `top` is measured upwards from the baseline, so `top - height` is the bitmap's lower edge:
    // 10 - 13 puts it 3 below.
    draw.ui.push_back(
        {.texture = texture,
         .rect = {pen.x + static_cast<float>(b.left) * stretch.x,
                  pen.y + static_cast<float>(b.top - b.height) * stretch.y, w * stretch.x, h * stretch.y},
         .uv = {static_cast<float>(glyph->atlasX) / aw, static_cast<float>(glyph->atlasY) / ah, w / aw,
                h / ah},
         .color = Clamped(label.color),
         .canvasOrder = canvasOrder,
         .alphaOnly = true});
  }
}

}  // namespace Tessivar::Runtime
