// Glyphs drawn one at a time on the browser's 2D canvas, in the faces the desktop draws with, cut to
// the game's characters and loaded by the page: the Noto Sans CJK face of the current language's
// region, then Symbola. Their advances and line metrics are the desktop's to the pixel. What those
// faces lack, the phone's own fonts draw; symbols are asked for in their text form.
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
  // The CSS font families asked for: the faces that have arrived, then the phone's fonts.
  std::string FontName(std::string_view language) override;
};

}  // namespace Tessivar::Web
