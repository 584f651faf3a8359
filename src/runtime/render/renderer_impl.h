// What the renderer keeps between frames, shared by its files: the GPU objects it makes for itself,
// the GPU copies of Resources, and the scratch buffers the passes refill each frame. Each group of
// member functions is defined in the file named above it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "runtime/render/gl.h"
#include "runtime/render/programs.h"
#include "runtime/render/quad_batch.h"
#include "runtime/render/renderer.h"

namespace Tessivar::Runtime {

inline constexpr int SHADOW_SIZE = 2048;
inline constexpr int INSTANCE_FLOATS = 24;  // model matrix, colour, material

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

// gpu_copies.cpp
void DeleteMesh(const GpuMesh& mesh);

struct GpuTexture {
  GLuint name = 0;
  std::uint32_t version = 0;
};

struct AtlasEntry {
  std::uint32_t version = 0;
  glm::ivec2 corner{0};
  glm::ivec2 size{0};
};

// One run of triangles of the quad batch that share a texture (and, for the UI, a clip).
struct QuadRun {
  GLuint texture = 0;
  bool alphaOnly = false;
  Rect clip;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Where a sprite's picture is: a texture, and the map from the picture's pixels to its uvs.
struct SpritePicture {
  GLuint texture = 0;
  Vec2 uvScale{0}, uvOrigin{0};
};

// The sampling of the bound 2D texture.
inline void SetFilter(GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}
inline void SetWrap(GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// A vertex input of `size` floats at `offset` bytes in each `stride` of the bound array buffer.
inline void FloatAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Colour laid over what is there, its alpha adding to the target's coverage.
inline void EnableBlendOver() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

struct Renderer::Impl {
  Stats stats;
  long made = 0;  // GPU objects generated since the start, for the frame's count

  // The renderer's own objects.
  bool ready = false;
  Programs programs;
  GLuint instanceBuffer = 0;
  GLuint shadowMap = 0, shadowFramebuffer = 0;
  GLuint white = 0;
  GLuint atlas = 0;
  GLuint quadVao = 0, quadVertices = 0, quadIndices = 0;

  // The copies of Resources.
  std::map<MeshId, GpuMesh> meshes;
  std::map<TextureId, GpuTexture> textures;
  std::map<TextureId, AtlasEntry> atlasEntries;
  AtlasPacker packer{Renderer::ATLAS_PAGE};
  Vec2 whiteUv{0};

  // Refilled by the passes.
  std::vector<float> instances;
  std::vector<std::size_t> order;
  QuadGeometry quads;
  std::vector<QuadRun> runs;
  Mat4 spriteViewProjection{1};  // of the sprite pass under way, for a batch drawn before its end
  std::vector<std::uint8_t> scratch;

  // renderer.cpp
  void ClearTarget(GLint target, int width, int height, const Color& background);
  void CountObjects(long madeBefore);

  // gpu_objects.cpp
  void Init();
  void CreateWhite();
  void Forget();
  void Release();
  // One object from `generate` (glGenBuffers and its kin), counted.
  template <typename Generate>
  GLuint New(Generate generate) {
    GLuint name = 0;
    generate(1, &name);
    ++made;
    return name;
  }

  // gpu_copies.cpp
  GpuMesh* Mesh(const Resources& resources, MeshId id);
  GpuMesh UploadMesh(const MeshData& data);
  GLuint Texture(const Resources& resources, TextureId id);
  void CollectGarbage(const Resources& resources);

  // sprite_atlas.cpp
  void CreateAtlas();
  glm::ivec2 RestartAtlasPage();
  std::optional<AtlasEntry> InAtlas(const Resources& resources, TextureId id);
  void UploadToAtlas(const TextureData& texture, glm::ivec2 corner);

  // shadow_pass.cpp
  void CreateShadowMap();
  void ShadowPass(const DrawList& list, const Resources& resources, const Mat4& lightViewProjection);

  // mesh_pass.cpp
  void SetShadowUniforms(const Mat4& lightViewProjection, float strength, float texelWorld);
  // The floors and opaque meshes, or the see-through ones.
  void MeshPass(const DrawList& list, const Resources& resources, const Mat4& viewProjection, bool glassPart);
  void SetLighting(const DrawList& list, const Mat4& viewProjection);
  void DrawSolid(const DrawList& list, const Resources& resources, std::span<const std::size_t> floors,
                 std::span<const std::size_t> opaque);
  void DrawGlass(const DrawList& list, const Resources& resources, std::span<const std::size_t> glass);
  void DrawMeshes(const DrawList& list, const Resources& resources, std::span<const std::size_t> draws,
                  bool shadowPass);
  void DrawBatch(const DrawList& list, const Resources& resources, const GpuMesh& mesh,
                 std::span<const std::size_t> batch, bool shadowPass);
  void UploadInstances(const DrawList& list, std::span<const std::size_t> batch);

  // sprite_pass.cpp
  // The sprites and lines lying on the floor as decals, or all the others.
  void SpritePass(const DrawList& list, const Resources& resources, const Mat4& viewProjection, bool decals);
  void AppendSprite(const SpriteDraw& draw, const Resources& resources);
  // Draws the sprites and lines queued so far and empties the batch.
  void FlushSprites();
  void AppendLine(const DrawList& list, const LineDraw& line, const Vec3& view);
  SpritePicture Picture(const Resources& resources, TextureId id, const TextureData& texture);

  // ui_pass.cpp
  void UiPass(const DrawList& list, const Resources& resources, const Mat4& viewProjection, int width,
              int height);

  // quad_draw.cpp
  void CreateQuadArrays();
  // Starts a run unless the last one already draws with this texture, coverage and clip.
  void BeginRun(GLuint texture, bool alphaOnly, const Rect& clip);
  void EndRun();
  // Uploads the batch and draws its runs, each within its clip when `scissor`; returns the draws made.
  int DrawQuads(const Mat4& viewProjection, bool scissor);
  void DrawRun(const QuadRun& run, bool scissor);
};

// shadow_pass.cpp: the light's view of every mesh near the camera's focus, and the width of one
// shadow-map texel in world units there (0 when nothing is in reach).
Mat4 LightViewProjection(const DrawList& list, const Resources& resources, float* texelWorld);

}  // namespace Tessivar::Runtime
