// Draws a DrawList with OpenGL ES 3 (or WebGL 2) into the framebuffer that is bound, in this order:
// the shadow map; floors (they receive shadows and write no depth, so they never hide a decal);
// opaque meshes, instanced; the sprites and lines that are floor decals (DrawList::decalMaxOrder);
// see-through meshes far to near; the other sprites and lines. Sprites and lines go in batches over
// one atlas, by sorting order then call order (at equal order the sprites come before the lines),
// depth-tested but writing no depth; then UI quads by canvas order, then call order.
//
// It keeps on the GPU only copies of what Resources holds, uploaded when first used or when their
// version changes, so after a lost context everything is rebuilt from the CPU data. Edges are smoothed
// by the framebuffer's own multisampling: ask the host for one with samples.
#pragma once

#include <memory>

#include "runtime/draw_list.h"
#include "runtime/resources.h"

namespace Tessivar::Runtime {

class Renderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int meshBatches = 0;    // instanced draws of opaque meshes
    int spriteBatches = 0;  // draws of the sprite and line batch
    int uiBatches = 0;
    int gpuTextures = 0;  // GPU copies held once the frame is drawn
    int gpuMeshes = 0;
    int triangles = 0;       // submitted, the shadow pass included
    int objectsCreated = 0;  // buffers, textures, vertex arrays and framebuffers generated
  };

  // The side in pixels of the square atlas page that holds the sprites' pictures.
  static constexpr int ATLAS_PAGE = 2048;

  // Needs a current OpenGL ES 3 context. The game draws on the default page; a smaller one lets a test
  // fill it with a few pictures.
  explicit Renderer(int atlasPage = ATLAS_PAGE);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the bound framebuffer, `width` × `height` pixels.
  void Draw(const DrawList& list, const Resources& resources, int width, int height);

  // GPU copies are keyed by the ids of one Resources. Before drawing with another, drop them all; the
  // atlas page starts empty again, so a scene draws the same whatever was drawn before it.
  void DropResources();

  // The context was lost and a new one is current: forget every GPU object without freeing it (the
  // old context took them along); the next Draw builds them again.
  void ContextLost();

  const Stats& LastStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Tessivar::Runtime
