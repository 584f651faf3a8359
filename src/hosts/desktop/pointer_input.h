// Mouse and touch events turned into the runtime's pointers, in drawable pixels from the
// bottom-left. The mouse is pointer 0 while a button is held; each finger gets its own id from 1
// for as long as it touches. Mouse events that SDL makes up from touches are dropped, so a tap is
// never counted twice.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <vector>

#include "runtime/app.h"

namespace Tessivar::Desktop {

class PointerInput {
 public:
  // `points` is the window size in event units, `pixels` the drawable size.
  void Handle(const SDL_Event& event, Runtime::Vec2 points, Runtime::Vec2 pixels);
  // Ends every held pointer with a cancel, as when the window loses focus or is minimised.
  void CancelAll();
  // The pointers since the last Take, in order.
  std::vector<Runtime::Pointer> Take();

 private:
  void HandleMouse(const SDL_Event& event, Runtime::Vec2 points, Runtime::Vec2 pixels);
  void HandleFinger(std::uint32_t type, const SDL_TouchFingerEvent& finger, Runtime::Vec2 pixels);
  void Emit(Runtime::Pointer::Phase phase, int id, Runtime::Vec2 position);

  std::vector<Runtime::Pointer> pending_;
  bool mouseDown_ = false;
  Runtime::Vec2 mouseAt_{0};
  std::map<SDL_FingerID, std::pair<int, Runtime::Vec2>> fingers_;  // SDL's id -> ours, last position
};

}  // namespace Tessivar::Desktop
