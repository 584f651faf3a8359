// The GPU copies of the meshes and textures Resources holds: uploaded when first used or when their
// version changes, deleted once Resources no longer has them.
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

namespace {

// Position, normal and uv of each vertex, one after the other.
std::vector<float> Interleaved(const MeshData& data) {
  // The positions decide the vertex count. A vertex without a normal gets one facing -z, and one
  // without a uv gets (0, 0), so each vertex takes exactly 8 floats: 3 + 3 + 2.
  std::vector<float> interleaved;
  interleaved.reserve(data.positions.size() * 8);
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const Vec3 p = data.positions[i];
    const Vec3 n = i < data.normals.size() ? data.normals[i] : Vec3(0, 0, -1);
    const Vec2 uv = i < data.uvs.size() ? data.uvs[i] : Vec2(0);
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  return interleaved;
}

// The per-instance values come from the shared instance buffer, refilled for each batch.
void InstanceInputs(GLuint instanceBuffer) {
  // Attributes 3 to 8 are six vec4s in the order UploadInstances writes them: the four model
  // columns, the colour, then smoothness and the shadow flag. The colour, i = 4, starts at byte
  // 64. A divisor of 1 moves them on once per instance instead of once per vertex.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei instanceStride = INSTANCE_FLOATS * sizeof(float);
  for (GLuint i = 0; i < 6; ++i) {
    FloatAttribute(3 + i, 4, instanceStride, static_cast<std::size_t>(i) * 4 * sizeof(float));
    glVertexAttribDivisor(3 + i, 1);
  }
}

void UploadTexture(const TextureData& data, GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, data.image.width, data.image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               data.image.rgba.data());
  SetFilter(data.filter == Filter::Point ? GL_NEAREST : GL_LINEAR);
  SetWrap(data.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}  // namespace

// The instance buffer is shared by all meshes, so it is left alone here and freed in Release.
void DeleteMesh(const GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vertices);
  glDeleteBuffers(1, &mesh.indices);
}

GpuMesh* Renderer::Impl::Mesh(const Resources& resources, MeshId id) {
  const auto found = meshes.find(id);
  // A mesh already uploaded is returned as it is; only Texture compares versions.
  if (found != meshes.end()) return &found->second;
  const MeshData* data = resources.Mesh(id);
  // Nothing is stored for a missing or empty mesh, so the next call looks again; DrawMeshes skips
  // the batch on null.
  if (!data || data->positions.empty() || data->triangles.empty()) return nullptr;
  return &(meshes[id] = UploadMesh(*data));
}

GpuMesh Renderer::Impl::UploadMesh(const MeshData& data) {
  const std::vector<float> interleaved = Interleaved(data);
  GpuMesh mesh;
  mesh.vao = New(glGenVertexArrays);
  mesh.vertices = New(glGenBuffers);
  mesh.indices = New(glGenBuffers);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = 8 * sizeof(float);
  FloatAttribute(0, 3, stride, 0);
  FloatAttribute(1, 3, stride, 3 * sizeof(float));
  FloatAttribute(2, 2, stride, 6 * sizeof(float));
  // The vertex array records the index buffer bound while it is itself bound, so this must come
  // after glBindVertexArray(mesh.vao) and before the unbinding below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.triangles.size() * sizeof(std::uint32_t)), data.triangles.data(),
               GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(data.triangles.size());
  // The vertex array keeps the name of the instance buffer, not its contents, so DrawBatch can
  // refill the buffer without setting the attributes again. Init has to create that buffer before
  // the first mesh is uploaded.
  InstanceInputs(instanceBuffer);
  glBindVertexArray(0);
  return mesh;
}

GLuint Renderer::Impl::Texture(const Resources& resources, TextureId id) {
  const TextureData* data = resources.Texture(id);
  if (!data || data->image.width <= 0 || data->image.height <= 0) return white;
  GpuTexture& texture = textures[id];
  // Name 0 marks an entry that the lookup above has just created. A changed version uploads into
  // the existing name, so no second texture is made.
  if (texture.name != 0 && texture.version == data->version) return texture.name;
  if (texture.name == 0) texture.name = New(glGenTextures);
  UploadTexture(*data, texture.name);
  texture.version = data->version;
  return texture.name;
}

void Renderer::Impl::CollectGarbage(const Resources& resources) {
  std::erase_if(meshes, [&](const auto& entry) {
    if (resources.Mesh(entry.first)) return false;
    DeleteMesh(entry.second);
    return true;
  });
  std::erase_if(textures, [&](const auto& entry) {
    if (resources.Texture(entry.first)) return false;
    glDeleteTextures(1, &entry.second.name);
    return true;
  });
  // Atlas entries own no GL object of their own; the atlas texture itself stays until Release.
  std::erase_if(atlasEntries, [&](const auto& entry) { return !resources.Texture(entry.first); });
}

}  // namespace Tessivar::Runtime
