// Test-only helpers for looking at widgets: the platform's fonts through FreeType and fontconfig,
// and a small CPU rasteriser that paints UI quads into a picture written as PNG.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/image.h"
#include "runtime/resources.h"

namespace Tessivar::Runtime::Testing {

// Noto Sans CJK in the regional form of the language (Japanese by default), falling back to Symbola.
class FontGlyphs : public GlyphSource {
 public:
  FontGlyphs();
  ~FontGlyphs() override;
  bool Usable() const;
  std::optional<GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                   std::string_view language) override;
  FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) override;

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

// Paints the quads over `background`, canvases by order and within one in call order, sampling
// textures bilinearly, as the renderer does.
Image Paint(const std::vector<UiQuad>& quads, const Resources& resources, int width, int height,
            Color background);

// Writes the picture top row first; returns the path written, or an empty text when it could not be.
std::string WritePng(const Image& image, const std::string& name);

}  // namespace Tessivar::Runtime::Testing
