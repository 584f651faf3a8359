/*
 * Sorts SDL events into mouse, finger and window cases and queues a pointer for each change until
 * Take collects the batch. The held button and the finger table decide what gets through: a move
 * or release with no recorded press is dropped. They also keep the last position, which a cancel
 * needs because it has no event of its own to read one from.
 */
#include "hosts/desktop/pointer_input.h"

#include <SDL_touch.h>

#include <algorithm>

namespace Tessivar::Desktop {
namespace {

using Phase = Runtime::Pointer::Phase;

constexpr int MOUSE_ID = 0;

}  // namespace

void PointerInput::Emit(Phase phase, int id, Runtime::Vec2 position) {
  pending_.push_back({.phase = phase, .id = id, .position = position});
}

void PointerInput::Handle(const SDL_Event& event, Runtime::Vec2 points, Runtime::Vec2 pixels) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(event, points, pixels);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.type, event.tfinger, pixels);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        CancelAll();
      }
      break;
    default:
      break;
  }
}

void PointerInput::HandleMouse(const SDL_Event& event, Runtime::Vec2 points, Runtime::Vec2 pixels) {
  // Scales window units to drawable pixels, and fromMouse flips y because SDL counts down from the
  // top. With an 800x600 window and a 1600x1200 drawable, a click at (100, 50) becomes (200,
  // 1100). A window size of zero falls back on scale 1, which avoids dividing by zero.
  const Runtime::Vec2 scale = points.x > 0 && points.y > 0 ? pixels / points : Runtime::Vec2(1);
  auto fromMouse = [&](int x, int y) {
    return Runtime::Vec2(static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y);
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_)
        break;
      mouseDown_ = true;
      mouseAt_ = fromMouse(event.button.x, event.button.y);
      Emit(Phase::Down, MOUSE_ID, mouseAt_);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      mouseAt_ = fromMouse(event.motion.x, event.motion.y);
      Emit(Phase::Move, MOUSE_ID, mouseAt_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      mouseAt_ = fromMouse(event.button.x, event.button.y);
      Emit(Phase::Up, MOUSE_ID, mouseAt_);
      break;
    default:
      break;
  }
}

void PointerInput::HandleFinger(std::uint32_t type, const SDL_TouchFingerEvent& finger,
                                Runtime::Vec2 pixels) {
  // SDL gives finger positions as fractions of the window, so the drawable size alone converts
  // them: (0.25, 0.25) on 1000x2000 becomes (250, 1500).
  const Runtime::Vec2 at(finger.x * pixels.x, (1 - finger.y) * pixels.y);
  switch (type) {
    case SDL_FINGERDOWN: {
      if (fingers_.contains(finger.fingerId)) break;
      // With ids 1 and 3 touching, a new finger gets 2. Counting from 1 keeps clear of MOUSE_ID.
      int id = 1;  // the smallest free one
      while (
          std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second.first == id; }))
        ++id;
      fingers_[finger.fingerId] = {id, at};
      Emit(Phase::Down, id, at);
      break;
    }
    case SDL_FINGERMOTION: {
      const auto found = fingers_.find(finger.fingerId);
      if (found == fingers_.end()) break;
      found->second.second = at;
      Emit(Phase::Move, found->second.first, found->second.second);
      break;
    }
    case SDL_FINGERUP: {
      const auto found = fingers_.find(finger.fingerId);
      if (found == fingers_.end()) break;
      Emit(Phase::Up, found->second.first, at);
      fingers_.erase(found);
      break;
    }
    default:
      break;
  }
}

void PointerInput::CancelAll() {
  // Forgetting the button and fingers here means their later release finds nothing held, so no Up
  // follows the Cancel.
  if (mouseDown_) Emit(Phase::Cancel, MOUSE_ID, mouseAt_);
  mouseDown_ = false;
  for (const auto& [finger, ours] : fingers_) Emit(Phase::Cancel, ours.first, ours.second);
  fingers_.clear();
}

std::vector<Runtime::Pointer> PointerInput::Take() {
  std::vector<Runtime::Pointer> taken;
  taken.swap(pending_);
  return taken;
}

}  // namespace Tessivar::Desktop
