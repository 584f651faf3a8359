#include "tests/support/picture_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace Tessivar::TestSupport {

int PixelsNear(const Runtime::Image& picture, Runtime::Rect rect, Runtime::Color color, int tolerance) {
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int x1 = std::min(picture.width, static_cast<int>(std::ceil(rect.x + rect.width)));
  const int y1 = std::min(picture.height, static_cast<int>(std::ceil(rect.y + rect.height)));
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = picture.At(x, y);
      bool near = true;
      for (int k = 0; k < 3; ++k)
        near = near && std::abs(p[k] - color[k] * 255) <= static_cast<float>(tolerance);
      count += near ? 1 : 0;
    }
  }
  return count;
}

std::string LabelNotShown(const Runtime::Image& picture, const Runtime::UiNode& node, int ink) {
  const Runtime::UiNode* label = node.Label() != nullptr ? &node : node.Child("label");
  if (label == nullptr || label->Label() == nullptr) return fmt::format("{} has no label", node.Name());
  const std::string& text = label->Label()->text;
  if (!label->ActiveInHierarchy()) return fmt::format("\"{}\" is not on show", text);
  if (text.empty()) return fmt::format("{} shows no text", node.Name());
  const Runtime::Rect r = label->ScreenRect();
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  if (cx < 0 || cy < 0 || cx > static_cast<float>(picture.width) || cy > static_cast<float>(picture.height)) {
    return fmt::format("\"{}\" is off the screen: {} x {} at {}, {}", text, r.width, r.height, r.x, r.y);
  }
  const int found = PixelsNear(picture, r, label->Label()->color);
  if (found < ink) return fmt::format("\"{}\" is not painted: {} pixels in its colour", text, found);
  return {};
}

}  // namespace Tessivar::TestSupport
