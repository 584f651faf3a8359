#include "tests/gallery/label_check.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "runtime/ui/text_layout.h"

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

struct Laid {
  const UiNode* node = nullptr;
  std::string name;
  std::string text;
  Rect rect;    // the label's rectangle, screen pixels
  Rect bounds;  // its laid-out text, screen pixels
  bool brokeWord = false;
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
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Runtime::PlacedGlyph& g : layout.glyphs) {
    if (Invisible(g.codePoint)) continue;
    const float advance = atlas.Advance(g.codePoint, style.pixelSize, style.bold);
    x0 = std::min(x0, g.pen.x);
    x1 = std::max(x1, g.pen.x + advance);
    y0 = std::min(y0, g.pen.y - line.descent);
    y1 = std::max(y1, g.pen.y + line.ascent);
  }
  if (x1 < x0) return std::nullopt;
  // The node's own scale stretches the laid-out box about the rectangle's corner.
  const float sx = std::abs(node.scale.x), sy = std::abs(node.scale.y);
  Laid laid;
  laid.node = &node;
  const auto named = names.find(&node);
  laid.name = named != names.end() ? named->second : PathOf(node);
  laid.text = label->text;
  laid.rect = rect;
  laid.bounds = {rect.x + x0 * sx, rect.y + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy};
  laid.brokeWord = layout.brokeWord;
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

std::string Short(const std::string& text) {
  std::string one = text;
  std::replace(one.begin(), one.end(), '\n', ' ');
  if (one.size() > 60) one = one.substr(0, 57) + "...";
  return "\"" + one + "\"";
}

}  // namespace

std::vector<LabelFault> CheckLabels(
    Runtime::UiSystem& ui, UiNode& root, Vec2 screen, const MissingGlyphs& glyphs, const NodeNames& names,
    const std::set<std::pair<const UiNode*, const UiNode*>>& overlapsAllowed) {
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
    if (!lacking.empty()) faults.push_back({l.name + " lacks glyphs" + lacking + " in " + Short(l.text)});
    if (l.brokeWord) faults.push_back({l.name + " breaks a word " + Short(l.text)});
    if (!Inside(l.bounds, l.rect)) {
      faults.push_back({l.name + " text " + Describe(l.bounds) + " leaves its rectangle " + Describe(l.rect) +
                        " " + Short(l.text)});
    }
    if (const UiNode* button = ButtonOf(*l.node); button != nullptr && button != l.node) {
      const Rect b = button->ScreenRect();
      if (!Inside(l.bounds, b)) {
        faults.push_back({l.name + " text " + Describe(l.bounds) + " leaves its button " + Describe(b) + " " +
                          Short(l.text)});
      }
    }
    if (!Inside(l.bounds, whole))
      faults.push_back({l.name + " text " + Describe(l.bounds) + " leaves the screen " + Short(l.text)});
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const Laid& a = labels[i];
      const Laid& b = labels[j];
      if (overlapsAllowed.count({a.node, b.node}) || overlapsAllowed.count({b.node, a.node})) continue;
      const float w = std::min(a.bounds.x + a.bounds.width, b.bounds.x + b.bounds.width) -
                      std::max(a.bounds.x, b.bounds.x);
      const float h = std::min(a.bounds.y + a.bounds.height, b.bounds.y + b.bounds.height) -
                      std::max(a.bounds.y, b.bounds.y);
      if (w > 2 * SLACK && h > 2 * SLACK) {
        faults.push_back({a.name + " " + Short(a.text) + " runs into " + b.name + " " + Short(b.text)});
      }
    }
  }
  return faults;
}

}  // namespace Tessivar::Gallery
