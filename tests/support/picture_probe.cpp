/*
 * Compares pictures pixel by pixel inside a rectangle, looking at red, green and blue but not
 * alpha. LabelNotShown builds on PixelsChanged: it paints the interface with and without the
 * label's text and counts what differs.
 */
#include "tests/support/picture_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace Tessivar::TestSupport {

int PixelsNear(const Runtime::Image& picture, Runtime::Rect rect, Runtime::Color color, int tolerance) {
  // Rounds outwards, so partly covered pixels count: x 10.4 with width 5.2 covers columns 10 to
  // 15. A rectangle wholly outside the picture leaves an empty range and gives 0.
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int x1 = std::min(picture.width, static_cast<int>(std::ceil(rect.x + rect.width)));
  const int y1 = std::min(picture.height, static_cast<int>(std::ceil(rect.y + rect.height)));
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = picture.At(x, y);
      bool near = true;
      // The colour's parts run from 0 to 1: 0.5 becomes 127.5, and a tolerance of 40 accepts bytes
      // 88 to 167.
      for (int k = 0; k < 3; ++k)
        near = near && std::abs(p[k] - color[k] * 255) <= static_cast<float>(tolerance);
      count += near ? 1 : 0;
    }
  }
  return count;
}

int PixelsChanged(const Runtime::Image& a, const Runtime::Image& b, Runtime::Rect rect, int tolerance) {
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int x1 = std::min({a.width, b.width, static_cast<int>(std::ceil(rect.x + rect.width))});
  const int y1 = std::min({a.height, b.height, static_cast<int>(std::ceil(rect.y + rect.height))});
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t *p = a.At(x, y), *q = b.At(x, y);
      int most = 0;
      // The largest single difference decides, not the sum: at tolerance 40, differences of 40,
      // 40, 40 do not count, but 0, 41, 0 do.
      for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(p[k] - q[k]));
      count += most > tolerance ? 1 : 0;
    }
  }
  return count;
}

// The checks that need no picture come first, so `paint` runs only for an active label with text.
// Its picture must match the screen pixel for pixel, since ScreenRect is used on it directly.
std::string LabelNotShown(Runtime::UiNode& node, const std::function<Runtime::Image()>& paint, int ink) {
  Runtime::UiNode* label = node.Label() != nullptr ? &node : node.Child("label");
  if (label == nullptr || label->Label() == nullptr) return fmt::format("{} has no label", node.Name());
  const std::string text = label->Label()->text;
  if (!label->ActiveInHierarchy()) return fmt::format("\"{}\" is not on show", text);
  if (text.empty()) return fmt::format("{} shows no text", node.Name());
  const Runtime::Image shown = paint();
  const Runtime::Rect r = label->ScreenRect();
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  if (cx < 0 || cy < 0 || cx > static_cast<float>(shown.width) || cy > static_cast<float>(shown.height)) {
    return fmt::format("\"{}\" is off the screen: {} x {} at {}, {}", text, r.width, r.height, r.x, r.y);
  }
  // A reference into the live label, so the next `paint` sees the change; the old alpha is put
  // back before the result is judged. A label already at alpha 0 gives two equal pictures and is
  // reported.
  Runtime::Color& color = label->Label()->color;
  const float alpha = color.w;
  color.w = 0;
  const Runtime::Image hidden = paint();
  color.w = alpha;
  const int found = PixelsChanged(shown, hidden, r);
  if (found < ink)
    return fmt::format("\"{}\" is not painted: {} pixels of it change without it", text, found);
  return {};
}

}  // namespace Tessivar::TestSupport
