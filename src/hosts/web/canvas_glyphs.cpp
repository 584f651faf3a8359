/*
 * Asks the page's JavaScript for glyphs, family names and line metrics, and packs the answers into
 * the runtime's types. Each language is copied into a std::string first, because a string_view
 * need not end in the zero that c_str() guarantees.
 */
#include "hosts/web/canvas_glyphs.h"

#include <string>

#include "hosts/web/page.h"

namespace Tessivar::Web {

std::optional<Runtime::GlyphBitmap> CanvasGlyphs::Glyph(char32_t codePoint, int pixelSize, bool bold,
                                                        std::string_view language) {
  const std::string tag(language);
  int box[4] = {};
  float advance = 0;
  if (quorvane_glyph_draw(static_cast<int>(codePoint), pixelSize, bold ? 1 : 0, tag.c_str(), box, &advance) ==
      0) {
    return std::nullopt;
  }
  // The draw call has filled the box with size and offsets; the pixels follow in a second call,
  // once the buffer can be sized. A glyph with no area skips that copy but keeps its advance.
  Runtime::GlyphBitmap glyph{
      .width = box[0], .height = box[1], .left = box[2], .top = box[3], .advance = advance, .coverage = {}};
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
  if (!glyph.coverage.empty()) quorvane_glyph_copy(glyph.coverage.data());
  return glyph;
}

std::string CanvasGlyphs::FontName(std::string_view language) {
  const std::string tag(language);
  char family[256] = {};
  quorvane_glyph_family(tag.c_str(), family, static_cast<int>(sizeof family));
  return family;
}

Runtime::FontMetrics CanvasGlyphs::Metrics(int pixelSize, bool bold, std::string_view language) {
  const std::string tag(language);
  float values[3] = {};
  quorvane_glyph_metrics(pixelSize, bold ? 1 : 0, tag.c_str(), values);
  return {.ascent = values[0], .descent = values[1], .lineHeight = values[2]};
}

}  // namespace Tessivar::Web
