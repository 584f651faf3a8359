// Checks over the interface's text on one screen: glyphs the fonts lack, text that leaves its
// rectangle, its button or the screen, and visible texts that run into each other.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/host.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Gallery {

// A glyph source that passes every request on and remembers the code points, per language, that
// came back without a glyph.
class MissingGlyphs : public Runtime::GlyphSource {
 public:
  explicit MissingGlyphs(Runtime::GlyphSource& inner) : inner_(inner) {}
  std::optional<Runtime::GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                            std::string_view language) override;
  Runtime::FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) override {
    return inner_.Metrics(pixelSize, bold, language);
  }
  bool Missing(std::string_view language, char32_t codePoint) const;

 private:
  Runtime::GlyphSource& inner_;
  std::set<std::pair<std::string, char32_t>> missing_;
};

struct LabelFault {
  std::string what;  // one line: the label, the kind of fault and the text
};

// Names for the nodes the report should call by name; others are named by their path.
using NodeNames = std::map<const Runtime::UiNode*, std::string>;

// The faults of every visible label under `root`, on a screen of `screen` pixels. Pairs named in
// `overlapsAllowed` (a text and its own shadow) may overlap.
std::vector<LabelFault> CheckLabels(
    Runtime::UiSystem& ui, Runtime::UiNode& root, Runtime::Vec2 screen, const MissingGlyphs& glyphs,
    const NodeNames& names,
    const std::set<std::pair<const Runtime::UiNode*, const Runtime::UiNode*>>& overlapsAllowed);

}  // namespace Tessivar::Gallery
