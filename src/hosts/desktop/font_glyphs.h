// Glyphs from the system's fonts through fontconfig and FreeType. Text is set in Noto Sans CJK in
// the regional form of the current language, symbols in Symbola, and anything else in the first
// installed font that has the character. Colour fonts are never used: they cannot be sized.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/host.h"

namespace Tessivar::Desktop {

class FontGlyphs final : public Runtime::GlyphSource {
 public:
  FontGlyphs();
  ~FontGlyphs() override;
  FontGlyphs(const FontGlyphs&) = delete;
  FontGlyphs& operator=(const FontGlyphs&) = delete;

  // False when no installed font can draw a plain Latin letter: then no text of the game shows.
  bool Usable();
  // The file of the face that text in `language` is set in, for the start-up log.
  std::string TextFaceName(std::string_view language);

  std::optional<Runtime::GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                            std::string_view language) override;
  Runtime::FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) override;
  // The text face's family.
  std::string FontName(std::string_view language) override;

 private:
  struct Face;
  struct Candidate {
    std::string file;
    int index = 0;
    std::vector<char32_t> ranges;  // pairs of first and last code point held
  };
  enum class Region : std::uint8_t { JP, KR, SC, TC, COUNT };

  static Region RegionOf(std::string_view language);
  // The faces tried in turn for a region and weight: the text face, then Symbola.
  const std::vector<Face*>& Chain(Region region, bool bold);
  Face* Find(const char* family, const char* language, bool bold);
  Face* Open(const std::string& file, int index, bool bold);
  Face* Fallback(char32_t codePoint);
  static std::optional<Runtime::GlyphBitmap> Render(Face& face, unsigned glyphIndex, int pixelSize);

  void* library_ = nullptr;  // FT_Library
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::map<std::pair<Region, bool>, std::vector<Face*>> chains_;
  std::optional<std::vector<Candidate>> installed_;
  std::map<char32_t, Face*> fallbacks_;
};

}  // namespace Tessivar::Desktop
