// The quad batch on the GPU: one vertex array streamed each pass, drawn as runs of one texture each.
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

// The vertex array records the element buffer binding and, per attribute, the buffer bound when
// its pointer is set, so both buffers are bound before the attributes. Locations 0 to 3 match the
// inputs of QUAD_VERTEX.
void Renderer::Impl::CreateQuadArrays() {
  quadVao = New(glGenVertexArrays);
  quadVertices = New(glGenBuffers);
  quadIndices = New(glGenBuffers);
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
  constexpr GLsizei stride = sizeof(QuadVertex);
  FloatAttribute(0, 3, stride, offsetof(QuadVertex, position));
  FloatAttribute(1, 2, stride, offsetof(QuadVertex, uv));
  FloatAttribute(2, 4, stride, offsetof(QuadVertex, color));
  FloatAttribute(3, 4, stride, offsetof(QuadVertex, uvBox));
  glBindVertexArray(0);
}

// Called before a quad's indices are appended, with EndRun after them. Only the last run can be
// extended, never an earlier one, because the quads blend and must keep their order: textures A,
// B, A give three runs.
void Renderer::Impl::BeginRun(GLuint texture, bool alphaOnly, const Rect& clip) {
  const std::uint32_t at = static_cast<std::uint32_t>(quads.indices.size());
  if (runs.empty() || runs.back().texture != texture || runs.back().alphaOnly != alphaOnly ||
      !(runs.back().clip == clip)) {
    runs.push_back({texture, alphaOnly, clip, at, 0});
  }
}

// Counts from the run's start, so a run extended by BeginRun grows: one that starts at index 12
// and takes two quads has 6, then 12. Needs a run to exist.
void Renderer::Impl::EndRun() {
  runs.back().indexCount = static_cast<std::uint32_t>(quads.indices.size()) - runs.back().firstIndex;
}

int Renderer::Impl::DrawQuads(const Mat4& viewProjection, bool scissor) {
  if (quads.indices.empty()) return 0;
  glUseProgram(programs.quad.name);
  glUniformMatrix4fv(programs.quad.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(programs.quad.texture, 0);
  glBindVertexArray(quadVao);
  // The array buffer binding is not part of the vertex array, so it is bound again for the upload;
  // the element buffer came with quadVao.
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(QuadVertex)),
               quads.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.indices.size() * sizeof(std::uint32_t)),
               quads.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const QuadRun& run : runs) DrawRun(run, scissor);
  glBindVertexArray(0);
  return static_cast<int>(runs.size());
}

void Renderer::Impl::DrawRun(const QuadRun& run, bool scissor) {
  glBindTexture(GL_TEXTURE_2D, run.texture);
  glUniform1i(programs.quad.alphaOnly, run.alphaOnly);
  // A clip with no width or height means unclipped, not hidden.
  const bool clipped = scissor && run.clip.width > 0 && run.clip.height > 0;
  if (clipped) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(run.clip.x), static_cast<GLint>(run.clip.y),
              static_cast<GLsizei>(std::lround(run.clip.width)),
              static_cast<GLsizei>(std::lround(run.clip.height)));
  }
  // The offset is in bytes: firstIndex 12 starts at byte 48.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
  if (clipped) glDisable(GL_SCISSOR_TEST);
  stats.drawCalls += 1;
  stats.triangles += static_cast<int>(run.indexCount / 3);
}

}  // namespace Tessivar::Runtime
