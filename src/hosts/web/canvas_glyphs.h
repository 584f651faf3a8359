// Glyphs from the phone's own fonts, drawn one at a time on the browser's 2D canvas. Han characters
// take the fonts of the current language's region; symbols are asked for in their text form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/host.h"

namespace Tessivar::Web {

class CanvasGlyphs final : public Runtime::GlyphSource {
 public:
  // None only when the browser draws nothing at all for a character that is not a space.
  std::optional<Runtime::GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                            std::string_view language) override;
  Runtime::FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) override;
  // The CSS font families asked for.
  std::string FontName(std::string_view language) override;
};

}  // namespace Tessivar::Web
