#include "tests/gallery/label_check.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "runtime/ui/nine_slice.h"
#include "runtime/ui/text_layout.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Gallery {

using Runtime::Rect;
using Runtime::UiNode;
using Runtime::Vec2;

std::optional<Runtime::GlyphBitmap> MissingGlyphs::Glyph(char32_t codePoint, int pixelSize, bool bold,
                                                         std::string_view language) {
  std::optional<Runtime::GlyphBitmap> glyph = inner_.Glyph(codePoint, pixelSize, bold, language);
  if (!glyph) missing_.emplace(std::string(language), codePoint);
  return glyph;
}

bool MissingGlyphs::Missing(std::string_view language, char32_t codePoint) const {
  return missing_.count({std::string(language), codePoint}) > 0;
}

namespace {

// Pixels a rectangle may be passed by before it counts: antialiasing and rounding of the pen.
constexpr float SLACK = 1.5f;

// Code points that draw nothing on purpose: spaces, joiners and variation selectors.
bool Invisible(char32_t c) {
  return c == U' ' || c == U'\n' || c == U'\t' || c == 0xA0 || c == 0x202F || c == 0x3000 ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x2060 || c == 0xFEFF;
}

// A glyph as drawn: its bitmap, whose top-left corner lies at `topLeft` on the screen, one bitmap
// pixel `scale` screen pixels wide and high. The bitmap belongs to the atlas, which keeps its
// glyphs in place while the language stays.
struct Ink {
  const Runtime::GlyphBitmap* bitmap = nullptr;
  Vec2 topLeft{0, 0};
  Vec2 scale{1, 1};
};

struct Laid {
  const UiNode* node = nullptr;
  std::string name;
  std::string text;
  Rect rect;    // the label's rectangle, screen pixels
  Rect bounds;  // its laid-out text, screen pixels
  std::vector<Ink> ink;
  bool brokeWord = false;
  int lines = 0;
};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
         inner.x + inner.width <= outer.x + outer.width + SLACK &&
         inner.y + inner.height <= outer.y + outer.height + SLACK;
}

std::string Describe(const Rect& r) {
  return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

std::string PathOf(const UiNode& node) {
  std::string path = node.Name();
  for (const UiNode* p = node.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// The label laid out as the widget system draws it, and the box its glyphs cover.
std::optional<Laid> Lay(Runtime::UiSystem& ui, UiNode& node, const NodeNames& names) {
  const Runtime::UiLabel* label = node.Label();
  if (label == nullptr || label->text.empty() || label->color.w <= 0.01f) return std::nullopt;
  const Rect rect = node.ScreenRect();
  const float scale = node.CanvasScale() * std::abs(node.scale.x);
  if (scale <= 0) return std::nullopt;
  const int shown = node.ShownFontSize();
  const Runtime::TextStyle style{
      .pixelSize =
          std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(shown) * node.CanvasScale()))),
      .bold = label->bold,
      .align = label->align,
      .lineSpacing = label->lineSpacing};
  const Vec2 box{rect.width / std::max(std::abs(node.scale.x), 1e-3f) * 1.0f,
                 rect.height / std::max(std::abs(node.scale.y), 1e-3f)};
  const std::u32string text = Runtime::DecodeUtf8(label->text);
  Runtime::GlyphAtlas& atlas = ui.Atlas();
  const Runtime::TextLayout layout = Runtime::LayoutText(text, box, style, atlas);
  const Runtime::FontMetrics line = atlas.Line(style.pixelSize, style.bold);
  // The node's own scale stretches the laid-out box about the rectangle's corner.
  const float sx = std::abs(node.scale.x), sy = std::abs(node.scale.y);
  // Unstretched, the widget system puts each glyph's pen on a whole pixel.
  const bool snap = std::abs(sx - 1) < 1e-4f && std::abs(sy - 1) < 1e-4f;
  std::vector<Ink> ink;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Runtime::PlacedGlyph& g : layout.glyphs) {
    if (Invisible(g.codePoint)) continue;
    if (const Runtime::GlyphAtlas::Glyph* packed = atlas.Packed(g.codePoint, style.pixelSize, style.bold)) {
      Vec2 pen{rect.x + g.pen.x * sx, rect.y + g.pen.y * sy};
      if (snap) pen = {std::nearbyint(pen.x), std::nearbyint(pen.y)};
      const Runtime::GlyphBitmap& b = packed->bitmap;
      ink.push_back(
          {.bitmap = &b,
           .topLeft = {pen.x + static_cast<float>(b.left) * sx, pen.y + static_cast<float>(b.top) * sy},
           .scale = {sx, sy}});
    }
    const float advance = atlas.Advance(g.codePoint, style.pixelSize, style.bold);
    x0 = std::min(x0, g.pen.x);
    x1 = std::max(x1, g.pen.x + advance);
    y0 = std::min(y0, g.pen.y - line.descent);
    y1 = std::max(y1, g.pen.y + line.ascent);
  }
  if (x1 < x0) return std::nullopt;
  Laid laid;
  laid.node = &node;
  const auto named = names.find(&node);
  laid.name = named != names.end() ? named->second : PathOf(node);
  laid.text = label->text;
  laid.rect = rect;
  laid.bounds = {rect.x + x0 * sx, rect.y + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy};
  laid.ink = std::move(ink);
  laid.brokeWord = layout.brokeWord;
  laid.lines = layout.lineCount;
  return laid;
}

void Collect(Runtime::UiSystem& ui, UiNode& node, const NodeNames& names, std::vector<Laid>& out) {
  if (!node.active) return;
  if (std::optional<Laid> laid = Lay(ui, node, names)) out.push_back(std::move(*laid));
  for (const auto& child : node.Children()) Collect(ui, *child, names, out);
}

const UiNode* ButtonOf(const UiNode& node) {
  for (const UiNode* p = &node; p != nullptr; p = p->Parent()) {
    if (p->Button() != nullptr) return p;
  }
  return nullptr;
}

// Where a rounded button's panel is drawn, and where its rounded ends leave room for text.
//
// The panel is a nine-sliced sprite, and `Runtime::SlicedShape` gives its shape as the widget system
// draws it: each border keeps its size in canvas units, the two borders of an axis shrink alike when
// the button is shorter than both together, and the centre stretches. So each corner of the button
// shows the sprite's corner square, rounding and all, stretched to the borders' size on the screen;
// on a button lower than two borders the ends are rounded from top to bottom. The sprite's alpha,
// sampled as the GPU samples it, falls from opaque to nothing over a rim about two texels wide
// around the rounding; that rim is the edge of the button as the player sees it.
//
// A glyph reaches into the rounded ends when any of its ink lies in one of the four corner regions
// (within a border of both a side and the top or bottom) and off the opaque panel there: on the
// rim, or beyond it where the rounding has cut the panel away, though still inside the button's
// rectangle. Along the straight edges the rectangle is the panel's outline, and the rectangle rule
// holds the text there.
std::optional<Runtime::SlicedShape> PanelShape(const UiNode& button, const Runtime::Resources& resources) {
  const Runtime::UiImage* image = button.Image();
  if (image == nullptr || image->kind != Runtime::ImageKind::Sliced) return std::nullopt;
  const Runtime::SpriteData* sprite = resources.Sprite(image->sprite);
  const float localWidth = button.LocalRect().width;
  if (sprite == nullptr || localWidth <= 0) return std::nullopt;
  const Rect r = button.ScreenRect();
  return Runtime::SlicedShape::Of(resources, *sprite, r, r.width / localWidth);
}

// `p` lies in a corner region of the shape and off its opaque part.
bool InRoundedEnd(const Runtime::SlicedShape& shape, Vec2 p) {
  const Runtime::NineSlices& s = shape.Slices();
  const bool side = p.x < s.xs[1] || p.x > s.xs[2];
  const bool end = p.y < s.ys[1] || p.y > s.ys[2];
  return side && end && !shape.Opaque(p);
}

// The first ink pixel of the label, by its centre in screen pixels, that lies in the button's
// rounded ends; none when all of its ink lies on the opaque panel or off the corners.
std::optional<Vec2> InkInRoundedEnds(const Laid& l, const Runtime::SlicedShape& shape) {
  for (const Ink& g : l.ink) {
    const Runtime::GlyphBitmap& b = *g.bitmap;
    const float w = static_cast<float>(b.width) * g.scale.x, h = static_cast<float>(b.height) * g.scale.y;
    // A bitmap that keeps to the panel in its corners, as best fit holds a button's label, has no
    // ink in the rounded ends; any other is looked at pixel by pixel.
    const float left = g.topLeft.x, top = g.topLeft.y;
    if (shape.InsideCorners({left, top - h, w, h})) continue;
    for (int row = 0; row < b.height; ++row) {
      for (int col = 0; col < b.width; ++col) {
        // Ink is what the glyph covers at least half.
        if (b.coverage[static_cast<std::size_t>(row) * b.width + col] < 128) continue;
        const Vec2 centre{left + (static_cast<float>(col) + 0.5f) * g.scale.x,
                          top - (static_cast<float>(row) + 0.5f) * g.scale.y};
        if (InRoundedEnd(shape, centre)) return centre;
      }
    }
  }
  return std::nullopt;
}

std::string Short(const std::string& text) {
  std::string one = text;
  std::replace(one.begin(), one.end(), '\n', ' ');
  if (one.size() > 60) one = one.substr(0, 57) + "...";
  return "\"" + one + "\"";
}

}  // namespace

std::vector<LabelFault> CheckLabels(Runtime::UiSystem& ui, const Runtime::Resources& resources, UiNode& root,
                                    Vec2 screen, const MissingGlyphs& glyphs, const NodeNames& names,
                                    const Overlaps& allowed, const std::set<const UiNode*>& oneLine) {
  using Kind = LabelFault::Kind;
  std::vector<LabelFault> faults;
  if (!root.ActiveInHierarchy()) return faults;
  std::vector<Laid> labels;
  Collect(ui, root, names, labels);
  const Rect whole{0, 0, screen.x, screen.y};
  for (const Laid& l : labels) {
    std::string lacking;
    for (char32_t c : Runtime::DecodeUtf8(l.text)) {
      if (!Invisible(c) && glyphs.Missing(ui.Language(), c))
        lacking += fmt::format(" U+{:04X}", static_cast<unsigned>(c));
    }
    const auto fault = [&](Kind kind, const std::string& what) {
      faults.push_back({kind, l.node, l.name, l.text, l.name + " " + what});
    };
    if (!lacking.empty()) fault(Kind::MissingGlyph, "lacks glyphs" + lacking + " in " + Short(l.text));
    if (l.brokeWord) fault(Kind::BrokenWord, "breaks a word " + Short(l.text));
    if (l.lines > 1 && oneLine.count(l.node))
      fault(Kind::Wraps, fmt::format("takes {} lines, not one, for ", l.lines) + Short(l.text));
    if (!Inside(l.bounds, l.rect)) {
      fault(Kind::LeavesRectangle,
            "text " + Describe(l.bounds) + " leaves its rectangle " + Describe(l.rect) + " " + Short(l.text));
    }
    if (const UiNode* button = ButtonOf(*l.node); button != nullptr && button != l.node) {
      const Rect b = button->ScreenRect();
      if (!Inside(l.bounds, b)) {
        fault(Kind::LeavesButton,
              "text " + Describe(l.bounds) + " leaves its button " + Describe(b) + " " + Short(l.text));
      } else if (const std::optional<Runtime::SlicedShape> shape = PanelShape(*button, resources)) {
        if (const std::optional<Vec2> at = InkInRoundedEnds(l, *shape)) {
          fault(Kind::LeavesButton,
                fmt::format("ink at ({:.0f},{:.0f}) reaches into the rounded ends of its button ", at->x,
                            at->y) +
                    Describe(b) + " " + Short(l.text));
        }
      }
    }
    if (!Inside(l.bounds, whole))
      fault(Kind::LeavesScreen, "text " + Describe(l.bounds) + " leaves the screen " + Short(l.text));
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const Laid& a = labels[i];
      const Laid& b = labels[j];
      if (allowed.pairs.count({a.node, b.node}) || allowed.pairs.count({b.node, a.node})) continue;
      if (allowed.overlays.count(a.node) || allowed.overlays.count(b.node)) continue;
      const float w = std::min(a.bounds.x + a.bounds.width, b.bounds.x + b.bounds.width) -
                      std::max(a.bounds.x, b.bounds.x);
      const float h = std::min(a.bounds.y + a.bounds.height, b.bounds.y + b.bounds.height) -
                      std::max(a.bounds.y, b.bounds.y);
      if (w > 2 * SLACK && h > 2 * SLACK) {
        faults.push_back({Kind::RunsInto, a.node, a.name, a.text,
                          a.name + " " + Short(a.text) + " runs into " + b.name + " " + Short(b.text)});
      }
    }
  }
  return faults;
}

}  // namespace Tessivar::Gallery
