// Compiling and linking the renderer's programs and finding their uniforms.
#include "runtime/render/programs.h"

#include <cstdio>

#include "runtime/render/shaders.h"

namespace Tessivar::Runtime {

namespace {

// Logs the info log of a shader or program whose `status` query says it failed; `what` names the step.
template <typename GetStatus, typename GetLog>
void ReportFailure(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, const char* what) {
  // Shaders and programs have separate query functions in GL, so the caller passes the matching
  // pair. A failure is only logged: the caller goes on and returns the object's name. A log longer
  // than the buffer is cut short and still ends in a null.
  GLint ok = 0;
  getStatus(object, status, &ok);
  if (ok) return;
  char log[2048];
  getLog(object, sizeof log, nullptr, log);
  std::fprintf(stderr, "%s failed: %s\n", what, log);
}

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  // A shader that failed to compile is still returned, and linking it then fails too, so one bad
  // source logs both steps.
  ReportFailure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "shader compile");
  return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
  const GLuint program = glCreateProgram();
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program is deleted, so
  // Programs::Delete need not know about shaders.
  glDeleteShader(vs);
  glDeleteShader(fs);
  ReportFailure(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "program link");
  return program;
}

}  // namespace

void Programs::Load() {
  mesh.name = Link(Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT);
  shadow.name = Link(Shaders::SHADOW_VERTEX, Shaders::SHADOW_FRAGMENT);
  quad.name = Link(Shaders::QUAD_VERTEX, Shaders::QUAD_FRAGMENT);
  // Locations belong to one linked program, so they are looked up again whenever Load links new
  // ones. A uniform the shader does not use gives -1, which the glUniform calls silently ignore.
  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  mesh.viewProjection = at(mesh.name, "uViewProjection");
  mesh.lightViewProjection = at(mesh.name, "uLightViewProjection");
  mesh.normalOffset = at(mesh.name, "uNormalOffset");
  mesh.toLight = at(mesh.name, "uToLight");
  mesh.toViewer = at(mesh.name, "uToViewer");
  mesh.lightColor = at(mesh.name, "uLightColor");
  mesh.ambient = at(mesh.name, "uAmbient");
  mesh.shadowStrength = at(mesh.name, "uShadowStrength");
  mesh.shadowTexel = at(mesh.name, "uShadowTexel");
  mesh.hasTexture = at(mesh.name, "uHasTexture");
  mesh.texture = at(mesh.name, "uTexture");
  mesh.shadowMap = at(mesh.name, "uShadowMap");
  shadow.lightViewProjection = at(shadow.name, "uLightViewProjection");
  quad.viewProjection = at(quad.name, "uViewProjection");
  quad.texture = at(quad.name, "uTexture");
  quad.alphaOnly = at(quad.name, "uAlphaOnly");
}

void Programs::Delete() const {
  // The names keep their old values afterwards, so the programs must not be used again until Load
  // has replaced them.
  glDeleteProgram(mesh.name);
  glDeleteProgram(shadow.name);
  glDeleteProgram(quad.name);
}

}  // namespace Tessivar::Runtime
