// The frame: the passes in their order over the caller's framebuffer, and the renderer's life.
#include "runtime/render/renderer.h"

#include <algorithm>

#include "runtime/camera_math.h"
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

Renderer::Renderer(int atlasPage) : impl_(std::make_unique<Impl>()) {
  constexpr int SMALLEST_PAGE = 4;  // the white block for lines with its border
  impl_->packer = AtlasPacker(std::max(atlasPage, SMALLEST_PAGE));
  impl_->Init();
}

Renderer::~Renderer() { impl_->Release(); }

void Renderer::ContextLost() { impl_->Forget(); }

void Renderer::DropResources() {
  // Nothing alive: collecting garbage frees every copy. The atlas page starts again too, so the next
  // Resources' pictures land where they would on a fresh renderer.
  const Resources none;
  impl_->CollectGarbage(none);
  impl_->RestartAtlasPage();
}

const Renderer::Stats& Renderer::LastStats() const { return impl_->stats; }

void Renderer::Draw(const DrawList& list, const Resources& resources, int width, int height) {
  Impl& d = *impl_;
  GLint target = 0;  // the caller's framebuffer, read before anything else binds one
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const long madeBefore = d.made;
  if (!d.ready) d.Init();
  d.stats = {};
  d.CollectGarbage(resources);

  float texelWorld = 0;
  const bool shadows = list.light.active && list.light.shadowStrength > 0 && !list.meshes.empty();
  Mat4 lightViewProjection(1);
  if (shadows) {
    lightViewProjection = LightViewProjection(list, resources, &texelWorld);
    d.ShadowPass(list, resources, lightViewProjection);
  }

  d.ClearTarget(target, width, height, list.camera.background);
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection = ViewProjection(list.camera, aspect);
  if (!list.meshes.empty()) {
    d.SetShadowUniforms(lightViewProjection, shadows && texelWorld > 0 ? list.light.shadowStrength : 0.0f,
                        texelWorld);
    d.MeshPass(list, resources, viewProjection, false);
  }
  // The floor's decals go under the glass; everything else over it.
  d.SpritePass(list, resources, viewProjection, true);
  if (!list.meshes.empty()) d.MeshPass(list, resources, viewProjection, true);
  d.SpritePass(list, resources, viewProjection, false);
  d.UiPass(list, resources, viewProjection, width, height);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  d.CountObjects(madeBefore);
}

void Renderer::Impl::ClearTarget(GLint target, int width, int height, const Color& background) {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);
  glClearColor(background.x, background.y, background.z, background.w);
  glDepthMask(GL_TRUE);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Impl::CountObjects(long madeBefore) {
  stats.gpuTextures = static_cast<int>(textures.size());
  stats.gpuMeshes = static_cast<int>(meshes.size());
  stats.objectsCreated = static_cast<int>(made - madeBefore);
}

}  // namespace Tessivar::Runtime
