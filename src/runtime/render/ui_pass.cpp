// The interface's quads, in pixels over everything else, by canvas order then call order.
#include <algorithm>
#include <numeric>

#include "runtime/camera_math.h"
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

namespace {

void AppendRect(QuadGeometry& out, const UiQuad& quad) {
  const Rect& r = quad.rect;
  const Vec3 corners[4] = {
      {r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
  const Rect& t = quad.uv;
  const Vec2 uvs[4] = {
      {t.x, t.y}, {t.x + t.width, t.y}, {t.x + t.width, t.y + t.height}, {t.x, t.y + t.height}};
  AppendQuad(out, corners, uvs, quad.color);
}

}  // namespace

void Renderer::Impl::UiPass(const DrawList& list, const Resources& resources, int width, int height) {
  order.resize(list.ui.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return list.ui[a].canvasOrder < list.ui[b].canvasOrder;
  });
  quads.Clear();
  runs.clear();
  for (const std::size_t index : order) {
    const UiQuad& quad = list.ui[index];
    BeginRun(quad.texture ? Texture(resources, quad.texture) : white, quad.alphaOnly, quad.clip);
    AppendRect(quads, quad);
    EndRun();
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  EnableBlendOver();
  const Mat4 pixels =
      OrthographicProjection(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  stats.uiBatches += DrawQuads(pixels, true);
}

}  // namespace Tessivar::Runtime
