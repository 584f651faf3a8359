/*
 * Gives tests the real renderer's picture as bytes in memory. Create makes an EGL context current
 * and only then builds the renderer; the destructor undoes the two in reverse. Render draws into a
 * multisampled framebuffer, resolves it into a plain one and reads that back, while LoseContext
 * swaps the context under a renderer that stays alive.
 */
#include "tests/support/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "runtime/render/gl.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Tessivar::TestSupport {

using namespace Tessivar::Runtime;

// Stores the display and context only after every step has worked, so a failure in a fresh object
// leaves both null and the destructor has nothing to undo. `error` is written unchecked and must
// not be null.
bool OffscreenRenderer::MakeContext(std::string* error) {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    *error = "EGL has no platform displays";
    return false;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  // On the second pass, from LoseContext, the display is still initialized; EGL allows
  // initializing it again.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    *error = "no surfaceless EGL display";
    return false;
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  // A config must support windows unless told otherwise, and this platform has none, hence the
  // explicit pbuffer bit.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count has to be checked too.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
    *error = "no EGL configuration for OpenGL ES 3";
    return false;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  // With no surface there is no default framebuffer to draw into; Render has to bind its own.
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    *error = "could not make an OpenGL ES 3 context current";
    return false;
  }
  display_ = display;
  context_ = context;
  return true;
}

// Unbinds first, because a context that is still current is only marked for deletion. `display_`
// stays set, for LoseContext to go on with or for the destructor to terminate.
void OffscreenRenderer::DestroyContext() {
  if (!display_) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  context_ = nullptr;
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string* error, int atlasPage) {
  std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
  std::string why;
  if (!offscreen->MakeContext(&why)) {
    if (error) *error = why;
    return nullptr;
  }
  offscreen->renderer_ = std::make_unique<Renderer>(atlasPage);
  return offscreen;
}

OffscreenRenderer::~OffscreenRenderer() {
  // The renderer goes while its context is still current, so GL objects can still be deleted.
  renderer_.reset();
  DestroyContext();
  if (display_) eglTerminate(display_);
}

// After false no context is current, so Render must not be called; the reason is dropped.
bool OffscreenRenderer::LoseContext() {
  DestroyContext();
  renderer_->ContextLost();
  std::string error;
  return MakeContext(&error);
}

Image OffscreenRenderer::Render(const DrawList& list, const Resources& resources, int width, int height) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A limit of 8 gives 4 samples, a limit of 2 gives 2.
  const GLsizei samples = std::min<GLint>(4, maxSamples);

  GLuint color = 0, depth = 0, multisampled = 0, resolved = 0, resolvedColor = 0;
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &multisampled);
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

  renderer_->Draw(list, resources, width, height);

  glGenRenderbuffers(1, &resolvedColor);
  glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &resolved);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled);
  // glReadPixels cannot read a multisampled framebuffer, so the samples are resolved first. OpenGL
  // ES 3 demands equal rectangles and matching colour formats for that, so both buffers are RGBA8
  // at one size.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

  Image image(width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &multisampled);
  glDeleteFramebuffers(1, &resolved);
  const GLuint buffers[] = {color, depth, resolvedColor};
  glDeleteRenderbuffers(3, buffers);
  return image;
}

bool WritePng(const Image& image, const std::string& path) {
  // PNG rows run from the top and the image's from the bottom. The flag is global to stb and stays
  // set afterwards.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

glm::ivec4 PixelAt(const Image& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace Tessivar::TestSupport
