// Probes of a drawn picture for the tests that look at one: what a rectangle of it shows, and
// whether a label is on show and painted inside the screen.
#pragma once

#include <string>

#include "runtime/image.h"
#include "runtime/math.h"
#include "runtime/ui/node.h"

namespace Tessivar::TestSupport {

// How many pixels of `rect` (screen pixels from the bottom-left, clipped to the picture) lie within
// `tolerance` of `color` in each of red, green and blue, as 0 … 255 values.
int PixelsNear(const Runtime::Image& picture, Runtime::Rect rect, Runtime::Color color, int tolerance = 40);

// Empty when the label (or the label of the button) `node` shows a text, has the middle of its
// rectangle on the picture and at least `ink` pixels of that rectangle in its own colour; otherwise
// what is wrong. Whether the text itself fits is the gallery's label check.
std::string LabelNotShown(const Runtime::Image& picture, const Runtime::UiNode& node, int ink = 20);

}  // namespace Tessivar::TestSupport
