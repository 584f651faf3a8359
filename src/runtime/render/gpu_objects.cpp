// The renderer's own GPU objects: made on the first frame and again after a lost context, forgotten
// when the context is lost, freed with the renderer.
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

void Renderer::Impl::Init() {
  programs.Load();
  instanceBuffer = New(glGenBuffers);
  CreateShadowMap();
  CreateWhite();
  CreateAtlas();
  CreateQuadArrays();
  ready = true;
}

// The texture of meshes and UI quads that have none.
void Renderer::Impl::CreateWhite() {
  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  white = New(glGenTextures);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  SetFilter(GL_NEAREST);
}

void Renderer::Impl::Forget() {
  meshes.clear();
  textures.clear();
  atlasEntries.clear();
  ready = false;
}

void Renderer::Impl::Release() {
  if (!ready) return;
  for (auto& [id, mesh] : meshes) DeleteMesh(mesh);
  for (auto& [id, texture] : textures) glDeleteTextures(1, &texture.name);
  const GLuint names[] = {shadowMap, white, atlas};
  glDeleteTextures(3, names);
  glDeleteFramebuffers(1, &shadowFramebuffer);
  const GLuint buffers[] = {instanceBuffer, quadVertices, quadIndices};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &quadVao);
  programs.Delete();
  Forget();
}

}  // namespace Tessivar::Runtime
