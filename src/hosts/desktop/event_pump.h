// The desktop loop's input: the events SDL has queued, handed to the pointer input measured against
// the window's two sizes. SDL reports the mouse in window units, the game draws and takes pointers in
// the drawable's pixels, and on a display of high pixel density there are two or three pixels to a
// window unit.
#pragma once

#include "hosts/desktop/pointer_input.h"
#include "runtime/math.h"

namespace Tessivar::Desktop {

// What the loop reads of its window; the window answers it, and a test stands in for it.
class WindowSizes {
 public:
  virtual ~WindowSizes() = default;
  // Window size in the units of mouse and window events.
  virtual Runtime::Vec2 PointSize() const = 0;
  // The drawable in pixels.
  virtual Runtime::Vec2 PixelSize() const = 0;
};

// Reads every queued event into `input`; false when one of them asks the program to quit.
bool PumpEvents(PointerInput& input, const WindowSizes& window);

}  // namespace Tessivar::Desktop
