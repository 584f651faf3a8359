#include <gtest/gtest.h>

#include <SDL_touch.h>

#include "hosts/desktop/pointer_input.h"

namespace Tessivar::Desktop {
namespace {

using Phase = Runtime::Pointer::Phase;

// A high-DPI window: 200 x 400 in event units, 400 x 800 pixels.
const Runtime::Vec2 POINTS{200, 400}, PIXELS{400, 800};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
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

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

void ExpectPointer(const Runtime::Pointer& pointer, Phase phase, int id, Runtime::Vec2 at) {
  EXPECT_EQ(pointer.phase, phase);
  EXPECT_EQ(pointer.id, id);
  EXPECT_FLOAT_EQ(pointer.position.x, at.x);
  EXPECT_FLOAT_EQ(pointer.position.y, at.y);
}

TEST(PointerInput, MouseDragInDrawablePixelsFromTheBottomLeft) {
  PointerInput input;
  input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5), POINTS, PIXELS);  // hovering is no pointer
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEMOTION, 50, 100), POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 60, 400), POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEMOTION, 70, 100), POINTS, PIXELS);
  const std::vector<Runtime::Pointer> pointers = input.Take();
  ASSERT_EQ(pointers.size(), 3u);
  ExpectPointer(pointers[0], Phase::Down, 0, {20, 800});
  ExpectPointer(pointers[1], Phase::Move, 0, {100, 600});
  ExpectPointer(pointers[2], Phase::Up, 0, {120, 0});
  EXPECT_TRUE(input.Take().empty());
}

TEST(PointerInput, TouchesAreCountedOnceAndFingersKeepTheirIds) {
  PointerInput input;
  input.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_TOUCH_MOUSEID), POINTS, PIXELS);  // SDL's echo
  input.Handle(Finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f), POINTS, PIXELS);
  input.Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 1.0f), POINTS, PIXELS);
  input.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 1.0f), POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 100, SDL_TOUCH_MOUSEID), POINTS, PIXELS);
  input.Handle(Finger(SDL_FINGERDOWN, 12, 0, 0), POINTS, PIXELS);  // takes the freed id
  const std::vector<Runtime::Pointer> pointers = input.Take();
  ASSERT_EQ(pointers.size(), 5u);
  ExpectPointer(pointers[0], Phase::Down, 1, {100, 600});
  ExpectPointer(pointers[1], Phase::Down, 2, {200, 400});
  ExpectPointer(pointers[2], Phase::Move, 1, {200, 0});
  ExpectPointer(pointers[3], Phase::Up, 1, {200, 0});
  ExpectPointer(pointers[4], Phase::Down, 1, {0, 800});
}

TEST(PointerInput, LosingFocusCancelsWhatIsHeld) {
  PointerInput input;
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), POINTS, PIXELS);
  input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), POINTS, PIXELS);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.Handle(focus, POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), POINTS, PIXELS);  // already ended
  input.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), POINTS, PIXELS);
  const std::vector<Runtime::Pointer> pointers = input.Take();
  ASSERT_EQ(pointers.size(), 4u);
  ExpectPointer(pointers[2], Phase::Cancel, 0, {20, 780});
  ExpectPointer(pointers[3], Phase::Cancel, 1, {200, 400});
}

}  // namespace
}  // namespace Tessivar::Desktop
