// Glyphs rasterised at their size in screen pixels, kept once each and packed into one texture on
// first drawing. The texture holds coverage in every channel; the UI draws it with alphaOnly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/host.h"
#include "runtime/resources.h"
#include "runtime/ui/text_layout.h"

namespace Tessivar::Runtime {

class GlyphAtlas : public GlyphMetrics {
 public:
  struct Glyph {
    GlyphBitmap bitmap;
    int atlasX = -1;  // the bitmap's lower-left pixel in the atlas; -1 while not packed
    int atlasY = -1;
  };

  GlyphAtlas(GlyphSource& source, Resources& resources);

  // Glyphs differ by language (the regional forms of Han); a change starts the cache afresh.
  void SetLanguage(std::string_view language);
  // Forgets every glyph and line, so that each is asked of the source again: the source draws
  // differently now.
  void Reset();

  float Advance(char32_t codePoint, int pixelSize, bool bold) override;
  FontMetrics Line(int pixelSize, bool bold) override;

  // The glyph's bitmap, rasterised but not packed; empty when it has no pixels.
  const GlyphBitmap& Bitmap(char32_t codePoint, int pixelSize, bool bold) {
    return Entry(codePoint, pixelSize, bold).bitmap;
  }
  // The glyph packed into the atlas; none when it has no pixels (a space, or no font has it).
  const Glyph* Packed(char32_t codePoint, int pixelSize, bool bold);
  // Sends the changed pixels to the texture, once per call at most.
  void Flush();

  // The atlas texture, made on first use.
  TextureId Texture();
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Raised whenever packed positions or the texture's size change; quads made before are stale.
  std::uint32_t Generation() const { return generation_; }
  // How many glyphs were asked of the glyph source: each once per size, weight and language.
  std::size_t Rasterised() const { return rasterised_; }

 private:
  Glyph& Entry(char32_t codePoint, int pixelSize, bool bold);
  bool Place(Glyph& glyph);
  void Grow();

  GlyphSource& source_;
  Resources& resources_;
  std::string language_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint32_t, FontMetrics> lines_;
  int width_ = 512;
  int height_ = 512;
  Image pixels_;  // after its size, which it is made with
  TextureId texture_ = 0;
  // Shelf packing from the bottom row up.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::uint32_t generation_ = 1;
  bool dirty_ = false;
  std::size_t rasterised_ = 0;
};

}  // namespace Tessivar::Runtime
