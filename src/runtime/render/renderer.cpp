#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/camera_math.h"
#include "runtime/render/gl.h"
#include "runtime/render/quad_batch.h"
#include "runtime/render/shaders.h"

namespace Tessivar::Runtime {

namespace {

constexpr int SHADOW_SIZE = 2048;
constexpr int ATLAS_SIZE = 2048;
constexpr int INSTANCE_FLOATS = 24;  // model matrix, colour, material

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader compile failed: %s\n", log);
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
  const GLuint program = glCreateProgram();
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    std::fprintf(stderr, "program link failed: %s\n", log);
  }
  return program;
}

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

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

}  // namespace

struct Renderer::Impl {
  Stats stats;
  long made = 0;  // GPU objects generated since the start, for the frame's count

  bool ready = false;
  GLuint meshProgram = 0, shadowProgram = 0, quadProgram = 0;
  GLint meshViewProjection = -1, meshLightViewProjection = -1, meshNormalOffset = -1, meshToLight = -1,
        meshToViewer = -1, meshLightColor = -1, meshAmbient = -1, meshShadowStrength = -1,
        meshShadowTexel = -1, meshHasTexture = -1, meshTexture = -1, meshShadowMap = -1;
  GLint shadowLightViewProjection = -1;
  GLint quadViewProjection = -1, quadTexture = -1, quadAlphaOnly = -1;
  GLuint instanceBuffer = 0;
  GLuint shadowMap = 0, shadowFramebuffer = 0;
  GLuint white = 0;
  GLuint atlas = 0;
  GLuint quadVao = 0, quadVertices = 0, quadIndices = 0;

  std::map<MeshId, GpuMesh> meshes;
  std::map<TextureId, GpuTexture> textures;
  std::map<TextureId, AtlasEntry> atlasEntries;
  AtlasPacker packer{ATLAS_SIZE};
  Vec2 whiteUv{0};

  std::vector<float> instances;
  std::vector<std::size_t> order;
  QuadGeometry quads;
  std::vector<QuadRun> runs;
  std::vector<std::uint8_t> scratch;

  void Init();
  void Forget();
  void Release();
  GpuMesh* Mesh(const Resources& resources, MeshId id);
  GLuint Texture(const Resources& resources, TextureId id);
  std::optional<AtlasEntry> InAtlas(const Resources& resources, TextureId id);
  void UploadToAtlas(const TextureData& texture, glm::ivec2 corner);
  void CollectGarbage(const Resources& resources);

  Mat4 LightViewProjection(const DrawList& list, const Resources& resources, float* texelWorld);
  void ShadowPass(const DrawList& list, const Resources& resources, const Mat4& lightViewProjection);
  // The floors and opaque meshes, or the see-through ones.
  void MeshPass(const DrawList& list, const Resources& resources, const Mat4& viewProjection, bool glassPart);
  void DrawMeshes(const DrawList& list, const Resources& resources, std::span<const std::size_t> draws,
                  bool shadowPass);
  // The sprites and lines lying on the floor as decals, or all the others.
  void SpritePass(const DrawList& list, const Resources& resources, const Mat4& viewProjection, bool decals);
  void UiPass(const DrawList& list, const Resources& resources, int width, int height);
  void DrawQuads(const Mat4& viewProjection, int height, bool scissor);
};

void Renderer::Impl::Init() {
  meshProgram = Link(Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT);
  shadowProgram = Link(Shaders::SHADOW_VERTEX, Shaders::SHADOW_FRAGMENT);
  quadProgram = Link(Shaders::QUAD_VERTEX, Shaders::QUAD_FRAGMENT);
  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  meshViewProjection = at(meshProgram, "uViewProjection");
  meshLightViewProjection = at(meshProgram, "uLightViewProjection");
  meshNormalOffset = at(meshProgram, "uNormalOffset");
  meshToLight = at(meshProgram, "uToLight");
  meshToViewer = at(meshProgram, "uToViewer");
  meshLightColor = at(meshProgram, "uLightColor");
  meshAmbient = at(meshProgram, "uAmbient");
  meshShadowStrength = at(meshProgram, "uShadowStrength");
  meshShadowTexel = at(meshProgram, "uShadowTexel");
  meshHasTexture = at(meshProgram, "uHasTexture");
  meshTexture = at(meshProgram, "uTexture");
  meshShadowMap = at(meshProgram, "uShadowMap");
  shadowLightViewProjection = at(shadowProgram, "uLightViewProjection");
  quadViewProjection = at(quadProgram, "uViewProjection");
  quadTexture = at(quadProgram, "uTexture");
  quadAlphaOnly = at(quadProgram, "uAlphaOnly");

  glGenBuffers(1, &instanceBuffer);
  ++made;

  glGenTextures(1, &shadowMap);
  ++made;
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_SIZE, SHADOW_SIZE, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer);
  ++made;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  ++made;
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenTextures(1, &atlas);
  ++made;
  glBindTexture(GL_TEXTURE_2D, atlas);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  packer.Reset();
  atlasEntries.clear();
  // A white block for lines, placed first so it survives every repacking.
  const glm::ivec2 corner = *packer.Place(2, 2);
  TextureData whiteBlock;
  whiteBlock.image = Image(2, 2);
  std::fill(whiteBlock.image.rgba.begin(), whiteBlock.image.rgba.end(), 255);
  UploadToAtlas(whiteBlock, corner);
  whiteUv = (Vec2(corner) + 1.0f) / static_cast<float>(ATLAS_SIZE);

  glGenVertexArrays(1, &quadVao);
  ++made;
  glGenBuffers(1, &quadVertices);
  ++made;
  glGenBuffers(1, &quadIndices);
  ++made;
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
  constexpr GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glBindVertexArray(0);
  ready = true;
}

void Renderer::Impl::Forget() {
  meshes.clear();
  textures.clear();
  atlasEntries.clear();
  ready = false;
}

void Renderer::Impl::Release() {
  if (!ready) return;
  for (auto& [id, mesh] : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  for (auto& [id, texture] : textures) glDeleteTextures(1, &texture.name);
  const GLuint names[] = {shadowMap, white, atlas};
  glDeleteTextures(3, names);
  glDeleteFramebuffers(1, &shadowFramebuffer);
  const GLuint buffers[] = {instanceBuffer, quadVertices, quadIndices};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &quadVao);
  glDeleteProgram(meshProgram);
  glDeleteProgram(shadowProgram);
  glDeleteProgram(quadProgram);
  Forget();
}

GpuMesh* Renderer::Impl::Mesh(const Resources& resources, MeshId id) {
  const auto found = meshes.find(id);
  if (found != meshes.end()) return &found->second;
  const MeshData* data = resources.Mesh(id);
  if (!data || data->positions.empty() || data->triangles.empty()) return nullptr;

  std::vector<float> interleaved;
  interleaved.reserve(data->positions.size() * 8);
  for (std::size_t i = 0; i < data->positions.size(); ++i) {
    const Vec3 p = data->positions[i];
    const Vec3 n = i < data->normals.size() ? data->normals[i] : Vec3(0, 0, -1);
    const Vec2 uv = i < data->uvs.size() ? data->uvs[i] : Vec2(0);
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  ++made;
  glGenBuffers(1, &mesh.vertices);
  ++made;
  glGenBuffers(1, &mesh.indices);
  ++made;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data->triangles.size() * sizeof(std::uint32_t)),
               data->triangles.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(data->triangles.size());
  // The per-instance values come from the shared instance buffer, refilled for each batch.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei instanceStride = INSTANCE_FLOATS * sizeof(float);
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
    glVertexAttribDivisor(3 + i, 1);
  }
  glBindVertexArray(0);
  return &(meshes[id] = mesh);
}

GLuint Renderer::Impl::Texture(const Resources& resources, TextureId id) {
  const TextureData* data = resources.Texture(id);
  if (!data || data->image.width <= 0 || data->image.height <= 0) return white;
  GpuTexture& texture = textures[id];
  if (texture.name != 0 && texture.version == data->version) return texture.name;
  if (texture.name == 0) {
    glGenTextures(1, &texture.name);
    ++made;
  }
  glBindTexture(GL_TEXTURE_2D, texture.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, data->image.width, data->image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               data->image.rgba.data());
  const GLint filter = data->filter == Filter::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = data->wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  texture.version = data->version;
  return texture.name;
}

void Renderer::Impl::UploadToAtlas(const TextureData& texture, glm::ivec2 corner) {
  // Copy with the outermost pixels repeated one further, so filtering at the edge stays inside.
  const Image& image = texture.image;
  const int w = image.width + 2, h = image.height + 2;
  scratch.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - 1, 0, image.height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - 1, 0, image.width - 1);
      std::copy_n(image.At(sx, sy), 4, &scratch[(static_cast<std::size_t>(y) * w + x) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x - 1, corner.y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                  scratch.data());
}

std::optional<AtlasEntry> Renderer::Impl::InAtlas(const Resources& resources, TextureId id) {
  const TextureData* data = resources.Texture(id);
  // Point-filtered or repeating pictures keep their own texture.
  if (!data || data->filter != Filter::Bilinear || data->wrap != Wrap::Clamp) return std::nullopt;
  const glm::ivec2 size{data->image.width, data->image.height};
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  auto found = atlasEntries.find(id);
  if (found != atlasEntries.end() && found->second.size == size) {
    if (found->second.version != data->version) {
      UploadToAtlas(*data, found->second.corner);
      found->second.version = data->version;
    }
    return found->second;
  }
  std::optional<glm::ivec2> corner = packer.Place(size.x, size.y);
  if (!corner) {
    // Full: start the page again; pictures still in use come back as they are asked for.
    packer.Reset();
    atlasEntries.clear();
    const glm::ivec2 whiteCorner = *packer.Place(2, 2);
    (void)whiteCorner;  // the white block sits where it always was
    corner = packer.Place(size.x, size.y);
    if (!corner) return std::nullopt;
  }
  UploadToAtlas(*data, *corner);
  return atlasEntries[id] = AtlasEntry{data->version, *corner, size};
}

void Renderer::Impl::CollectGarbage(const Resources& resources) {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (resources.Mesh(it->first)) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertices);
    glDeleteBuffers(1, &it->second.indices);
    it = meshes.erase(it);
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (resources.Texture(it->first)) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.name);
    it = textures.erase(it);
  }
  std::erase_if(atlasEntries, [&](const auto& entry) { return !resources.Texture(entry.first); });
}

Mat4 Renderer::Impl::LightViewProjection(const DrawList& list, const Resources& resources,
                                         float* texelWorld) {
  const Vec3 forward = glm::normalize(list.light.direction);
  const Vec3 hint = std::abs(forward.z) > 0.99f ? Vec3(0, 1, 0) : Vec3(0, 0, -1);
  const Vec3 right = glm::normalize(glm::cross(hint, forward));
  const Vec3 up = glm::cross(forward, right);
  Mat4 view(1);
  for (int i = 0; i < 3; ++i) {
    view[i][0] = right[i];
    view[i][1] = up[i];
    view[i][2] = forward[i];
  }
  // Fit the light's box around every mesh, within the shadow distance of the camera's focus.
  Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  const Vec3 focus = list.camera.position + CameraForward(list.camera) * 30.0f;
  const float reach = list.light.shadowDistance;
  for (const MeshDraw& draw : list.meshes) {
    const MeshData* mesh = resources.Mesh(draw.mesh);
    if (!mesh) continue;
    const Mat4 toLight = view * draw.model;
    Vec3 meshLow(std::numeric_limits<float>::max()), meshHigh(-std::numeric_limits<float>::max());
    for (const Vec3& p : mesh->positions) {
      meshLow = glm::min(meshLow, p);
      meshHigh = glm::max(meshHigh, p);
    }
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? meshHigh.x : meshLow.x, corner & 2 ? meshHigh.y : meshLow.y,
                       corner & 4 ? meshHigh.z : meshLow.z};
      const Vec3 world = Vec3(draw.model * Vec4(local, 1));
      if (glm::distance(world, focus) > reach + 30) continue;
      const Vec3 p = Vec3(toLight * Vec4(local, 1));
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  if (low.x > high.x) {
    *texelWorld = 0;
    return Mat4(1);
  }
  const float margin = 0.05f * std::max(high.x - low.x, high.y - low.y) + 0.01f;
  const Mat4 projection = OrthographicProjection(low.x - margin, high.x + margin, low.y - margin,
                                                 high.y + margin, low.z - 1, high.z + 1);
  *texelWorld = (std::max(high.x - low.x, high.y - low.y) + 2 * margin) / SHADOW_SIZE;
  return projection * view;
}

void Renderer::Impl::DrawMeshes(const DrawList& list, const Resources& resources,
                                std::span<const std::size_t> draws, bool shadowPass) {
  // Consecutive draws of one mesh and texture go out as one instanced call.
  std::size_t i = 0;
  while (i < draws.size()) {
    const MeshDraw& first = list.meshes[draws[i]];
    std::size_t end = i + 1;
    while (end < draws.size()) {
      const MeshDraw& next = list.meshes[draws[end]];
      if (next.mesh != first.mesh || (!shadowPass && next.texture != first.texture)) break;
      ++end;
    }
    GpuMesh* mesh = Mesh(resources, first.mesh);
    if (mesh) {
      instances.clear();
      for (std::size_t k = i; k < end; ++k) {
        const MeshDraw& draw = list.meshes[draws[k]];
        const float* m = glm::value_ptr(draw.model);
        instances.insert(instances.end(), m, m + 16);
        instances.insert(instances.end(), {draw.color.x, draw.color.y, draw.color.z, draw.color.w});
        instances.insert(instances.end(), {draw.smoothness, draw.receiveShadows ? 1.0f : 0.0f, 0, 0});
      }
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                   instances.data(), GL_STREAM_DRAW);
      if (!shadowPass) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, first.texture ? Texture(resources, first.texture) : white);
        glUniform1i(meshHasTexture, first.texture != 0);
      }
      glBindVertexArray(mesh->vao);
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(end - i));
      stats.drawCalls += 1;
      stats.triangles += mesh->indexCount / 3 * static_cast<int>(end - i);
      if (!shadowPass) stats.meshBatches += 1;
    }
    i = end;
  }
  glBindVertexArray(0);
}

void Renderer::Impl::ShadowPass(const DrawList& list, const Resources& resources,
                                const Mat4& lightViewProjection) {
  order.clear();
  for (std::size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshDraw& draw = list.meshes[i];
    if (draw.castShadows && draw.material == MaterialKind::Lit && !draw.floor) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return list.meshes[a].mesh < list.meshes[b].mesh; });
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
  glUseProgram(shadowProgram);
  glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  DrawMeshes(list, resources, order, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::MeshPass(const DrawList& list, const Resources& resources, const Mat4& viewProjection,
                              bool glassPart) {
  glUseProgram(meshProgram);
  glUniformMatrix4fv(meshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Light& light = list.light;
  const Vec3 toLight = -glm::normalize(light.direction);
  const Vec3 lightColor = light.active ? Vec3(light.color) * light.intensity : Vec3(0);
  glUniform3fv(meshToLight, 1, glm::value_ptr(toLight));
  const Vec3 toViewer = -CameraForward(list.camera);
  glUniform3fv(meshToViewer, 1, glm::value_ptr(toViewer));
  glUniform3fv(meshLightColor, 1, glm::value_ptr(lightColor));
  glUniform3f(meshAmbient, light.ambient.x, light.ambient.y, light.ambient.z);
  glUniform1i(meshTexture, 0);
  glUniform1i(meshShadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // triangles are clockwise seen from the front

  // Floors, then the opaque meshes batched by mesh, then glass far to near.
  std::vector<std::size_t> floors, opaque, glass;
  for (std::size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshDraw& draw = list.meshes[i];
    if (draw.floor) {
      floors.push_back(i);
    } else if (draw.material == MaterialKind::Glass) {
      glass.push_back(i);
    } else {
      opaque.push_back(i);
    }
  }
  std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
    const MeshDraw &x = list.meshes[a], &y = list.meshes[b];
    if (x.writeDepth != y.writeDepth) return x.writeDepth > y.writeDepth;
    return x.mesh != y.mesh ? x.mesh < y.mesh : x.texture < y.texture;
  });
  const Vec3 forward = CameraForward(list.camera);
  std::stable_sort(glass.begin(), glass.end(), [&](std::size_t a, std::size_t b) {
    return glm::dot(Vec3(list.meshes[a].model[3]), forward) >
           glm::dot(Vec3(list.meshes[b].model[3]), forward);
  });

  if (!glassPart) {
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawMeshes(list, resources, floors, false);
    std::size_t split = 0;
    while (split < opaque.size() && list.meshes[opaque[split]].writeDepth) ++split;
    glDepthMask(GL_TRUE);
    DrawMeshes(list, resources, std::span(opaque).first(split), false);
    glDepthMask(GL_FALSE);
    DrawMeshes(list, resources, std::span(opaque).subspan(split), false);
  } else {
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const std::size_t index : glass) DrawMeshes(list, resources, std::span(&index, 1), false);
  }
  glDisable(GL_CULL_FACE);
}

void Renderer::Impl::DrawQuads(const Mat4& viewProjection, int height, bool scissor) {
  if (quads.indices.empty()) return;
  glUseProgram(quadProgram);
  glUniformMatrix4fv(quadViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(quadTexture, 0);
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(QuadVertex)),
               quads.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.indices.size() * sizeof(std::uint32_t)),
               quads.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const QuadRun& run : runs) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glUniform1i(quadAlphaOnly, run.alphaOnly);
    const bool clipped = scissor && run.clip.width > 0 && run.clip.height > 0;
    if (clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(run.clip.x), static_cast<GLint>(run.clip.y),
                static_cast<GLsizei>(std::lround(run.clip.width)),
                static_cast<GLsizei>(std::lround(run.clip.height)));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
    if (clipped) glDisable(GL_SCISSOR_TEST);
    stats.drawCalls += 1;
    stats.triangles += static_cast<int>(run.indexCount / 3);
  }
  (void)height;
  glBindVertexArray(0);
}

void Renderer::Impl::SpritePass(const DrawList& list, const Resources& resources, const Mat4& viewProjection,
                                bool decals) {
  struct Item {
    int order;
    std::uint32_t called;    // the draws' own call order; equal (0) when nobody stamped them
    std::uint32_t sequence;  // sprites first, then lines, each in list order
  };
  std::vector<Item> items;
  items.reserve(list.sprites.size() + list.lines.size());
  // One part of the layers: the floor's decals, or everything above them.
  auto inPart = [&](int layer) { return (layer <= list.decalMaxOrder) == decals; };
  for (std::size_t i = 0; i < list.sprites.size(); ++i) {
    if (!inPart(list.sprites[i].order)) continue;
    items.push_back({list.sprites[i].order, list.sprites[i].sequence, static_cast<std::uint32_t>(i)});
  }
  for (std::size_t i = 0; i < list.lines.size(); ++i) {
    if (!inPart(list.lines[i].order)) continue;
    items.push_back(
        {list.lines[i].order, list.lines[i].sequence, static_cast<std::uint32_t>(list.sprites.size() + i)});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.called < b.called;
  });

  quads.Clear();
  runs.clear();
  auto Extend = [&](GLuint texture) {
    const std::uint32_t at = static_cast<std::uint32_t>(quads.indices.size());
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, false, {}, at, 0});
  };
  auto Close = [&] {
    runs.back().indexCount = static_cast<std::uint32_t>(quads.indices.size()) - runs.back().firstIndex;
  };
  const Vec3 view = CameraForward(list.camera);
  for (const Item& item : items) {
    if (item.sequence < list.sprites.size()) {
      const SpriteDraw& draw = list.sprites[item.sequence];
      const SpriteData* sprite = resources.Sprite(draw.sprite);
      if (!sprite) continue;
      const TextureData* texture = resources.Texture(sprite->texture);
      if (!texture) continue;
      Vec2 uvScale, uvOrigin;
      GLuint name;
      if (const std::optional<AtlasEntry> entry = InAtlas(resources, sprite->texture)) {
        name = atlas;
        uvScale = Vec2(1.0f / ATLAS_SIZE);
        uvOrigin = Vec2(entry->corner) / static_cast<float>(ATLAS_SIZE);
      } else {
        name = Texture(resources, sprite->texture);
        uvScale = 1.0f / Vec2(texture->image.width, texture->image.height);
        uvOrigin = Vec2(0);
      }
      const Rect& px = sprite->pixels;
      const Vec2 size = Vec2(px.width, px.height) / sprite->pixelsPerUnit;
      const Vec2 low = -sprite->pivot * size * draw.scale;
      const Vec2 high = (1.0f - sprite->pivot) * size * draw.scale;
      const Vec3 corners[4] = {
          draw.position + draw.rotation * Vec3(low.x, low.y, 0),
          draw.position + draw.rotation * Vec3(high.x, low.y, 0),
          draw.position + draw.rotation * Vec3(high.x, high.y, 0),
          draw.position + draw.rotation * Vec3(low.x, high.y, 0),
      };
      const Vec2 uvLow = uvOrigin + Vec2(px.x, px.y) * uvScale;
      const Vec2 uvHigh = uvOrigin + Vec2(px.x + px.width, px.y + px.height) * uvScale;
      const Vec2 uvs[4] = {uvLow, {uvHigh.x, uvLow.y}, uvHigh, {uvLow.x, uvHigh.y}};
      Extend(name);
      AppendQuad(quads, corners, uvs, draw.color);
      Close();
    } else {
      const LineDraw& line = list.lines[item.sequence - list.sprites.size()];
      if (line.firstPoint + line.pointCount > list.linePoints.size()) continue;
      Extend(atlas);
      AppendPolyline(quads, std::span(list.linePoints).subspan(line.firstPoint, line.pointCount), line.width,
                     view, line.color, whiteUv);
      Close();
    }
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const int before = stats.drawCalls;
  DrawQuads(viewProjection, 0, false);
  stats.spriteBatches += stats.drawCalls - before;
}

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
    const GLuint name = quad.texture ? Texture(resources, quad.texture) : white;
    const std::uint32_t at = static_cast<std::uint32_t>(quads.indices.size());
    if (runs.empty() || runs.back().texture != name || runs.back().alphaOnly != quad.alphaOnly ||
        !(runs.back().clip == quad.clip)) {
      runs.push_back({name, quad.alphaOnly, quad.clip, at, 0});
    }
    const Rect& r = quad.rect;
    const Vec3 corners[4] = {
        {r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
    const Rect& t = quad.uv;
    const Vec2 uvs[4] = {
        {t.x, t.y}, {t.x + t.width, t.y}, {t.x + t.width, t.y + t.height}, {t.x, t.y + t.height}};
    AppendQuad(quads, corners, uvs, quad.color);
    runs.back().indexCount = static_cast<std::uint32_t>(quads.indices.size()) - runs.back().firstIndex;
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Mat4 pixels =
      OrthographicProjection(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  const int before = stats.drawCalls;
  DrawQuads(pixels, height, true);
  stats.uiBatches += stats.drawCalls - before;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) { impl_->Init(); }

Renderer::~Renderer() { impl_->Release(); }

void Renderer::ContextLost() { impl_->Forget(); }

void Renderer::DropResources() {
  // Nothing alive: collecting garbage frees every copy.
  const Resources none;
  impl_->CollectGarbage(none);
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
    lightViewProjection = d.LightViewProjection(list, resources, &texelWorld);
    d.ShadowPass(list, resources, lightViewProjection);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);
  const Color& bg = list.camera.background;
  glClearColor(bg.x, bg.y, bg.z, bg.w);
  glDepthMask(GL_TRUE);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection = ViewProjection(list.camera, aspect);
  if (!list.meshes.empty()) {
    glUseProgram(d.meshProgram);
    glUniformMatrix4fv(d.meshLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform1f(d.meshShadowStrength, shadows && texelWorld > 0 ? list.light.shadowStrength : 0.0f);
    glUniform1f(d.meshShadowTexel, 1.0f / SHADOW_SIZE);
    glUniform1f(d.meshNormalOffset, texelWorld * 1.5f);
    d.MeshPass(list, resources, viewProjection, false);
  }
  // The floor's decals go under the glass; everything else over it.
  d.SpritePass(list, resources, viewProjection, true);
  if (!list.meshes.empty()) d.MeshPass(list, resources, viewProjection, true);
  d.SpritePass(list, resources, viewProjection, false);
  d.UiPass(list, resources, width, height);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  d.stats.gpuTextures = static_cast<int>(d.textures.size());
  d.stats.gpuMeshes = static_cast<int>(d.meshes.size());
  d.stats.objectsCreated = static_cast<int>(d.made - madeBefore);
}

}  // namespace Tessivar::Runtime
