// Lit meshes: the floors, the opaque meshes batched by mesh and texture, and the see-through ones far
// to near; each batch of one mesh goes out as one instanced draw.
#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/camera_math.h"
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

namespace {

struct MeshGroups {
  std::vector<std::size_t> floors, opaque, glass;
};

// The floors in list order; the opaque meshes, those that write depth first, by mesh then texture;
// the glass far to near along the camera's view.
MeshGroups GroupMeshes(const DrawList& list) {
  MeshGroups groups;
  for (std::size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshDraw& draw = list.meshes[i];
    if (draw.floor) {
      groups.floors.push_back(i);
    } else if (draw.material == MaterialKind::Glass) {
      groups.glass.push_back(i);
    } else {
      groups.opaque.push_back(i);
    }
  }
  std::stable_sort(groups.opaque.begin(), groups.opaque.end(), [&](std::size_t a, std::size_t b) {
    const MeshDraw &x = list.meshes[a], &y = list.meshes[b];
    if (x.writeDepth != y.writeDepth) return x.writeDepth > y.writeDepth;
    return x.mesh != y.mesh ? x.mesh < y.mesh : x.texture < y.texture;
  });
  const Vec3 forward = CameraForward(list.camera);
  std::stable_sort(groups.glass.begin(), groups.glass.end(), [&](std::size_t a, std::size_t b) {
    return glm::dot(Vec3(list.meshes[a].model[3]), forward) >
           glm::dot(Vec3(list.meshes[b].model[3]), forward);
  });
  return groups;
}

// Where the batch that starts at `first` ends: the draws after it of the same mesh (and, but in the
// shadow pass, the same texture).
std::size_t BatchEnd(const DrawList& list, std::span<const std::size_t> draws, std::size_t first,
                     bool shadowPass) {
  const MeshDraw& start = list.meshes[draws[first]];
  std::size_t end = first + 1;
  while (end < draws.size()) {
    const MeshDraw& next = list.meshes[draws[end]];
    if (next.mesh != start.mesh || (!shadowPass && next.texture != start.texture)) break;
    ++end;
  }
  return end;
}

}  // namespace

void Renderer::Impl::SetShadowUniforms(const Mat4& lightViewProjection, float strength, float texelWorld) {
  glUseProgram(programs.mesh.name);
  glUniformMatrix4fv(programs.mesh.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  glUniform1f(programs.mesh.shadowStrength, strength);
  glUniform1f(programs.mesh.shadowTexel, 1.0f / SHADOW_SIZE);
  glUniform1f(programs.mesh.normalOffset, texelWorld * 1.5f);
}

void Renderer::Impl::MeshPass(const DrawList& list, const Resources& resources, const Mat4& viewProjection,
                              bool glassPart) {
  SetLighting(list, viewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // triangles are clockwise seen from the front
  const MeshGroups groups = GroupMeshes(list);
  if (!glassPart) {
    DrawSolid(list, resources, groups.floors, groups.opaque);
  } else {
    DrawGlass(list, resources, groups.glass);
  }
  glDisable(GL_CULL_FACE);
}

void Renderer::Impl::SetLighting(const DrawList& list, const Mat4& viewProjection) {
  const MeshProgram& program = programs.mesh;
  glUseProgram(program.name);
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Light& light = list.light;
  const Vec3 toLight = -glm::normalize(light.direction);
  const Vec3 lightColor = light.active ? Vec3(light.color) * light.intensity : Vec3(0);
  glUniform3fv(program.toLight, 1, glm::value_ptr(toLight));
  const Vec3 toViewer = -CameraForward(list.camera);
  glUniform3fv(program.toViewer, 1, glm::value_ptr(toViewer));
  glUniform3fv(program.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3f(program.ambient, light.ambient.x, light.ambient.y, light.ambient.z);
  glUniform1i(program.texture, 0);
  glUniform1i(program.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
}

// Floors write no depth, so they never hide a decal; of the opaque meshes, those that ask for it do.
void Renderer::Impl::DrawSolid(const DrawList& list, const Resources& resources,
                               std::span<const std::size_t> floors, std::span<const std::size_t> opaque) {
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawMeshes(list, resources, floors, false);
  std::size_t split = 0;
  while (split < opaque.size() && list.meshes[opaque[split]].writeDepth) ++split;
  glDepthMask(GL_TRUE);
  DrawMeshes(list, resources, opaque.first(split), false);
  glDepthMask(GL_FALSE);
  DrawMeshes(list, resources, opaque.subspan(split), false);
}

// One draw each, in the order given, so that the nearer pane blends over the farther.
void Renderer::Impl::DrawGlass(const DrawList& list, const Resources& resources,
                               std::span<const std::size_t> glass) {
  glDepthMask(GL_FALSE);
  EnableBlendOver();
  for (const std::size_t index : glass) DrawMeshes(list, resources, std::span(&index, 1), false);
}

void Renderer::Impl::DrawMeshes(const DrawList& list, const Resources& resources,
                                std::span<const std::size_t> draws, bool shadowPass) {
  // Consecutive draws of one mesh and texture go out as one instanced call.
  std::size_t i = 0;
  while (i < draws.size()) {
    const std::size_t end = BatchEnd(list, draws, i, shadowPass);
    if (const GpuMesh* mesh = Mesh(resources, list.meshes[draws[i]].mesh)) {
      DrawBatch(list, resources, *mesh, draws.subspan(i, end - i), shadowPass);
    }
    i = end;
  }
  glBindVertexArray(0);
}

void Renderer::Impl::DrawBatch(const DrawList& list, const Resources& resources, const GpuMesh& mesh,
                               std::span<const std::size_t> batch, bool shadowPass) {
  UploadInstances(list, batch);
  if (!shadowPass) {
    const TextureId texture = list.meshes[batch.front()].texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? Texture(resources, texture) : white);
    glUniform1i(programs.mesh.hasTexture, texture != 0);
  }
  const int count = static_cast<int>(batch.size());
  glBindVertexArray(mesh.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
  stats.drawCalls += 1;
  stats.triangles += mesh.indexCount / 3 * count;
  if (!shadowPass) stats.meshBatches += 1;
}

void Renderer::Impl::UploadInstances(const DrawList& list, std::span<const std::size_t> batch) {
  instances.clear();
  for (const std::size_t index : batch) {
    const MeshDraw& draw = list.meshes[index];
    const float* m = glm::value_ptr(draw.model);
    instances.insert(instances.end(), m, m + 16);
    instances.insert(instances.end(), {draw.color.x, draw.color.y, draw.color.z, draw.color.w});
    instances.insert(instances.end(), {draw.smoothness, draw.receiveShadows ? 1.0f : 0.0f, 0, 0});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
               GL_STREAM_DRAW);
}

}  // namespace Tessivar::Runtime
