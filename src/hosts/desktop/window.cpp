/*
 * Opens an SDL window with an OpenGL ES 3 context, and later resizes, measures and presents it.
 * Open checks for a usable display first, then creates window and context together, and accepts
 * them only once the driver's version text is confirmed. FitWindow does the size arithmetic for
 * both opening and turning. Sizes come in window units and in drawable pixels, which differ on
 * high-DPI displays.
 */
#include "hosts/desktop/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Tessivar::Desktop {
namespace {

// A phone held upright: width over height.
constexpr float PHONE_ASPECT = 9.0f / 19.5f;
// Of the usable display, the share the window may take.
constexpr float DISPLAY_SHARE = 0.9f;

// Without a window, or when SDL cannot tell which display it is on, display 0 is used. The
// 1280x800 rectangle stands if the bounds query fails.
WindowSize FitToDisplay(SDL_Window* window, Runtime::Orientation orientation) {
  SDL_Rect usable{0, 0, 1280, 800};
  const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  SDL_GetDisplayUsableBounds(display, &usable);
  return FitWindow({usable.w, usable.h}, orientation);
}

// The digit after the prefix is the major version: "OpenGL ES 3.2" passes, "OpenGL ES 2.0" does
// not. Index 10 is read only after the ten-character prefix has matched, so it stays within the
// string.
bool IsOpenGlEs3(const char* version) {
  return version != nullptr && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3' &&
         version[10] <= '9';
}

}  // namespace

// Starts from the full height and gives way to the width if that overflows. For 1280x800 the
// limits are 1152x720: portrait gives 332x720, while landscape would be 1560 wide, so it is cut to
// 1152x532.
WindowSize FitWindow(WindowSize usable, Runtime::Orientation orientation) {
  const float maxWidth = static_cast<float>(usable.width) * DISPLAY_SHARE;
  const float maxHeight = static_cast<float>(usable.height) * DISPLAY_SHARE;
  const float aspect = orientation == Runtime::Orientation::Portrait ? PHONE_ASPECT : 1.0f / PHONE_ASPECT;
  float height = maxHeight;
  float width = height * aspect;
  if (width > maxWidth) {
    width = maxWidth;
    height = width / aspect;
  }
  return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

std::unique_ptr<Window> Window::Open(const char* title, std::string& error) {
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // Touches arrive as touches and mouse clicks as clicks, never one dressed as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // An explicit SDL_VIDEODRIVER gets past this check; the driver actually chosen is examined after
  // SDL starts.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    error = "no display found; set DISPLAY or WAYLAND_DISPLAY";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Without a display SDL falls back on drivers that draw nowhere; a player would see nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
      std::strcmp(driver, "evdev") == 0) {
    error = std::string("no display found (only the '") + (driver ? driver : "none") +
            "' video driver is available); set DISPLAY or WAYLAND_DISPLAY";
    // No Window exists yet whose destructor would do this, so the video start is undone by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }

  // SDL reads these attributes when it creates the window and context, so they have to be set
  // beforehand.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // From here on the destructor cleans up: each failing return releases whatever was created and
  // shuts SDL's video down.
  std::unique_ptr<Window> result(new Window());
  const WindowSize size = FitToDisplay(nullptr, Runtime::Orientation::Portrait);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Four samples where the display has them, none where it has not.
  for (int samples : {4, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    result->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                       size.height, flags);
    if (result->window_ == nullptr) continue;
    result->context_ = SDL_GL_CreateContext(result->window_);
    if (result->context_ != nullptr) break;
    // The sample count is fixed when the window is created, so the next try needs a new one.
    // Clearing the pointer keeps the destructor from destroying this one twice.
    SDL_DestroyWindow(result->window_);
    result->window_ = nullptr;
  }
  if (result->context_ == nullptr) {
    error = std::string("OpenGL ES 3 is not available (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Creating the context also made it current, which glGetString depends on. A driver may hand out
  // another version than the one requested, hence the check.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!IsOpenGlEs3(version)) {
    error = std::string("OpenGL ES 3 is not available (the driver offers '") +
            (version ? version : "nothing") + "')";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(result->window_, 180, 180);
  SDL_GL_SetSwapInterval(1);
  return result;
}

Window::~Window() {
  // The context goes before the window it draws to, and SDL's video last.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Turn(Runtime::Orientation orientation) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A square window counts as portrait.
  const bool portrait = height >= width;
  if (portrait == (orientation == Runtime::Orientation::Portrait)) return;
  // A maximised window is restored first so that the new size can take effect.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window_);
  const WindowSize size = FitToDisplay(window_, orientation);
  SDL_SetWindowSize(window_, size.width, size.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Runtime::Vec2 Window::PointSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Runtime::Vec2 Window::PixelSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Runtime::ScreenInfo Window::Screen() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  Runtime::ScreenInfo screen;
  screen.width = width;
  screen.height = height;
  float dpi = 0;
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  // A failed query or a value outside 20 to 2000 becomes 96; the negated test catches NaN as well.
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 20 && dpi < 2000)) dpi = 96;
  // Display DPI is per window unit; a high-DPI drawable packs more pixels into the same inch.
  const Runtime::Vec2 points = PointSize();
  // At 96 DPI, a drawable 1600 pixels wide in a window of 800 units gives 192.
  if (points.x > 0) dpi *= static_cast<float>(width) / points.x;
  screen.dpi = dpi;
  screen.safeArea = {
      .x = 0, .y = 0, .width = static_cast<float>(width), .height = static_cast<float>(height)};
  return screen;
}

bool Window::Visible() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

std::string Window::RendererName() const {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace Tessivar::Desktop
