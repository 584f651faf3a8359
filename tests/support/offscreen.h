// The real renderer without a display: an OpenGL ES 3 context on EGL's surfaceless platform,
// drawing into a multisampled framebuffer that is read back as an Image.
#pragma once

#include <memory>
#include <string>

#include "runtime/draw_list.h"
#include "runtime/image.h"
#include "runtime/render/renderer.h"
#include "runtime/resources.h"

namespace Tessivar::TestSupport {

class OffscreenRenderer {
 public:
  // None (with the reason in `error`) when no OpenGL ES 3 context can be made here. `atlasPage` is the
  // renderer's atlas page side (Renderer's constructor).
  static std::unique_ptr<OffscreenRenderer> Create(std::string* error,
                                                   int atlasPage = Runtime::Renderer::ATLAS_PAGE);
  ~OffscreenRenderer();

  // Draws one frame at `width` × `height` with 4× multisampling; rows of the result from the bottom.
  Runtime::Image Render(const Runtime::DrawList& list, const Runtime::Resources& resources, int width,
                        int height);

  // Throws the context away and makes a new one, as a phone does to a game in the background; the
  // renderer is told and must rebuild everything on the next Render.
  bool LoseContext();

  void DropResources() { renderer_->DropResources(); }
  const Runtime::Renderer::Stats& LastStats() const { return renderer_->LastStats(); }

 private:
  OffscreenRenderer() = default;
  bool MakeContext(std::string* error);
  void DestroyContext();

  void* display_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Runtime::Renderer> renderer_;
};

// Writes an image (rows from the bottom) as a PNG, the right way up.
bool WritePng(const Runtime::Image& image, const std::string& path);

// The colour at a pixel, as 0 … 255 values.
glm::ivec4 PixelAt(const Runtime::Image& image, int x, int y);

}  // namespace Tessivar::TestSupport
