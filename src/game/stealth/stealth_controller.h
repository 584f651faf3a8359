// The stealth mode's scene component, as far as the main view knows it: created on a fresh scene
// object, it would take the screen on its own. Its rules and view are not part of this build yet, so
// adding one does nothing, and the title keeps the button that would start it hidden.
#pragma once

#include "runtime/context.h"

namespace Tessivar::Game {

class StealthController {
 public:
  // Set when the main view hands the screen over and cleared by its exit to the title; nothing reads it.
  static inline bool Active = false;

  explicit StealthController(Runtime::Context& context) : context_(context) {}
  // One frame of the mode: nothing yet.
  void Frame() {}

 private:
  [[maybe_unused]] Runtime::Context& context_;
};

}  // namespace Tessivar::Game
