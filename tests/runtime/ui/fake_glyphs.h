// A glyph source of plain boxes for layout tests: Latin letters are half the size wide, Han, kana
// and Hangul a whole size, a space a quarter. It counts what it is asked.
#pragma once

#include <cmath>
#include <map>
#include <string>

#include "runtime/host.h"
#include "runtime/ui/text_layout.h"

namespace Tessivar::Runtime::Testing {

class FakeGlyphs : public GlyphSource {
 public:
  static float Width(char32_t c, int size) {
    const float s = static_cast<float>(size);
    if (c == U' ') return s / 4;
    const bool wide = IsCjkBreakable(c) || (c >= 0xAC00 && c <= 0xD7A3);
    return wide ? s : s / 2;
  }

  std::optional<GlyphBitmap> Glyph(char32_t c, int size, bool bold, std::string_view language) override {
    ++calls;
    lastLanguage = std::string(language);
    if (c == U'\u25A1') return std::nullopt;  // no font has this one
    GlyphBitmap g;
    g.advance = Width(c, size) + (bold ? 1.0f : 0.0f);
    if (c == U' ') return g;
    g.width = std::max(1, static_cast<int>(g.advance) - 1);
    g.height = std::max(1, static_cast<int>(std::lround(0.7 * size)));
    g.top = g.height;
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 255);
    return g;
  }

  FontMetrics Metrics(int size, bool, std::string_view) override {
    const float s = static_cast<float>(size);
    return {.ascent = 0.8f * s, .descent = 0.2f * s, .lineHeight = 1.2f * s};
  }

  int calls = 0;
  std::string lastLanguage;
};

// The same boxes straight to the layout, without an atlas.
class FakeMetrics : public GlyphMetrics {
 public:
  float Advance(char32_t c, int size, bool bold) override {
    return FakeGlyphs::Width(c, size) + (bold ? 1.0f : 0.0f);
  }
  FontMetrics Line(int size, bool bold) override { return glyphs.Metrics(size, bold, ""); }
  FakeGlyphs glyphs;
};

}  // namespace Tessivar::Runtime::Testing
