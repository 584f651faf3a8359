// The geometry of sprites, lines and UI quads as plain vertices, built on the CPU so that it can be
// checked without a GPU, and the packing of sprite textures into one atlas.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/math.h"

namespace Tessivar::Runtime {

// The uvs a picture is sampled within when it has its texture to itself: no bound at all.
inline constexpr Vec4 ANY_UV{-1e4f, -1e4f, 1e4f, 1e4f};

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
  // Low and high corner the uv is clamped to before sampling. For a picture in the atlas they are the
  // centres of its corner texels, so a pixel shaded beyond the quad (as multisampling does on its
  // edges) reads the picture's own edge, never a neighbour's texels.
  Vec4 uvBox = ANY_UV;
};

struct QuadGeometry {
  std::vector<QuadVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// A line through `points` of constant width, turned to face a viewer looking along `view`. Inner
// corners meet in a mitre; corners sharper than about 60 degrees are bevelled instead, so a joint never
// spikes out. The ends are cut square. `uv` is used for every vertex (the atlas's white texel).
void AppendPolyline(QuadGeometry& out, std::span<const Vec3> points, float width, Vec3 view, Color color,
                    Vec2 uv);

// A rectangle given by its four corners (bottom-left, bottom-right, top-right, top-left).
void AppendQuad(QuadGeometry& out, const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Color color,
                Vec4 uvBox = ANY_UV);

// Shelf packing of rectangles into a square page, with a border of one pixel around each so that
// bilinear filtering never reaches a neighbour.
class AtlasPacker {
 public:
  explicit AtlasPacker(int size) : size_(size) {}
  // The lower-left corner of the rectangle's inside, or none when the page is full.
  std::optional<glm::ivec2> Place(int width, int height);
  void Reset();
  int Size() const { return size_; }

 private:
  int size_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace Tessivar::Runtime
