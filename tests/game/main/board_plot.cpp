/*
 * Paints a recorded draw list into an image on the CPU, looking straight down at the board plane,
 * and writes images out as PNG. PlotTopDown builds one Canvas that the plotting helpers all blend
 * into, then turns its float colours into bytes. There is no depth buffer: z is dropped on
 * projection, so whatever is plotted later covers what came before. The order of the calls, floor
 * first, then low decals, raised meshes and the remaining sprites and lines, is therefore what
 * makes the picture right.
 */
#include "board_plot.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Tessivar::Game::Testing {
namespace {

using Runtime::Color;
using Runtime::Vec2;
using Runtime::Vec3;

// A square of size by size pixels centred on the world origin, reaching half units each way at ppu
// pixels per unit. Row 0 holds the lowest y.
struct Canvas {
  int size;
  float half, ppu;
  std::vector<Color> px;

  // Gives the centre of a pixel: with half 5 and ppu 10, pixel 0 lies at -4.95.
  Vec2 World(int i, int j) const {
    return {(static_cast<float>(i) + 0.5f) / ppu - half, (static_cast<float>(j) + 0.5f) / ppu - half};
  }
  // Flooring sends a point just past the low edge to -1, where a plain cast would give 0. The
  // result may lie off the canvas, so callers clamp their loops.
  int Pixel(float w) const { return static_cast<int>(std::floor((w + half) * ppu)); }
  // Ordinary "over" blending with a colour not premultiplied by its alpha. The canvas itself stays
  // opaque.
  void Blend(int i, int j, Color c) {
    if (i < 0 || j < 0 || i >= size || j >= size) return;
    Color& d = px[static_cast<std::size_t>(j) * size + i];
    d = Color(Vec3(c) * c.w + Vec3(d) * (1 - c.w), 1);
  }
};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

void FillTriangle(Canvas& cv, Vec2 a, Vec2 b, Vec2 c, Color col) {
  const int i0 = std::max(0, cv.Pixel(std::min({a.x, b.x, c.x}))),
            i1 = std::min(cv.size - 1, cv.Pixel(std::max({a.x, b.x, c.x})));
  const int j0 = std::max(0, cv.Pixel(std::min({a.y, b.y, c.y}))),
            j1 = std::min(cv.size - 1, cv.Pixel(std::max({a.y, b.y, c.y})));
  const float area = Cross(b - a, c - a);
  // A face seen edge-on, such as an upright wall, projects to no area and would divide by zero
  // below.
  if (std::abs(area) < 1e-9f) return;
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const Vec2 p = cv.World(i, j);
      // Dividing by the signed area makes the three weights positive inside the triangle for
      // either winding, so faces turned away are painted too.
      const float w0 = Cross(b - a, p - a) / area, w1 = Cross(c - b, p - b) / area,
                  w2 = Cross(a - c, p - c) / area;
      if (w0 >= 0 && w1 >= 0 && w2 >= 0) cv.Blend(i, j, col);
    }
}

void PlotMesh(Canvas& cv, const Runtime::MeshDraw& draw, const Runtime::Resources& resources) {
  const Runtime::MeshData* mesh = resources.Mesh(draw.mesh);
  if (!mesh) return;
  const Color col = draw.color;
  if (const Runtime::TextureData* tex = resources.Texture(draw.texture)) {
    // A textured quad (the floor): sample it over its extent on the board plane.
    Vec2 lo(1e9f), hi(-1e9f);
    // Only the bounding box of the projected vertices is used, so the picture is stretched over an
    // upright rectangle whatever the triangles are.
    for (const Vec3& v : mesh->positions) {
      const Vec2 w(draw.model * Runtime::Vec4(v, 1));
      lo = glm::min(lo, w), hi = glm::max(hi, w);
    }
    for (int j = std::max(0, cv.Pixel(lo.y)); j <= std::min(cv.size - 1, cv.Pixel(hi.y)); ++j)
      for (int i = std::max(0, cv.Pixel(lo.x)); i <= std::min(cv.size - 1, cv.Pixel(hi.x)); ++i) {
        const Vec2 uv = (cv.World(i, j) - lo) / (hi - lo);
        // The centre of a border pixel can fall just outside the box, giving a uv below 0 or above
        // 1; the clamp keeps the lookup inside the image.
        const int ti = std::clamp(static_cast<int>(uv.x * static_cast<float>(tex->image.width)), 0,
                                  tex->image.width - 1);
        const int tj = std::clamp(static_cast<int>(uv.y * static_cast<float>(tex->image.height)), 0,
                                  tex->image.height - 1);
        const std::uint8_t* t = tex->image.At(ti, tj);
        cv.Blend(i, j, Color(t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, 1) * col);
      }
    return;
  }
  for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
    Vec2 v[3];
    Vec3 n{0};
    for (int k = 0; k < 3; ++k) {
      v[k] = Vec2(draw.model * Runtime::Vec4(mesh->positions[mesh->triangles[t + k]], 1));
      // The w of 0 keeps the model's translation out of the normal. The sum needs no averaging, as
      // only its direction is used.
      n += Vec3(draw.model * Runtime::Vec4(mesh->normals[mesh->triangles[t + k]], 0));
    }
    // Faces that look up (-z) are lit a little brighter than the sides.
    const float up = std::clamp(-glm::normalize(n).z, 0.0f, 1.0f);
    FillTriangle(cv, v[0], v[1], v[2], Color(Vec3(col) * (0.6f + 0.4f * up), col.w));
  }
}

// Height of a mesh's top above the floor, used only for sorting. It takes the mesh to be one unit
// tall along its own y: an origin at z -0.3 with a y scale of 0.4 gives 0.3 + 0.2 = 0.5.
float TopOf(const Runtime::MeshDraw& d) { return -(d.model[3].z) + 0.5f * glm::length(Vec3(d.model[1])); }

void PlotSprite(Canvas& cv, const Runtime::SpriteDraw& s, const Runtime::Resources& resources) {
  const Runtime::SpriteData* sp = resources.Sprite(s.sprite);
  if (!sp) return;
  const Runtime::TextureData* tex = resources.Texture(sp->texture);
  if (!tex) return;
  const Vec2 size = Vec2(sp->pixels.width, sp->pixels.height) / sp->pixelsPerUnit * s.scale;
  const Vec3 ax = s.rotation * Vec3(1, 0, 0), ay = s.rotation * Vec3(0, 1, 0);
  const Vec2 ux(ax), uy(ay);
  // Half the diagonal reaches the corners at any rotation.
  const float r = 0.5f * glm::length(size) + 0.01f;
  const Vec2 c(s.position);
  for (int j = std::max(0, cv.Pixel(c.y - r)); j <= std::min(cv.size - 1, cv.Pixel(c.y + r)); ++j)
    for (int i = std::max(0, cv.Pixel(c.x - r)); i <= std::min(cv.size - 1, cv.Pixel(c.x + r)); ++i) {
      const Vec2 d = cv.World(i, j) - c;
      // Solve d = a ux + b uy in the plane (the rotation may tilt for billboards).
      const float det = Cross(ux, uy);
      // The determinant is the same for every pixel, so an edge-on sprite is dropped whole.
      if (std::abs(det) < 1e-6f) return;
      const float a = Cross(d, uy) / det, b = Cross(ux, d) / det;
      const float u = a / size.x + 0.5f, v = b / size.y + 0.5f;
      // The half-open range keeps the texel within the sprite's own rectangle of the texture.
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      const int ti = static_cast<int>(sp->pixels.x + u * sp->pixels.width);
      const int tj = static_cast<int>(sp->pixels.y + v * sp->pixels.height);
      const std::uint8_t* t = tex->image.At(ti, tj);
      const Color texel(t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f);
      cv.Blend(i, j, texel * s.color);
    }
}

void PlotLine(Canvas& cv, const Runtime::DrawList& list, const Runtime::LineDraw& line) {
  // Adding to k, not subtracting from the unsigned count, makes a line of no points draw nothing.
  for (std::uint32_t k = 0; k + 1 < line.pointCount; ++k) {
    const Vec2 a(list.linePoints[line.firstPoint + k]), b(list.linePoints[line.firstPoint + k + 1]);
    const float hw = line.width / 2;
    const Vec2 lo = glm::min(a, b) - hw, hi = glm::max(a, b) + hw;
    for (int j = std::max(0, cv.Pixel(lo.y)); j <= std::min(cv.size - 1, cv.Pixel(hi.y)); ++j)
      for (int i = std::max(0, cv.Pixel(lo.x)); i <= std::min(cv.size - 1, cv.Pixel(hi.x)); ++i) {
        const Vec2 p = cv.World(i, j), ab = b - a;
        // Nearest point on the segment, which gives round ends. The floor on the divisor lets two
        // equal points draw a disc.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
        if (glm::length(p - (a + t * ab)) <= hw) cv.Blend(i, j, line.color);
      }
  }
}

}  // namespace

Runtime::Image PlotTopDown(const Runtime::DrawList& list, const Runtime::Resources& resources,
                           float halfExtent, int pixelsPerUnit, Color background) {
  Canvas cv{.size = static_cast<int>(2 * halfExtent * static_cast<float>(pixelsPerUnit)),
            .half = halfExtent,
            .ppu = static_cast<float>(pixelsPerUnit),
            .px = {}};
  cv.px.assign(static_cast<std::size_t>(cv.size) * cv.size, Color(Vec3(background), 1));

  std::vector<std::size_t> meshes(list.meshes.size());
  std::iota(meshes.begin(), meshes.end(), 0);
  // Lower tops are painted first so that taller pieces cover them; ties keep their order in the
  // list.
  std::stable_sort(meshes.begin(), meshes.end(), [&](std::size_t a, std::size_t b) {
    return TopOf(list.meshes[a]) < TopOf(list.meshes[b]);
  });
  struct Item {
    int order;
    std::size_t seq;
  };
  std::vector<Item> items;
  for (std::size_t k = 0; k < list.sprites.size(); ++k) items.push_back({list.sprites[k].order, k});
  for (std::size_t k = 0; k < list.lines.size(); ++k)
    items.push_back({list.lines[k].order, list.sprites.size() + k});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
  for (std::size_t k : meshes)
    if (list.meshes[k].floor) PlotMesh(cv, list.meshes[k], resources);
  // Decals on the floor (orders below 4) lie under the raised pieces; the rest is drawn over them.
  bool meshesDrawn = false;
  for (const Item& it : items) {
    if (!meshesDrawn && it.order >= 4) {
      for (std::size_t k : meshes)
        if (!list.meshes[k].floor) PlotMesh(cv, list.meshes[k], resources);
      meshesDrawn = true;
    }
    if (it.seq < list.sprites.size()) {
      PlotSprite(cv, list.sprites[it.seq], resources);
    } else {
      PlotLine(cv, list, list.lines[it.seq - list.sprites.size()]);
    }
  }

  // With no item of order 4 or more, the loop never reached the raised pieces.
  if (!meshesDrawn)
    for (std::size_t k : meshes)
      if (!list.meshes[k].floor) PlotMesh(cv, list.meshes[k], resources);

  Runtime::Image image(cv.size, cv.size);
  for (int j = 0; j < cv.size; ++j)
    for (int i = 0; i < cv.size; ++i) {
      const Color c = cv.px[static_cast<std::size_t>(j) * cv.size + i];
      std::uint8_t* p = image.At(i, j);
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
      p[3] = 255;
    }
  return image;
}

bool WritePng(const Runtime::Image& image, const std::string& path) {
  // Rows are stored from the bottom; a PNG starts at the top.
  const int stride = image.width * 4;
  // Starts at the last stored row and steps backwards, which flips the picture without copying it.
  return stbi_write_png(path.c_str(), image.width, image.height, 4,
                        image.rgba.data() + static_cast<std::ptrdiff_t>(image.height - 1) * stride,
                        -stride) != 0;
}

}  // namespace Tessivar::Game::Testing
