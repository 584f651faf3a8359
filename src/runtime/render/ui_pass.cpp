// The interface's quads in pixels, by canvas order then call order: first the canvases the camera
// draws, each on its plane in the scene, then the overlays over everything.
#include <algorithm>
#include <numeric>

#include "runtime/camera_math.h"
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

namespace {

// `depth` is the depth buffer's −1 … 1 value the quad is tested at.
void AppendRect(QuadGeometry& out, const UiQuad& quad, float depth) {
  const Rect& r = quad.rect;
  const Vec3 corners[4] = {{r.x, r.y, depth},
                           {r.x + r.width, r.y, depth},
                           {r.x + r.width, r.y + r.height, depth},
                           {r.x, r.y + r.height, depth}};
  const Rect& t = quad.uv;
  const Vec2 uvs[4] = {
      {t.x, t.y}, {t.x + t.width, t.y}, {t.x + t.width, t.y + t.height}, {t.x, t.y + t.height}};
  AppendQuad(out, corners, uvs, quad.color);
}

// The depth of the plane `distance` in front of the camera, as the scene's meshes were tested.
float PlaneDepth(const Camera& camera, const Mat4& viewProjection, float distance) {
  const glm::vec4 clip = viewProjection * glm::vec4(camera.position + distance * CameraForward(camera), 1);
  return clip.w != 0 ? std::clamp(clip.z / clip.w, -1.0f, 1.0f) : 0;
}

}  // namespace

void Renderer::Impl::UiPass(const DrawList& list, const Resources& resources, const Mat4& viewProjection,
                            int width, int height) {
  order.resize(list.ui.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The camera's canvases first, by their order, then the overlays by theirs.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const bool overlayA = list.ui[a].cameraPlane <= 0, overlayB = list.ui[b].cameraPlane <= 0;
    if (overlayA != overlayB) return overlayB;
    return list.ui[a].canvasOrder < list.ui[b].canvasOrder;
  });
  const Mat4 pixels =
      OrthographicProjection(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  glDepthMask(GL_FALSE);
  EnableBlendOver();
  std::size_t next = 0;
  while (next < order.size()) {
    // One batch per plane: its quads lie at the depth the camera gives that distance.
    const float plane = list.ui[order[next]].cameraPlane;
    const float depth = plane > 0 ? PlaneDepth(list.camera, viewProjection, plane) : 0;
    quads.Clear();
    runs.clear();
    for (; next < order.size() && list.ui[order[next]].cameraPlane == plane; ++next) {
      const UiQuad& quad = list.ui[order[next]];
      BeginRun(quad.texture ? Texture(resources, quad.texture) : white, quad.alphaOnly, quad.clip);
      AppendRect(quads, quad, depth);
      EndRun();
    }
    if (plane > 0) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    stats.uiBatches += DrawQuads(pixels, true);
  }
  glDisable(GL_DEPTH_TEST);
}

}  // namespace Tessivar::Runtime
