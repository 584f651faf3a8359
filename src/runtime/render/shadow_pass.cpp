// The shadow map: depth seen from the light, fitted around the meshes near the camera's focus.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/camera_math.h"
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

namespace {

// An axis-aligned box grown around the points added; empty until the first.
struct Box {
  Vec3 low{std::numeric_limits<float>::max()};
  Vec3 high{-std::numeric_limits<float>::max()};

  void Add(const Vec3& p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  bool Empty() const { return low.x > high.x; }
};

// World to the light's axes, looking along `direction`.
Mat4 LightView(const Vec3& direction) {
  const Vec3 forward = glm::normalize(direction);
  const Vec3 hint = std::abs(forward.z) > 0.99f ? Vec3(0, 1, 0) : Vec3(0, 0, -1);
  const Vec3 right = glm::normalize(glm::cross(hint, forward));
  const Vec3 up = glm::cross(forward, right);
  Mat4 view(1);
  for (int i = 0; i < 3; ++i) {
    view[i][0] = right[i];
    view[i][1] = up[i];
    view[i][2] = forward[i];
  }
  return view;
}

// The light-space box of the corners of each mesh's own box that lie within `reach` of `focus`.
Box NearMeshes(const DrawList& list, const Resources& resources, const Mat4& view, const Vec3& focus,
               float reach) {
  Box near;
  for (const MeshDraw& draw : list.meshes) {
    const MeshData* mesh = resources.Mesh(draw.mesh);
    if (!mesh) continue;
    const Mat4 toLight = view * draw.model;
    Box local;
    for (const Vec3& p : mesh->positions) local.Add(p);
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 point{corner & 1 ? local.high.x : local.low.x, corner & 2 ? local.high.y : local.low.y,
                       corner & 4 ? local.high.z : local.low.z};
      const Vec3 world = Vec3(draw.model * Vec4(point, 1));
      if (glm::distance(world, focus) > reach + 30) continue;
      near.Add(Vec3(toLight * Vec4(point, 1)));
    }
  }
  return near;
}

// Lit meshes that cast, batched by mesh.
void ShadowCasters(const DrawList& list, std::vector<std::size_t>& order) {
  order.clear();
  for (std::size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshDraw& draw = list.meshes[i];
    if (draw.castShadows && draw.material == MaterialKind::Lit && !draw.floor) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return list.meshes[a].mesh < list.meshes[b].mesh; });
}

}  // namespace

Mat4 LightViewProjection(const DrawList& list, const Resources& resources, float* texelWorld) {
  const Mat4 view = LightView(list.light.direction);
  // Fit the light's box around every mesh, within the shadow distance of the camera's focus.
  const Vec3 focus = list.camera.position + CameraForward(list.camera) * 30.0f;
  const Box box = NearMeshes(list, resources, view, focus, list.light.shadowDistance);
  if (box.Empty()) {
    *texelWorld = 0;
    return Mat4(1);
  }
  const Vec3 &low = box.low, &high = box.high;
  const float margin = 0.05f * std::max(high.x - low.x, high.y - low.y) + 0.01f;
  const Mat4 projection = OrthographicProjection(low.x - margin, high.x + margin, low.y - margin,
                                                 high.y + margin, low.z - 1, high.z + 1);
  *texelWorld = (std::max(high.x - low.x, high.y - low.y) + 2 * margin) / SHADOW_SIZE;
  return projection * view;
}

void Renderer::Impl::CreateShadowMap() {
  shadowMap = New(glGenTextures);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_SIZE, SHADOW_SIZE, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  SetFilter(GL_LINEAR);
  SetWrap(GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  shadowFramebuffer = New(glGenFramebuffers);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::ShadowPass(const DrawList& list, const Resources& resources,
                                const Mat4& lightViewProjection) {
  ShadowCasters(list, order);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glViewport(0, 0, SHADOW_SIZE, SHADOW_SIZE);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Pushed back by the slope, so that a lit surface never shadows itself.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(programs.shadow.name);
  glUniformMatrix4fv(programs.shadow.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  DrawMeshes(list, resources, order, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace Tessivar::Runtime
