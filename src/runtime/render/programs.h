// The renderer's three programs, built from shaders.h, with the places of their uniforms.
#pragma once

#include "runtime/render/gl.h"

namespace Tessivar::Runtime {

// Lit meshes, instanced.
struct MeshProgram {
  GLuint name = 0;
  GLint viewProjection = -1, lightViewProjection = -1, normalOffset = -1, toLight = -1, toViewer = -1,
        lightColor = -1, ambient = -1, shadowStrength = -1, shadowTexel = -1, hasTexture = -1, texture = -1,
        shadowMap = -1;
};

// Depth from the light.
struct ShadowProgram {
  GLuint name = 0;
  GLint lightViewProjection = -1;
};

// Sprites, lines and UI quads.
struct QuadProgram {
  GLuint name = 0;
  GLint viewProjection = -1, texture = -1, alphaOnly = -1;
};

struct Programs {
  MeshProgram mesh;
  ShadowProgram shadow;
  QuadProgram quad;

  // Compiles and links them (a failure is logged to stderr) and looks up their uniforms.
  void Load();
  void Delete() const;
};

}  // namespace Tessivar::Runtime
