/*
 * Places widgets, keeps the tree's ownership and sibling order, and lays out label text on demand.
 * Rectangles are not stored: LocalRect derives them from the parent each time, and ScreenRect
 * carries them up to the canvas. Text results are cached behind two keys, one for drawing and one
 * for measuring, which Refresh compares with the label's present state, so callers change the
 * public fields freely and need not announce it.
 */
#include "runtime/ui/node.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/nine_slice.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Runtime {

namespace {

// Halves go to the even number in the default rounding mode: size 15 at scale 1.5 is 22.5 and
// becomes 22. The floor of 1 keeps tiny scales from asking for size 0.
int PixelSize(int fontSize, float canvasScale) {
  return std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(fontSize) * canvasScale)));
}

}  // namespace

UiNode::UiNode(UiSystem& system, UiNode* parent, std::string_view name)
    : system_(system), parent_(parent), name_(name) {}

UiNode::~UiNode() = default;

// The inverse of OffsetMin and OffsetMax. Offsets of 10 and -10 on an axis give size -20 and, with
// pivot 0.5, position 0: the node is 20 smaller than the span of its anchors.
void UiNode::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  size = offsetMax - offsetMin;
  anchoredPosition = offsetMin + size * pivot;
}

void UiNode::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsets({0, 0}, {0, 0});
}

Rect UiNode::LocalRect() const {
  // A canvas or a root covers the whole screen, whatever its anchors and size say; this also ends
  // the recursion.
  if (canvas_ || !parent_) {
    const float s = CanvasScale();
    const Vec2 screen = system_.ScreenSize();
    return {0, 0, screen.x / s, screen.y / s};
  }
  const Rect p = parent_->LocalRect();
  const Vec2 parentSize{p.width, p.height};
  // In a parent 400 wide, anchors at 0.5, size 100 and a centred pivot give 200 - 50 = 150 to 200
  // + 50 = 250.
  const Vec2 low = anchorMin * parentSize + OffsetMin();
  const Vec2 high = anchorMax * parentSize + OffsetMax();
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect UiNode::ScreenRect() const {
  // Walk up, carrying the corners through each ancestor's placement and scale.
  const Rect own = LocalRect();
  Vec2 low{0, 0};
  Vec2 high{own.width, own.height};
  for (const UiNode* n = this; n; n = n->parent_) {
    if (n->canvas_ || !n->parent_) {
      const float s = n->CanvasScale();
      low *= s;
      high *= s;
      break;
    }
    const Rect r = n->LocalRect();
    const Vec2 origin{r.x, r.y};
    const Vec2 pivotPoint = n->pivot * Vec2{r.width, r.height};
    // Scaling about the pivot comes before the move into the parent's units. With width 100, pivot
    // 0.5, scale 2 and origin 150, the edges 0 and 100 become 100 and 300.
    low = origin + pivotPoint + n->scale * (low - pivotPoint);
    high = origin + pivotPoint + n->scale * (high - pivotPoint);
  }
  // A negative scale swaps the corners, so they are put in order again.
  return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
          std::abs(high.y - low.y)};
}

bool UiNode::ActiveInHierarchy() const {
  for (const UiNode* n = this; n; n = n->parent_) {
    if (!n->active || n->destroyed_) return false;
  }
  return true;
}

// The list holds pointers, so the returned reference stays valid when more siblings are added.
UiNode& UiNode::CreateChild(std::string_view name) {
  children_.push_back(std::unique_ptr<UiNode>(new UiNode(system_, this, name)));
  return *children_.back();
}

namespace {

std::vector<std::unique_ptr<UiNode>>::iterator Slot(std::vector<std::unique_ptr<UiNode>>& list,
                                                    const UiNode* node) {
  return std::find_if(list.begin(), list.end(), [node](const auto& p) { return p.get() == node; });
}

}  // namespace

void UiNode::SetAsFirstSibling() {
  auto& list = parent_ ? parent_->children_ : system_.canvases_;
  const auto it = Slot(list, this);
  // Only this node changes its place in the order: moving C in A B C D gives C A B D. A node
  // already taken out of the tree is not in the list, and nothing happens.
  if (it != list.end()) std::rotate(list.begin(), it, it + 1);
}

void UiNode::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : system_.canvases_;
  const auto it = Slot(list, this);
  if (it != list.end()) std::rotate(it, it + 1, list.end());
}

int UiNode::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : system_.canvases_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

UiNode* UiNode::Child(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

// A child is tested before its descendants, and its whole subtree before the next sibling.
UiNode* UiNode::Find(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (UiNode* found = child->Find(name)) return found;
  }
  return nullptr;
}

void UiNode::Destroy() {
  if (destroyed_) return;
  // Everything below counts as destroyed too, for pointers that hold on to it.
  std::vector<UiNode*> stack{this};
  while (!stack.empty()) {
    UiNode* n = stack.back();
    stack.pop_back();
    n->destroyed_ = true;
    for (const auto& child : n->children_) stack.push_back(child.get());
  }
  auto& list = parent_ ? parent_->children_ : system_.canvases_;
  const auto it = Slot(list, this);
  if (it == list.end()) return;
  // Ownership leaves the list before the erase, which would otherwise free the node while its own
  // method is running. Children stay attached, so the subtree is retired as one.
  std::unique_ptr<UiNode> owned = std::move(*it);
  list.erase(it);
  system_.Retire(std::move(owned));
}

UiCanvas& UiNode::AddCanvas() {
  if (!canvas_) canvas_.emplace();
  return *canvas_;
}

UiImage& UiNode::AddImage() {
  if (!image_) {
    image_.emplace();
    // Set only when the part is first added, so a later call does not undo a caller's choice to
    // let touches through.
    touchTarget = true;
  }
  return *image_;
}

UiButton& UiNode::AddButton() {
  if (!button_) {
    button_.emplace();
    touchTarget = true;
  }
  return *button_;
}

UiLabel& UiNode::AddLabel() {
  if (!label_) label_.emplace();
  return *label_;
}

const UiNode* UiNode::CanvasNode() const {
  const UiNode* n = this;
  while (n->parent_ && !n->canvas_) n = n->parent_;
  return n;
}

float UiNode::CanvasScale() const {
  const UiNode* c = CanvasNode();
  const float s = c->canvas_ ? c->canvas_->scaleFactor : 1;
  // No canvas, or a scale factor of zero or less, counts as 1, because LocalRect and
  // PreferredHeight divide by this.
  return s > 0 ? s : 1;
}

// Needs a label. For measuring, the height and the best-fit fields stay at zero, so changing them
// does not outdate the measured height.
UiNode::TextParams UiNode::Params(bool forDrawing) const {
  const UiLabel& l = *label_;
  const Rect r = LocalRect();
  SpriteId panelSprite = 0;
  Rect panel;
  if (forDrawing && l.bestFit && l.onParentPanel && parent_ != nullptr) {
    const UiImage* image = parent_->Image();
    if (image != nullptr && image->kind == ImageKind::Sliced && image->sprite != 0) {
      const Rect p = parent_->LocalRect();
      panelSprite = image->sprite;
      // The parent's corner seen from this node: a label at (10, 5) in a 200 by 60 panel gets the
      // panel {-10, -5, 200, 60}.
      panel = {-r.x, -r.y, p.width, p.height};
    }
  }
  return {.fontSize = l.fontSize,
          .minSize = forDrawing ? l.minSize : 0,
          .maxSize = forDrawing ? l.maxSize : 0,
          .bestFit = forDrawing && l.bestFit,
          .bold = l.bold,
          .align = l.align,
          .lineSpacing = l.lineSpacing,
          .scale = CanvasScale(),
          .width = r.width,
          .height = forDrawing ? r.height : 0,
          .languageStamp = system_.LanguageStamp(),
          .panelSprite = panelSprite,
          .panel = panel};
}

// True means the key was out of date and has now taken the new values, so the caller must redo its
// result at once. Colour is not compared, as it does not affect the layout.
bool UiNode::Refresh(TextKey& key, bool forDrawing) const {
  const TextParams params = Params(forDrawing);
  if (key.valid && key.params == params && key.text == label_->text) return false;
  key.valid = true;
  key.params = params;
  key.text = label_->text;
  return true;
}

const TextLayout& UiNode::Layout() {
  static const TextLayout EMPTY;
  if (!label_) return EMPTY;
  if (!Refresh(drawnKey_, true)) return drawn_;
  ++layoutCount_;
  const TextParams& key = drawnKey_.params;
  const std::u32string text = DecodeUtf8(drawnKey_.text);
  const Vec2 box{key.width * key.scale, key.height * key.scale};
  TextStyle style{.pixelSize = 0, .bold = key.bold, .align = key.align, .lineSpacing = key.lineSpacing};
  GlyphAtlas& glyphs = system_.Atlas();
  if (key.bestFit) {
    // Taking the larger of the two sizes guarantees at least one round, so drawn_ is always
    // renewed.
    const int high = std::max(key.maxSize, key.minSize);
    for (int candidate = high; candidate >= key.minSize; --candidate) {
      style.pixelSize = PixelSize(candidate, key.scale);
      drawn_ = LayoutText(text, box, style, glyphs);
      shownSize_ = candidate;
      // If no size passes, the layout at minSize remains and is shown even though it overflows.
      if (drawn_.Fits(box) && OnPanel(drawn_, key)) break;
    }
  } else {
    style.pixelSize = PixelSize(key.fontSize, key.scale);
    drawn_ = LayoutText(text, box, style, glyphs);
    shownSize_ = key.fontSize;
  }
  return drawn_;
}

// Without a panel, or with one whose sprite or texture pixels cannot be had, there is nothing to
// judge by and every layout passes.
bool UiNode::OnPanel(const TextLayout& layout, const TextParams& key) {
  if (key.panelSprite == 0) return true;
  const SpriteData* sprite = system_.resources_.Sprite(key.panelSprite);
  if (sprite == nullptr) return true;
  const float s = key.scale;
  const std::optional<SlicedShape> shape =
      SlicedShape::Of(system_.resources_, *sprite,
                      {key.panel.x * s, key.panel.y * s, key.panel.width * s, key.panel.height * s}, s);
  if (!shape) return true;
  GlyphAtlas& atlas = system_.Atlas();
  for (const PlacedGlyph& g : layout.glyphs) {
    // Bitmap rasterises without packing, so sizes that are only tried take no room in the atlas.
    // The ink's lower edge is pen.y + top - height: 20 + 12 - 15 = 17.
    const GlyphBitmap& b = atlas.Bitmap(g.codePoint, layout.pixelSize, layout.bold);
    if (b.width <= 0 || b.height <= 0) continue;
    // Drawn unstretched, each pen moves to the nearest whole pixel, half a pixel at most: the
    // centres of the bitmap's pixels, which say where its ink is, stay inside the bitmap as laid out.
    const Rect ink{g.pen.x + static_cast<float>(b.left), g.pen.y + static_cast<float>(b.top - b.height),
                   static_cast<float>(b.width), static_cast<float>(b.height)};
    if (!shape->InsideCorners(ink)) return false;
  }
  return true;
}

float UiNode::PreferredHeight() {
  if (!label_) return 0;
  if (!Refresh(measuredKey_, false)) return measuredHeight_;
  const TextParams& key = measuredKey_.params;
  const TextStyle style{.pixelSize = PixelSize(key.fontSize, key.scale),
                        .bold = key.bold,
                        .align = key.align,
                        .lineSpacing = key.lineSpacing};
  const TextLayout layout =
      LayoutText(DecodeUtf8(measuredKey_.text), {key.width * key.scale, 0}, style, system_.Atlas());
  // Back to canvas units: 66 pixels at scale 2 are 33.
  measuredHeight_ = layout.height / key.scale;
  return measuredHeight_;
}

int UiNode::ShownFontSize() {
  // Brings shownSize_ up to date first; it stays 0 on a node without a label.
  Layout();
  return shownSize_;
}

}  // namespace Tessivar::Runtime
