// Immediate-mode drawing for the board views: each frame a render pass asks for sprites, lines and
// meshes and sets each up completely; they go straight into the frame's draw list, whose arrays are
// the pools. Units are board cells; elevation is -z; sorting orders follow the bands of the views.
#pragma once

#include <functional>
#include <span>

#include "runtime/draw_list.h"
#include "runtime/math.h"
#include "runtime/resources.h"

namespace Tessivar::Game {

using Runtime::Color;
using Runtime::MeshId;
using Runtime::Quat;
using Runtime::SpriteId;
using Runtime::Vec2;
using Runtime::Vec3;

// A white sprite `texels` wide and high, one unit across, pivot at the centre, filtered bilinearly.
// `alpha` gets a texel's column and row (rows from the bottom) and gives its opacity, 0 … 1, which is
// truncated to a byte.
SpriteId MakeTexelSprite(Runtime::Resources& resources, int texels,
                         const std::function<float(int, int)>& alpha);

// Sorting orders up to this one lie on the floor (backdrop, marks, rugs, grid, props, shadows and
// traps): in 3D they go under the see-through pieces standing on them.
inline constexpr int FLOOR_DECAL_MAX_ORDER = 4;

class DrawKit {
 public:
  DrawKit(Runtime::Resources& resources, Runtime::DrawList& list);

  // The eight procedural sprites, 96 x 96, 96 pixels per unit: built once for each Resources.
  void MakeSprites();
  SpriteId sqSprite = 0, circSprite = 0, rrSprite = 0, ringSprite = 0, triSprite = 0, vignetteSprite = 0,
           ballSprite = 0, boxShadeSprite = 0;
  // The built-in primitives (a capsule and a cylinder are two units tall).
  MeshId meshCube = 0, meshSphere = 0, meshCapsule = 0, meshCyl = 0;
  // The camera's current rotation, which billboards copy.
  Quat camRotation{1, 0, 0, 0};
  // The gloss of the two mesh materials.
  float litSmoothness = 0.16f, glassSmoothness = 0.42f;

  // A sprite lying flat on the board plane at p (its z included), turned rotZ degrees
  // counter-clockwise as seen in the flat view.
  void Draw(SpriteId sp, Vec3 p, float sx, float sy, Color col, int order, float rotZ = 0);
  // A sprite at (p.x, p.y, -elev) facing the camera, turned rotZ degrees about its own normal.
  void DrawBB(SpriteId sp, Vec3 p, float elev, float sx, float sy, Color col, int order, float rotZ = 0);
  void DrawLine(Vec3 a, Vec3 b, Color col, float w, int order);
  void DrawPath(std::span<const Vec3> pts, Color col, float w, int order);
  // A mesh at (p.x, p.y, -elev) with rotation and scale, lit or see-through, in its own colour.
  void M3Q(MeshId m, Vec3 p, float elev, Vec3 scale, Quat rot, Color col, bool glass);
  // The usual way to place a primitive: scaled (sx, h', sy) on its own axes, h' = h/2 for the
  // capsule and cylinder; turned yaw degrees about z, after a -90 degree turn about x when standing.
  void M3(MeshId m, Vec3 p, float elev, float sx, float sy, float h, Color col, float yaw, bool standing,
          bool glass);
  // Ends the frame's board drawing: the next frame's first draw replaces everything drawn so far,
  // so whatever that frame does not ask for is gone.
  void EndFrame();

  Runtime::DrawList& list() { return list_; }
  Runtime::Resources& resources() { return resources_; }

 private:
  void BeginIfNeeded();
  void BuildSprites();

  Runtime::Resources& resources_;
  Runtime::DrawList& list_;
  bool frameEnded_ = true;
};

}  // namespace Tessivar::Game
