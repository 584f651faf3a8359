/*
 * Works out where a sprite's nine slices land on the screen and answers whether points or boxes
 * there lie on its opaque part. SliceNine yields matching edge lists for screen and texture;
 * SlicedShape maps a screen point through them and samples the alpha there. A shape points at the
 * texture's image instead of copying it, so it must not outlive that image.
 */
#include "runtime/ui/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace Tessivar::Runtime {

namespace {

// Canvas units per sprite pixel are this over the sprite's pixels per unit.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100;

// A coordinate on the screen to the sprite's pixels, slice by slice.
float ToSprite(float x, const std::array<float, 4>& screen, const std::array<float, 4>& sprite) {
  // Slices without width are passed over, which also avoids dividing by zero. With screen edges 0,
  // 20, 80, 100 and sprite edges 0, 10, 30, 40, x = 50 falls in the middle slice and gives 10 + 30
  // / 60 * 20 = 20.
  for (int k = 0; k < 3; ++k) {
    if (x <= screen[k + 1] && screen[k + 1] > screen[k])
      return sprite[k] + (x - screen[k]) / (screen[k + 1] - screen[k]) * (sprite[k + 1] - sprite[k]);
  }
  return sprite[3];
}

}  // namespace

NineSlices SliceNine(const SpriteData& sprite, const Rect& screen, float screenPerUnit) {
  const Rect& px = sprite.pixels;
  const float unitsPerPixel = REFERENCE_PIXELS_PER_UNIT / std::max(sprite.pixelsPerUnit, 0.0001f);
  const float toScreen = unitsPerPixel * screenPerUnit;
  float l = sprite.border[0] * toScreen, b = sprite.border[1] * toScreen;
  float r = sprite.border[2] * toScreen, t = sprite.border[3] * toScreen;
  // Borders of 30 and 30 on a width of 40 are scaled by 40 / 60 to 20 each, which leaves the
  // middle column empty. Each axis shrinks on its own.
  if (l + r > screen.width) {
    const float k = screen.width / (l + r);
    l *= k, r *= k;
  }
  if (b + t > screen.height) {
    const float k = screen.height / (b + t);
    b *= k, t *= k;
  }
  // The texture edges keep the full borders even when the screen borders were shrunk, so a border
  // is squeezed, not cropped.
  return {.xs = {screen.x, screen.x + l, screen.x + screen.width - r, screen.x + screen.width},
          .ys = {screen.y, screen.y + b, screen.y + screen.height - t, screen.y + screen.height},
          .us = {px.x, px.x + sprite.border[0], px.x + px.width - sprite.border[2], px.x + px.width},
          .vs = {px.y, px.y + sprite.border[1], px.y + px.height - sprite.border[3], px.y + px.height}};
}

std::optional<SlicedShape> SlicedShape::Of(const Resources& resources, const SpriteData& sprite,
                                           const Rect& rect, float screenPerUnit) {
  const TextureData* texture = resources.Texture(sprite.texture);
  if (texture == nullptr || texture->image.width <= 0 || texture->image.height <= 0) return std::nullopt;
  if (rect.width <= 0 || rect.height <= 0 || screenPerUnit <= 0) return std::nullopt;
  return SlicedShape(texture->image, SliceNine(sprite, rect, screenPerUnit));
}

bool SlicedShape::Opaque(Vec2 p) const {
  const auto& [xs, ys, us, vs] = slices_;
  if (p.x < xs[0] || p.x > xs[3] || p.y < ys[0] || p.y > ys[3]) return false;
  // The blend reaches 255 only if every texel with a share in it is 255; halfway between 255 and
  // 254 it is 254.5 and fails.
  return Alpha(ToSprite(p.x, xs, us), ToSprite(p.y, ys, vs)) >= 255;
}

bool SlicedShape::InsideCorners(const Rect& box) const {
  const auto& [xs, ys, us, vs] = slices_;
  const float x0 = box.x, x1 = box.x + box.width, y0 = box.y, y1 = box.y + box.height;
  for (int col : {0, 2}) {
    for (int row : {0, 2}) {
      // The box's share of this corner slice.
      const float left = std::max(x0, xs[col]), right = std::min(x1, xs[col + 1]);
      const float bottom = std::max(y0, ys[row]), top = std::min(y1, ys[row + 1]);
      // The box misses this corner, or the corner has no border.
      if (left >= right || bottom >= top) continue;
      if (!Opaque({left, bottom}) || !Opaque({right, bottom}) || !Opaque({left, top}) ||
          !Opaque({right, top}))
        return false;
    }
  }
  return true;
}

float SlicedShape::Alpha(float u, float v) const {
  const auto texel = [this](int x, int y) {
    return static_cast<float>(
        image_->At(std::clamp(x, 0, image_->width - 1), std::clamp(y, 0, image_->height - 1))[3]);
  };
  const float fx = u - 0.5f, fy = v - 0.5f;
  // Texel centres lie at halves: u = 3.5 reads texel 3 alone, u = 4 mixes texels 3 and 4 equally.
  // At u = 0, floor gives -1, which texel clamps to 0; a plain cast would round towards zero and
  // make the weight negative.
  const auto x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const float low = std::lerp(texel(x0, y0), texel(x0 + 1, y0), tx);
  const float high = std::lerp(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
  return std::lerp(low, high, ty);
}

}  // namespace Tessivar::Runtime
