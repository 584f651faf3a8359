/*
 * Glyph and Metrics file each answer in a map under the request's own parameters, and Write turns
 * both maps into one JSON object keyed by language, so it holds only what was asked before the
 * call.
 */
#include "tests/gallery/glyph_record.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace Tessivar::Gallery {

std::optional<Runtime::GlyphBitmap> GlyphRecord::Glyph(char32_t codePoint, int pixelSize, bool bold,
                                                       std::string_view language) {
  std::optional<Runtime::GlyphBitmap> glyph = inner_.Glyph(codePoint, pixelSize, bold, language);
  // A repeated request overwrites its entry, so each key keeps one advance.
  if (glyph) advances_[{std::string(language), pixelSize, bold, codePoint}] = glyph->advance;
  return glyph;
}

Runtime::FontMetrics GlyphRecord::Metrics(int pixelSize, bool bold, std::string_view language) {
  const Runtime::FontMetrics metrics = inner_.Metrics(pixelSize, bold, language);
  lines_[{std::string(language), pixelSize, bold}] = metrics;
  return metrics;
}

bool GlyphRecord::Write(const std::string& path) const {
  // Starting from an object makes an empty record print as {} rather than null.
  nlohmann::json record = nlohmann::json::object();
  for (const auto& [size, metrics] : lines_) {
    const auto& [language, pixelSize, bold] = size;
    // The first row for a language creates its object and array.
    record[language]["lines"].push_back(
        {pixelSize, bold, metrics.ascent, metrics.descent, metrics.lineHeight});
  }
  for (const auto& [glyph, advance] : advances_) {
    const auto& [language, pixelSize, bold, codePoint] = glyph;
    // An 'A' at size 20, regular, advancing 10 becomes [20,false,65,10.0].
    record[language]["advances"].push_back({pixelSize, bold, static_cast<std::uint32_t>(codePoint), advance});
  }
  std::ofstream out(path);
  out << record.dump() << '\n';
  // A failed open leaves the stream in a failed state, so this also reports that.
  return static_cast<bool>(out);
}

}  // namespace Tessivar::Gallery
