// One frame's drawing as plain data: the game fills it, the renderer draws it. Its arrays are kept
// from frame to frame and only cleared, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/math.h"

namespace Tessivar::Runtime {

// Handles into Resources; 0 is "none".
using TextureId = std::uint32_t;
using SpriteId = std::uint32_t;
using MeshId = std::uint32_t;

enum class MaterialKind : std::uint8_t {
  Lit,    // opaque: colour x (ambient + light x N.L x shadow) + a faint highlight by smoothness
  Glass,  // the same, alpha-blended, drawn far to near after the opaque meshes, writing no depth
};

// The camera: orthographic, looking along its rotation's +z.
struct Camera {
  Vec3 position{0, 0, -10};
  Quat rotation{1, 0, 0, 0};
  float halfHeight = 5;  // orthographic half-height in world units
  float nearPlane = 0.3f;
  float farPlane = 1000;
  bool customProjection = false;  // use `projection` instead of the default orthographic one
  Mat4 projection{1};
  Color background{0, 0, 0, 1};
};

struct Light {
  bool active = false;
  Vec3 direction{0, 0, 1};  // the way the light travels
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float shadowStrength = 1;  // 0 none … 1 full
  float shadowDistance = 60;
  Color ambient{0.2f, 0.2f, 0.2f, 1};
};

struct SpriteDraw {
  SpriteId sprite = 0;
  Vec3 position{0};
  Vec2 scale{1};
  Quat rotation{1, 0, 0, 0};
  Color color{1};
  int order = 0;               // sorting order; ties keep call order
  std::uint32_t sequence = 0;  // call order among sprites and lines together (DrawList::NextSequence)
};

struct LineDraw {
  std::uint32_t firstPoint = 0;  // into DrawList::linePoints
  std::uint32_t pointCount = 0;
  Color color{1};
  float width = 0.1f;
  int order = 0;
  std::uint32_t sequence = 0;  // call order among sprites and lines together (DrawList::NextSequence)
};

struct MeshDraw {
  MeshId mesh = 0;
  MaterialKind material = MaterialKind::Lit;
  Mat4 model{1};
  Color color{1};
  float smoothness = 0.16f;
  TextureId texture = 0;  // multiplies the colour when set
  bool castShadows = true;
  bool receiveShadows = true;
  bool writeDepth = true;  // the floor writes none, so it never cuts a decal
  bool floor = false;      // drawn first, right after the shadow map
};

// A textured quad of a canvas, in screen pixels (origin at the bottom-left).
struct UiQuad {
  TextureId texture = 0;  // 0 draws plain colour
  Rect rect;
  Rect uv{0, 0, 1, 1};
  Color color{1};
  int canvasOrder = 0;     // canvases by their order; within one, call order
  bool alphaOnly = false;  // glyph coverage: the texture's red channel is the alpha
  Rect clip{0, 0, 0, 0};   // empty: no clipping
  float cameraPlane = 0;   // 0: over everything; else drawn by the camera this far in front of it
};

struct DrawList {
  Camera camera;
  Light light;
  std::vector<MeshDraw> meshes;
  std::vector<SpriteDraw> sprites;
  std::vector<Vec3> linePoints;
  std::vector<LineDraw> lines;
  std::vector<UiQuad> ui;
  std::uint32_t nextSequence = 1;
  // Sprites and lines of this sorting order or lower are decals on the floor: they are drawn before
  // the see-through meshes, so they never paint over glass standing on them. The lowest int: none.
  int decalMaxOrder = std::numeric_limits<int>::min();

  // Stamps a sprite or line with its place in the call order, so the two kinds interleave.
  std::uint32_t NextSequence() { return nextSequence++; }

  void Clear() {
    nextSequence = 1;
    meshes.clear();
    sprites.clear();
    linePoints.clear();
    lines.clear();
    ui.clear();
  }
};

}  // namespace Tessivar::Runtime
