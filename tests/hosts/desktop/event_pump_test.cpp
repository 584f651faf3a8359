// The desktop loop's input on a display of high pixel density: a click that SDL reports in window
// units reaches the game, which runs in drawable pixels, on the button under it.
#include "hosts/desktop/event_pump.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "game/main/game_controller.h"
#include "tests/hosts/desktop/sdl_events.h"
#include "tests/support/screens.h"
#include "tests/support/test_host.h"

namespace Tessivar::Desktop {
namespace {

// A window of the notched phone's size in window units, drawn at `scale` pixels to a unit.
struct DenseWindow final : WindowSizes {
  float scale = 1;
  Runtime::Vec2 PointSize() const override { return {390, 844}; }
  Runtime::Vec2 PixelSize() const override { return PointSize() * scale; }
};

TEST(EventPump, AClickInWindowUnitsPressesTheButtonUnderItAtTwiceAndThriceTheDensity) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (const int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    DenseWindow window;
    window.scale = static_cast<float>(scale);
    Game::GameController app;
    TestSupport::TestEngine engine(app);
    engine.host.screen = TestSupport::NotchedPhone(scale);  // the host's screen is the drawable
    engine.Frames(3);
    const Runtime::UiNode* button = app.State().hud->tTutorial;
    ASSERT_TRUE(button != nullptr && button->ActiveInHierarchy());
    ASSERT_FALSE(app.State().tutorialMode);

    // The button's middle, from drawable pixels up from the bottom to window units down from the top.
    const Runtime::Rect r = button->ScreenRect();
    const Runtime::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
    const int x = static_cast<int>(std::lround(middle.x / window.scale));
    const int y = static_cast<int>(std::lround((window.PixelSize().y - middle.y) / window.scale));
    PointerInput input;
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event = Testing::Mouse(type, x, y);
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
      ASSERT_TRUE(PumpEvents(input, window));
      const std::vector<Runtime::Pointer> pointers = input.Take();
      ASSERT_EQ(pointers.size(), 1u);
      EXPECT_NEAR(pointers[0].position.x, middle.x, window.scale);
      EXPECT_NEAR(pointers[0].position.y, middle.y, window.scale);
      engine.now += 1.0 / 60;
      engine.loop->Frame(engine.now, pointers);
    }
    engine.Frames(2);
    EXPECT_TRUE(app.State().tutorialMode);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(EventPump, AQuitEventEndsTheLoop) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  PointerInput input;
  DenseWindow window;
  EXPECT_TRUE(PumpEvents(input, window));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(PumpEvents(input, window));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace Tessivar::Desktop
