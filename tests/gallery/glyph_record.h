// A glyph source that passes every request on and keeps what came back: each glyph's advance and each
// size's line metrics, per language. Laying text out takes nothing else from the fonts, so a page
// whose glyph source answers the same for all of these breaks the same texts into the same lines
// at the same sizes; the phone page's test holds it to this record.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime/host.h"

namespace Tessivar::Gallery {

class GlyphRecord : public Runtime::GlyphSource {
 public:
  explicit GlyphRecord(Runtime::GlyphSource& inner) : inner_(inner) {}
  std::optional<Runtime::GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                            std::string_view language) override;
  Runtime::FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) override;
  std::string FontName(std::string_view language) override { return inner_.FontName(language); }

  // The record as JSON: for each language, "lines" lists [pixel size, bold, ascent, descent, line
  // height] and "advances" [pixel size, bold, code point, advance]; a glyph no font has is left out.
  // False when the file cannot be written.
  bool Write(const std::string& path) const;

 private:
  using Size = std::tuple<std::string, int, bool>;  // language, pixel size, bold
  Runtime::GlyphSource& inner_;
  std::map<Size, Runtime::FontMetrics> lines_;
  std::map<std::tuple<std::string, int, bool, char32_t>, float> advances_;
};

}  // namespace Tessivar::Gallery
