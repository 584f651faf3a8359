// Nine-sliced sprites: where the slices of a sprite drawn over a rectangle fall, and the shape the
// sprite covers there. The widget system draws with these slices, best fit keeps a button's label
// on this shape, and the text check judges the label's ink by it.
#pragma once

#include <array>
#include <optional>

#include "runtime/resources.h"

namespace Tessivar::Runtime {

// Where a nine-sliced sprite's slices fall: the four edges of its columns and rows on the screen
// (`xs`, `ys`, pixels from the bottom-left) and in the sprite's texture (`us`, `vs`). Borders take
// their size in canvas units, both of an axis shrunk alike when the rectangle is smaller than the two.
struct NineSlices {
  std::array<float, 4> xs, ys, us, vs;
};
NineSlices SliceNine(const SpriteData& sprite, const Rect& screen, float screenPerUnit);

// A nine-sliced sprite as drawn over a rectangle: its texture's alpha, sampled as the GPU samples it
// (bilinear between texel centres, clamped at the texture's edge), through the slices.
class SlicedShape {
 public:
  // None unless the sprite's texture has pixels and the rectangle has an area.
  static std::optional<SlicedShape> Of(const Resources& resources, const SpriteData& sprite, const Rect& rect,
                                       float screenPerUnit);

  const NineSlices& Slices() const { return slices_; }
  // The sprite is drawn fully opaque at `p`.
  bool Opaque(Vec2 p) const;
  // Wherever `box` reaches into one of the four corner slices, it lies on the sprite's opaque part
  // there: nothing of it on a rounded corner's soft rim or beyond it. Along the edges between the
  // corners the box is left to the rectangle. The opaque part of a corner is taken to be convex, as
  // a rounding is, so the corners of the box's share of each corner slice decide.
  bool InsideCorners(const Rect& box) const;

 private:
  SlicedShape(const Image& image, const NineSlices& slices) : image_(&image), slices_(slices) {}
  float Alpha(float u, float v) const;

  const Image* image_;
  NineSlices slices_;
};

}  // namespace Tessivar::Runtime
