#include "runtime/render/quad_batch.h"

#include <cmath>

namespace Tessivar::Runtime {

namespace {

constexpr float MIN_MITRE = 0.5f;  // cosine of half the turn; below it a corner is bevelled

std::uint32_t Emit(QuadGeometry& out, Vec3 position, Vec2 uv, Color color) {
  out.vertices.push_back({position, uv, color});
  return static_cast<std::uint32_t>(out.vertices.size() - 1);
}

void Triangle(QuadGeometry& out, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  out.indices.insert(out.indices.end(), {a, b, c});
}

}  // namespace

void AppendQuad(QuadGeometry& out, const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Color color, Vec4 uvBox) {
  const std::uint32_t first = static_cast<std::uint32_t>(out.vertices.size());
  for (int i = 0; i < 4; ++i) out.vertices.push_back({corners[i], uvs[i], color, uvBox});
  Triangle(out, first, first + 1, first + 2);
  Triangle(out, first, first + 2, first + 3);
}

void AppendPolyline(QuadGeometry& out, std::span<const Vec3> input, float width, Vec3 view, Color color,
                    Vec2 uv) {
  // Drop repeated points and segments seen end-on: they have no direction across the screen.
  std::vector<Vec3> points;
  std::vector<Vec3> sides;  // per segment: the unit offset across it, facing the viewer
  for (const Vec3& p : input) {
    if (!points.empty()) {
      const Vec3 across = glm::cross(view, p - points.back());
      const float length = glm::length(across);
      if (length < 1e-6f) continue;
      sides.push_back(across / length);
    }
    points.push_back(p);
  }
  if (points.size() < 2) return;
  const float half = width * 0.5f;

  // Left and right vertices where the strip last ended.
  std::uint32_t left = Emit(out, points[0] + sides[0] * half, uv, color);
  std::uint32_t right = Emit(out, points[0] - sides[0] * half, uv, color);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 p = points[i];
    const Vec3 in = sides[i - 1];
    if (i + 1 == points.size()) {
      const std::uint32_t l = Emit(out, p + in * half, uv, color);
      const std::uint32_t r = Emit(out, p - in * half, uv, color);
      Triangle(out, left, l, r);
      Triangle(out, left, r, right);
      break;
    }
    const Vec3 outSide = sides[i];
    const Vec3 mitre = in + outSide;
    const float mitreLength = glm::length(mitre);
    const float cosine = mitreLength > 1e-6f ? glm::dot(mitre / mitreLength, in) : 0.0f;
    if (cosine >= MIN_MITRE) {
      const Vec3 offset = mitre / mitreLength * (half / cosine);
      const std::uint32_t l = Emit(out, p + offset, uv, color);
      const std::uint32_t r = Emit(out, p - offset, uv, color);
      Triangle(out, left, l, r);
      Triangle(out, left, r, right);
      left = l;
      right = r;
      continue;
    }
    // Bevel: end this segment square, start the next square, and fill the wedge on the outer side.
    const std::uint32_t l = Emit(out, p + in * half, uv, color);
    const std::uint32_t r = Emit(out, p - in * half, uv, color);
    Triangle(out, left, l, r);
    Triangle(out, left, r, right);
    const std::uint32_t centre = Emit(out, p, uv, color);
    const std::uint32_t nextLeft = Emit(out, p + outSide * half, uv, color);
    const std::uint32_t nextRight = Emit(out, p - outSide * half, uv, color);
    // Which side is outside depends on the turn; filling both wedges covers it either way, and the
    // inner one lies under the two segments.
    Triangle(out, centre, l, nextLeft);
    Triangle(out, centre, r, nextRight);
    left = nextLeft;
    right = nextRight;
  }
}

std::optional<glm::ivec2> AtlasPacker::Place(int width, int height) {
  const int w = width + 2, h = height + 2;
  if (w > size_ || h > size_) return std::nullopt;
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return std::nullopt;
  const glm::ivec2 corner{shelfX_ + 1, shelfY_ + 1};
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return corner;
}

void AtlasPacker::Reset() { shelfX_ = shelfY_ = shelfHeight_ = 0; }

}  // namespace Tessivar::Runtime
