// The program's window: phone-shaped, resizable, fitted to the display and turned when the game
// locks the other orientation, with an OpenGL ES 3 context drawn at the display's full resolution.
#pragma once

#include <memory>
#include <string>

#include "hosts/desktop/event_pump.h"
#include "runtime/host.h"
#include "runtime/math.h"

struct SDL_Window;

namespace Tessivar::Desktop {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's size for an orientation on a display whose usable area (without panels and docks)
// is `usable` window units: phone-shaped, as large as 90 % of that area allows. The window opens
// at this size in portrait and takes it again on every turn.
WindowSize FitWindow(WindowSize usable, Runtime::Orientation orientation);

class Window final : public WindowSizes {
 public:
  // Starts SDL's video and opens the window with its context. None, with the reason in `error`,
  // when there is no display (SDL's offscreen and dummy drivers count as none) or no OpenGL ES 3.
  static std::unique_ptr<Window> Open(const char* title, std::string& error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Gives the window the shape of the orientation, as large as fits the display, when its current
  // shape is the other one.
  void Turn(Runtime::Orientation orientation);
  // The drawable in pixels; the whole of it is safe, since a desktop window has no notch.
  Runtime::ScreenInfo Screen() const;
  Runtime::Vec2 PointSize() const override;
  Runtime::Vec2 PixelSize() const override;
  // False while minimised or hidden: nothing is drawn then.
  bool Visible() const;
  void Present();
  // The OpenGL ES version text of the context, for the start-up log.
  std::string RendererName() const;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace Tessivar::Desktop
