/*
 * Feeds made-up SDL mouse, finger and window events to a PointerInput and checks the pointers that
 * Take hands back. Each test queues its events through Handle, takes the result once at the end
 * and compares phase, id and position in order. Positions come out in pixels with y counted up
 * from the bottom edge, while events count down from the top.
 */
#include <gtest/gtest.h>

#include "hosts/desktop/pointer_input.h"
#include "tests/hosts/desktop/sdl_events.h"

namespace Tessivar::Desktop {
namespace {

using Phase = Runtime::Pointer::Phase;
using Testing::Finger;
using Testing::Mouse;

// A high-DPI window: 200 x 400 in event units, 400 x 800 pixels.
const Runtime::Vec2 POINTS{200, 400}, PIXELS{400, 800};

void ExpectPointer(const Runtime::Pointer& pointer, Phase phase, int id, Runtime::Vec2 at) {
  EXPECT_EQ(pointer.phase, phase);
  EXPECT_EQ(pointer.id, id);
  EXPECT_FLOAT_EQ(pointer.position.x, at.x);
  EXPECT_FLOAT_EQ(pointer.position.y, at.y);
}

TEST(PointerInput, MouseDragInDrawablePixelsFromTheBottomLeft) {
  PointerInput input;
  input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5), POINTS, PIXELS);  // hovering is no pointer
  // Doubled and flipped: (10, 0) becomes x = 10 * 2 = 20 and y = 800 - 0 * 2 = 800, the top edge.
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEMOTION, 50, 100), POINTS, PIXELS);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 60, 400), POINTS, PIXELS);
  // The button is up again, so this motion must add nothing; the count of three below covers both
  // hovers.
  input.Handle(Mouse(SDL_MOUSEMOTION, 70, 100), POINTS, PIXELS);
  const std::vector<Runtime::Pointer> pointers = input.Take();
  ASSERT_EQ(pointers.size(), 3u);
  ExpectPointer(pointers[0], Phase::Down, 0, {20, 800});
  ExpectPointer(pointers[1], Phase::Move, 0, {100, 600});
  ExpectPointer(pointers[2], Phase::Up, 0, {120, 0});
  // The first Take emptied the queue.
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
  // Seven events give five pointers, because the two mouse events marked SDL_TOUCH_MOUSEID are
  // dropped.
  ASSERT_EQ(pointers.size(), 5u);
  // Shares scale by the pixel size: 0.25 * 400 = 100, and (1 - 0.25) * 800 = 600.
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
  // Cancels carry the last known position, since the focus event has none; entries 0 and 1 are the
  // two presses.
  ExpectPointer(pointers[2], Phase::Cancel, 0, {20, 780});
  ExpectPointer(pointers[3], Phase::Cancel, 1, {200, 400});
}

}  // namespace
}  // namespace Tessivar::Desktop
