/*
 * Caches rasterised glyphs and packs them into one growing image, which a texture mirrors.
 * Measuring only fills the cache; Packed gives a glyph its place, and enlarges or empties the
 * atlas when no room is left. Pixel changes set dirty_ and Flush passes them on, so it belongs
 * after the last Packed and before drawing. Quads built from packed positions hold only while
 * generation_ stays the same.
 */
#include "runtime/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace Tessivar::Runtime {

namespace {

constexpr int MAX_SIDE = 2048;
constexpr int PAD = 1;  // empty pixels around each glyph, so bilinear sampling never bleeds

// The code point takes the low 24 bits (the largest, 0x10FFFF, needs 21), the pixel size bits 24
// to 39 and the weight bit 40, so the three never overlap.
std::uint64_t Key(char32_t codePoint, int pixelSize, bool bold) {
  return static_cast<std::uint64_t>(codePoint) | (static_cast<std::uint64_t>(pixelSize & 0xffff) << 24) |
         (static_cast<std::uint64_t>(bold) << 40);
}

}  // namespace

GlyphAtlas::GlyphAtlas(GlyphSource& source, Resources& resources)
    : source_(source), resources_(resources), pixels_(width_, height_) {}

void GlyphAtlas::SetLanguage(std::string_view language) {
  if (language == language_) return;
  language_ = std::string(language);
  Reset();
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  lines_.clear();
  pixels_ = Image(width_, height_);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  dirty_ = true;
}

GlyphAtlas::Glyph& GlyphAtlas::Entry(char32_t codePoint, int pixelSize, bool bold) {
  const auto [it, added] = glyphs_.try_emplace(Key(codePoint, pixelSize, bold));
  // A glyph the source cannot give keeps its entry with an empty bitmap, so it is not asked for
  // again until Reset. Rehashing does not move map elements, so the reference lasts until then
  // too.
  if (added) {
    ++rasterised_;
    if (auto bitmap = source_.Glyph(codePoint, pixelSize, bold, language_))
      it->second.bitmap = std::move(*bitmap);
  }
  return it->second;
}

float GlyphAtlas::Advance(char32_t codePoint, int pixelSize, bool bold) {
  return Entry(codePoint, pixelSize, bold).bitmap.advance;
}

FontMetrics GlyphAtlas::Line(int pixelSize, bool bold) {
  const std::uint32_t key = static_cast<std::uint32_t>(pixelSize) << 1 | (bold ? 1u : 0u);
  const auto it = lines_.find(key);
  if (it != lines_.end()) return it->second;
  return lines_[key] = source_.Metrics(pixelSize, bold, language_);
}

const GlyphAtlas::Glyph* GlyphAtlas::Packed(char32_t codePoint, int pixelSize, bool bold) {
  Glyph& glyph = Entry(codePoint, pixelSize, bold);
  if (glyph.bitmap.width <= 0 || glyph.bitmap.height <= 0) return nullptr;
  if (glyph.atlasX >= 0) return &glyph;
  while (!Place(glyph)) {
    if (width_ >= MAX_SIDE && height_ >= MAX_SIDE) {
      // Full at its largest: start again empty; what is still shown packs itself anew.
      for (auto& entry : glyphs_) entry.second.atlasX = entry.second.atlasY = -1;
      pixels_ = Image(width_, height_);
      shelfX_ = shelfY_ = shelfHeight_ = 0;
      ++generation_;
      if (!Place(glyph)) return nullptr;  // wider than the whole atlas
      break;
    }
    Grow();
  }
  return &glyph;
}

bool GlyphAtlas::Place(Glyph& glyph) {
  const int w = glyph.bitmap.width + 2 * PAD;
  const int h = glyph.bitmap.height + 2 * PAD;
  if (w > width_) return false;
  // A 10 by 12 glyph needs a 12 by 14 cell. With shelfX_ at 505 it would end at 517, past a width
  // of 512, so a new shelf opens above this one's tallest cell.
  if (shelfX_ + w > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > height_) return false;
  glyph.atlasX = shelfX_ + PAD;
  glyph.atlasY = shelfY_ + PAD;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  // The bitmap's rows run from the top; the atlas's from the bottom.
  const GlyphBitmap& b = glyph.bitmap;
  for (int row = 0; row < b.height; ++row) {
    const int y = glyph.atlasY + (b.height - 1 - row);
    for (int col = 0; col < b.width; ++col) {
      const std::uint8_t c = b.coverage[static_cast<std::size_t>(row) * b.width + col];
      std::uint8_t* p = pixels_.At(glyph.atlasX + col, y);
      p[0] = p[1] = p[2] = p[3] = c;
    }
  }
  dirty_ = true;
  return true;
}

// From 512 by 512 the atlas goes to 512 by 1024, then 1024 by 1024, and so on; Packed stops
// calling at MAX_SIDE on both sides.
void GlyphAtlas::Grow() {
  // Taller first, then wider; the old pixels keep their places.
  const int newWidth = height_ > width_ ? width_ * 2 : width_;
  const int newHeight = height_ > width_ ? height_ : height_ * 2;
  Image grown(newWidth, newHeight);
  for (int y = 0; y < height_; ++y) {
    std::memcpy(grown.At(0, y), pixels_.At(0, y), static_cast<std::size_t>(width_) * 4);
  }
  pixels_ = std::move(grown);
  width_ = newWidth;
  height_ = newHeight;
  // Pixel positions survive, but texture coordinates divided by the old size do not.
  ++generation_;
  dirty_ = true;
}

TextureId GlyphAtlas::Texture() {
  // A texture the resources no longer hold is made again from pixels_, which already contain every
  // change so far.
  if (texture_ == 0 || resources_.Texture(texture_) == nullptr) {
    texture_ = resources_.CreateTexture({.image = pixels_, .filter = Filter::Bilinear, .wrap = Wrap::Clamp});
    dirty_ = false;
  }
  return texture_;
}

void GlyphAtlas::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  resources_.UpdateTexture(Texture(), pixels_);
}

}  // namespace Tessivar::Runtime
