// A glyph source of plain boxes for layout tests: every character half its size wide and square, a
// line 1.2 sizes high, so widths can be worked out by hand.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "runtime/host.h"

namespace Tessivar::TestSupport {

class BoxGlyphs : public Runtime::GlyphSource {
 public:
  std::optional<Runtime::GlyphBitmap> Glyph(char32_t, int size, bool, std::string_view) override {
    Runtime::GlyphBitmap g;
    g.width = g.height = g.top = std::max(1, size / 2);
    g.advance = static_cast<float>(size) / 2;
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 255);
    return g;
  }
  Runtime::FontMetrics Metrics(int size, bool, std::string_view) override {
    const float s = static_cast<float>(size);
    return {.ascent = 0.8f * s, .descent = 0.2f * s, .lineHeight = 1.2f * s};
  }
};

}  // namespace Tessivar::TestSupport
