// Probes of a drawn picture for the tests that look at one: what a rectangle of it shows, where two
// pictures differ, and whether a label is on show and painted inside the screen.
#pragma once

#include <functional>
#include <string>

#include "runtime/image.h"
#include "runtime/math.h"
#include "runtime/ui/node.h"

namespace Tessivar::TestSupport {

// How many pixels of `rect` (screen pixels from the bottom-left, clipped to the picture) lie within
// `tolerance` of `color` in each of red, green and blue, as 0 … 255 values.
int PixelsNear(const Runtime::Image& picture, Runtime::Rect rect, Runtime::Color color, int tolerance = 40);

// How many pixels of `rect` differ between two pictures of one size by more than `tolerance` in
// red, green or blue.
int PixelsChanged(const Runtime::Image& a, const Runtime::Image& b, Runtime::Rect rect, int tolerance = 40);

// Empty when the label (or the label of the button) `node` shows a text, has the middle of its
// rectangle on the screen and is seen there: `paint` draws the interface as it stands once, and once
// more with the label's text made see-through, and at least `ink` pixels of its rectangle differ
// clearly between the two. Counting pixels of the label's colour would also count a border, an icon
// or another text of that colour under it. Otherwise what is wrong. Whether the text itself fits is
// the gallery's label check.
std::string LabelNotShown(Runtime::UiNode& node, const std::function<Runtime::Image()>& paint, int ink = 20);

}  // namespace Tessivar::TestSupport
