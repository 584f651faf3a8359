/*
 * Draws a draw list in software into a colour and depth buffer and saves it as a PNG, without a
 * graphics device. `PlotDrawList` projects world points with `Projector` and hands triangles to
 * `Raster`, which tests depth and blends. Order matters: opaque meshes come first and fill the
 * depth buffer, then glass from far to near, then sprites and lines by their order; these later
 * passes test depth but leave it unchanged. The result is false if the picture cannot be written.
 */
#include "plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include <stb/stb_image_write.h>

namespace Tessivar::Game::Test {
namespace {

using Runtime::Color;
using Runtime::Vec2;
using Runtime::Vec3;
using Runtime::Vec4;

// Both buffers hold w * h entries, indexed y * w + x, with row 0 at the bottom of the picture.
struct Canvas {
  int w, h;
  std::vector<Vec3> rgb;
  std::vector<float> depth;
};

// Screen position (pixels, y up) and depth (larger is farther) of a world point.
struct Projector {
  // A parallel projection tilted about the x axis: ct and st are the cosine and sine of the tilt,
  // and ppu is pixels per world unit. Without tilt, y becomes height and z becomes depth. A half
  // height of 5 on 1000 rows gives 100 pixels per unit.
  float ct, st, ppu, cx, cy, centreY;
  Vec3 operator()(Vec3 p) const {
    const float up = p.y * ct - p.z * st;
    const float d = p.y * st + p.z * ct;
    return {cx + p.x * ppu, cy + (up - centreY) * ppu, d};
  }
};

struct Vtx {
  Vec3 s;  // screen x, y and depth
  Vec2 uv;
};

// Fills one triangle, in either winding, since the weights are divided by the signed area. `test`
// and `write` switch the depth check and the depth update; `openAB` leaves out pixels exactly on
// edge ab, for a neighbour that has drawn them already.
template <typename Shade>
void Raster(Canvas& cv, const Vtx& a, const Vtx& b, const Vtx& c, bool test, bool write, Shade shade,
            bool openAB = false) {
  const float area = (b.s.x - a.s.x) * (c.s.y - a.s.y) - (c.s.x - a.s.x) * (b.s.y - a.s.y);
  if (std::abs(area) < 1e-3f) return;  // degenerate, as a sprite of zero width
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.s.x, b.s.x, c.s.x}))));
  const int x1 = std::min(cv.w - 1, static_cast<int>(std::ceil(std::max({a.s.x, b.s.x, c.s.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.s.y, b.s.y, c.s.y}))));
  const int y1 = std::min(cv.h - 1, static_cast<int>(std::ceil(std::max({a.s.y, b.s.y, c.s.y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Each weight belongs to the corner opposite its edge, taken at the pixel's centre. w2
      // belongs to c and is therefore zero on edge ab.
      const float w0 = ((b.s.x - px) * (c.s.y - py) - (c.s.x - px) * (b.s.y - py)) / area;
      const float w1 = ((c.s.x - px) * (a.s.y - py) - (a.s.x - px) * (c.s.y - py)) / area;
      const float w2 = 1 - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0 || (openAB && w2 <= 0)) continue;
      const float d = w0 * a.s.z + w1 * b.s.z + w2 * c.s.z;
      const std::size_t i = static_cast<std::size_t>(y) * cv.w + x;
      // The small allowance lets something lying on a surface at the same depth still be drawn.
      if (test && d > cv.depth[i] + 1e-3f) continue;
      const Vec2 uv = w0 * a.uv + w1 * b.uv + w2 * c.uv;
      const Vec4 col = shade(uv);
      // Fully transparent pixels leave before the depth update, so they cannot hide anything.
      if (col.w <= 0) continue;
      cv.rgb[i] = cv.rgb[i] * (1 - col.w) + Vec3(col) * col.w;
      if (write) cv.depth[i] = d;
    }
  }
}

// Picks the nearest texel. Holding uv just below 1 keeps it inside the sprite's own rectangle: for
// 16 texels, 0.9999 * 16 is cut to 15, where 1.0 would read the neighbouring 16.
Vec4 Sample(const Runtime::Image& img, const Runtime::SpriteData& sp, Vec2 uv) {
  const float fx = sp.pixels.x + std::clamp(uv.x, 0.0f, 0.9999f) * sp.pixels.width;
  const float fy = sp.pixels.y + std::clamp(uv.y, 0.0f, 0.9999f) * sp.pixels.height;
  const std::uint8_t* px = img.At(static_cast<int>(fx), static_cast<int>(fy));
  return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

}  // namespace

bool PlotDrawList(const Runtime::DrawList& list, const Runtime::Resources& resources, const PlotView& view,
                  const std::string& path) {
  Canvas cv{view.width, view.height, {}, {}};
  const Color bg = list.camera.background;
  cv.rgb.assign(static_cast<std::size_t>(cv.w) * cv.h, Vec3(bg.x, bg.y, bg.z));
  cv.depth.assign(cv.rgb.size(), std::numeric_limits<float>::infinity());
  const float t = view.tiltDeg * 3.14159265f / 180;
  const Projector P{std::cos(t),
                    std::sin(t),
                    static_cast<float>(cv.h) / (2 * view.halfHeight),
                    static_cast<float>(cv.w) / 2,
                    static_cast<float>(cv.h) / 2,
                    view.centreY};
  const Vec3 toLight = glm::normalize(Vec3(-0.35f, -0.45f, -0.82f));

  auto drawMesh = [&](const Runtime::MeshDraw& m, bool glass) {
    const Runtime::MeshData* data = resources.Mesh(m.mesh);
    if (!data) return;
    // The inverse transpose keeps normals perpendicular to their surface even when the model is
    // scaled unevenly.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m.model)));
    for (std::size_t k = 0; k + 2 < data->triangles.size(); k += 3) {
      Vtx v[3];
      Vec3 n(0);
      for (int j = 0; j < 3; ++j) {
        const std::uint32_t idx = data->triangles[k + j];
        v[j].s = P(Vec3(m.model * Vec4(data->positions[idx], 1)));
        if (idx < data->normals.size()) n += nm * data->normals[idx];
      }
      // One brightness per triangle, from the sum of its corner normals: 0.5 when facing away from
      // the light, up to 1 when facing it.
      const float lit = 0.5f + 0.5f * std::max(0.0f, glm::dot(glm::normalize(n), toLight));
      const Vec4 col(Vec3(m.color) * lit, glass ? m.color.w : 1);
      Raster(cv, v[0], v[1], v[2], true, !glass, [&](Vec2) { return col; });
    }
  };
  for (const Runtime::MeshDraw& m : list.meshes) {
    if (m.material == Runtime::MaterialKind::Lit) drawMesh(m, false);
  }
  std::vector<const Runtime::MeshDraw*> glass;
  for (const Runtime::MeshDraw& m : list.meshes) {
    if (m.material == Runtime::MaterialKind::Glass) glass.push_back(&m);
  }
  // Farthest first, judged by each model's origin, because blending needs what lies behind to be
  // drawn already.
  std::sort(glass.begin(), glass.end(),
            [&](auto* a, auto* b) { return P(Vec3(a->model[3])).z > P(Vec3(b->model[3])).z; });
  for (const auto* m : glass) drawMesh(*m, true);

  // Sprites and lines by order, then call order.
  struct Item {
    int order;
    std::size_t seq;
    bool line;
    std::size_t idx;
  };
  std::vector<Item> items;
  std::size_t seq = 0;
  for (std::size_t i = 0; i < list.sprites.size(); ++i)
    items.push_back({list.sprites[i].order, seq++, false, i});
  for (std::size_t i = 0; i < list.lines.size(); ++i) items.push_back({list.lines[i].order, seq++, true, i});
  // A stable sort keeps the order of insertion, so at equal order sprites come before lines.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
  for (const Item& it : items) {
    if (it.line) {
      const Runtime::LineDraw& ln = list.lines[it.idx];
      // Adding to k rather than subtracting from the unsigned count means that a line of no or one
      // point simply has no segments.
      for (std::uint32_t k = 0; k + 1 < ln.pointCount; ++k) {
        const Vec3 a = P(list.linePoints[ln.firstPoint + k]), b = P(list.linePoints[ln.firstPoint + k + 1]);
        Vec2 d(b.x - a.x, b.y - a.y);
        // A segment of no length has no direction, and normalizing it would divide by zero.
        if (glm::length(d) < 1e-6f) continue;
        d = glm::normalize(d);
        // Half the width in pixels to each side: 0.1 units at 100 pixels per unit is 5.
        const Vec2 nrm = Vec2(-d.y, d.x) * (ln.width * P.ppu / 2);
        const Vtx q[4] = {{{a.x + nrm.x, a.y + nrm.y, a.z}, {}},
                          {{a.x - nrm.x, a.y - nrm.y, a.z}, {}},
                          {{b.x - nrm.x, b.y - nrm.y, b.z}, {}},
                          {{b.x + nrm.x, b.y + nrm.y, b.z}, {}}};
        auto shade = [&](Vec2) { return ln.color; };
        Raster(cv, q[0], q[1], q[2], true, false, shade);
        Raster(cv, q[2], q[0], q[3], true, false, shade, true);
      }
      continue;
    }
    const Runtime::SpriteDraw& s = list.sprites[it.idx];
    const Runtime::SpriteData* sp = resources.Sprite(s.sprite);
    if (!sp) continue;
    const Runtime::TextureData* tex = resources.Texture(sp->texture);
    if (!tex) continue;
    // World size: 64 texels at 32 per unit, scaled by 1.5, make 3 units.
    const float w = sp->pixels.width / sp->pixelsPerUnit * s.scale.x;
    const float h = sp->pixels.height / sp->pixelsPerUnit * s.scale.y;
    Vtx q[4];
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int j = 0; j < 4; ++j) {
      const Vec3 local((uvs[j].x - sp->pivot.x) * w, (uvs[j].y - sp->pivot.y) * h, 0);
      q[j] = {P(s.position + s.rotation * local), uvs[j]};
    }
    auto shade = [&](Vec2 uv) { return Sample(tex->image, *sp, uv) * s.color; };
    // The second half leaves out the diagonal the first one drew.
    Raster(cv, q[0], q[1], q[2], true, false, shade);
    // Drawing the diagonal twice would blend a translucent sprite twice there and leave a visible
    // seam.
    Raster(cv, q[2], q[0], q[3], true, false, shade, true);
  }

  std::vector<std::uint8_t> out(static_cast<std::size_t>(cv.w) * cv.h * 3);
  for (int y = 0; y < cv.h; ++y) {
    for (int x = 0; x < cv.w; ++x) {
      // Clamped before the cast, since a value outside the byte's range would not convert
      // properly.
      const Vec3 c = glm::clamp(cv.rgb[static_cast<std::size_t>(y) * cv.w + x], 0.0f, 1.0f);
      // Turns the rows over: the canvas starts at the bottom, the picture at the top, so row 0
      // lands in row h - 1.
      std::uint8_t* o = &out[(static_cast<std::size_t>(cv.h - 1 - y) * cv.w + x) * 3];
      o[0] = static_cast<std::uint8_t>(c.x * 255);
      o[1] = static_cast<std::uint8_t>(c.y * 255);
      o[2] = static_cast<std::uint8_t>(c.z * 255);
    }
  }
  // The rows are already top first; the writer's flip is shared by every picture of the run.
  stbi_flip_vertically_on_write(0);
  return stbi_write_png(path.c_str(), cv.w, cv.h, 3, out.data(), cv.w * 3) != 0;
}

}  // namespace Tessivar::Game::Test
