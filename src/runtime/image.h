// CPU-side pictures: 8-bit RGBA pixels with row 0 at the bottom, as textures store them.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/math.h"

namespace Tessivar::Runtime {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the bottom

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

  std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

enum class Filter : std::uint8_t { Bilinear, Point };
enum class Wrap : std::uint8_t { Clamp, Repeat };

}  // namespace Tessivar::Runtime
