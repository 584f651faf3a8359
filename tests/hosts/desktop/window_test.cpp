#include "hosts/desktop/window.h"

#include <gtest/gtest.h>

namespace Tessivar::Desktop {
namespace {

using Runtime::Orientation;

// The window is 9 : 19.5 (turned, 19.5 : 9) and as large as 90 % of the display's usable area
// allows, bound by whichever side runs out first.
TEST(Window, FitsAPhoneShapeIntoNinetyPercentOfTheDisplay) {
  struct Case {
    WindowSize usable;
    Orientation orientation;
    WindowSize window;
  };
  const Case cases[] = {
      {{1080, 1920}, Orientation::Portrait, {798, 1728}},       // an upright full-HD display: by height
      {{1920, 1050}, Orientation::Portrait, {436, 945}},        // a wide one, less its panel: by height
      {{1920, 1050}, Orientation::LandscapeLeft, {1728, 798}},  // turned: by width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitWindow(c.usable, c.orientation), c.window)
        << c.usable.width << " x " << c.usable.height << " gives " << FitWindow(c.usable, c.orientation).width
        << " x " << FitWindow(c.usable, c.orientation).height;
  }
}

}  // namespace
}  // namespace Tessivar::Desktop
