/*
 * Empties SDL's event queue into the pointer input; events queued behind a quit request are still
 * handled before false is returned.
 */
#include "hosts/desktop/event_pump.h"

#include <SDL_events.h>

namespace Tessivar::Desktop {

bool PumpEvents(PointerInput& input, const WindowSizes& window) {
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) running = false;
    input.Handle(event, window.PointSize(), window.PixelSize());
  }
  return running;
}

}  // namespace Tessivar::Desktop
