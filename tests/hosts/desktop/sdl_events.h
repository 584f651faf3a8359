// SDL events as the desktop window reports them, made up for the input tests: the mouse in window
// units, fingers in shares of the window.
#pragma once

#include <SDL_events.h>
#include <SDL_touch.h>

namespace Tessivar::Desktop::Testing {

// A motion, or a press or release of the left button, at (x, y) from the window's top-left corner.
inline SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

}  // namespace Tessivar::Desktop::Testing
