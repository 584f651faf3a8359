// The browser test touches the page at points it reads from tests/web/phone_touches.json. This test
// plays the same way on the test host, on the same phone screen in device pixels, and holds those
// points to the game's layout: each one must be where its widget or board cell is, and touching
// them must play through (a tutorial puzzle solved, a campaign room with a mirror and a shot, a
// language change). When the layout moves, it prints the points as they are now.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/duel/duel_state.h"
#include "core/text/loc.h"
#include "core/tutorial/tutorial_state.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "runtime/camera_math.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game {
namespace {

using TestSupport::TestEngine;

// The browser's phone: 390 × 844 page points at three device pixels each, 47 points of notch on
// top and 34 below.
constexpr int RATIO = 3;
constexpr int WIDTH = 390 * RATIO, HEIGHT = 844 * RATIO;
constexpr float TOP = 47 * RATIO, BOTTOM = 34 * RATIO;

using Point = std::pair<float, float>;  // page points, from the top-left

Point ToPage(Runtime::Vec2 screen) {
  return {screen.x / RATIO, (static_cast<float>(HEIGHT) - screen.y) / RATIO};
}
Runtime::Vec2 ToScreen(Point page) {
  return {page.first * RATIO, static_cast<float>(HEIGHT) - page.second * RATIO};
}

struct Phone {
  GameController app{[] { return std::make_unique<Core::SeededRng>(7); }};
  TestEngine engine{app, TestEngine::Options{.savedSettings = std::string(R"({"lang": "en"})")}};
  std::map<std::string, Point> now;  // where the targets are, as this run finds them
  nlohmann::json wanted;

  Phone() {
    engine.host.screen = {.width = WIDTH,
                          .height = HEIGHT,
                          .dpi = 160 * RATIO,
                          .safeArea = {0, BOTTOM, static_cast<float>(WIDTH), HEIGHT - TOP - BOTTOM}};
    engine.Frames(3);
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "../../web/phone_touches.json");
    std::stringstream text;
    text << file.rdbuf();
    wanted = nlohmann::json::parse(text.str(), nullptr, false);
  }
  Hud& H() { return *app.State().hud; }
  const ControllerFields& F() const { return app.State(); }
  const Core::DuelState& S() const { return *app.Duel(); }

  // Notes where a target is now and touches the point the file gives for it.
  void Touch(const std::string& name, Runtime::Vec2 at) {
    now[name] = ToPage(at);
    // Without a point of its own the run goes on at the layout's, so that the whole table is printed.
    const Point p =
        wanted.contains(name) ? Point{wanted[name][0].get<float>(), wanted[name][1].get<float>()} : now[name];
    engine.Tap(ToScreen(p));
    engine.Frames(2);
  }
  void Touch(const std::string& name, const Runtime::UiNode* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << name << " is hidden";
    const Runtime::Rect r = node->ScreenRect();
    Touch(name, Runtime::Vec2{r.x + r.width / 2, r.y + r.height / 2});
  }
  // The screen point over the middle of a cell of a board of n × n cells.
  Runtime::Vec2 Cell(int c, int r, int n) const {
    const float half = static_cast<float>(n) / 2;
    const Runtime::Vec3 board{static_cast<float>(c) + 0.5f - half, half - 0.5f - static_cast<float>(r),
                              GameController::Use3D() ? -GameController::TOUCH_ELEV3 : 0};
    const Runtime::Vec3 sp = Runtime::WorldToScreen(
        engine.draw.camera, {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)}, board);
    return {sp.x, sp.y};
  }
  void Seconds(double s) { engine.Frames(static_cast<int>(std::ceil(s * 60))); }
};

TEST(PhoneTouches, TheBrowserTestsPointsAreWhereTheGameHasItsButtonsAndCells) {
  Phone p;
  ASSERT_TRUE(p.wanted.is_object()) << "tests/web/phone_touches.json cannot be read";
  ASSERT_TRUE(p.F().titleMode);

  p.Touch("tutorial", p.H().tTutorial);
  ASSERT_TRUE(p.F().tutorialMode);
  ASSERT_EQ(p.app.Tutorial()->Cur().n, 6);
  for (int r : {1, 3}) {
    const std::string name = fmt::format("tutorial cell 1,{}", r);
    p.Touch(name, p.Cell(1, r, 6));
    p.Touch(name, p.Cell(1, r, 6));
  }
  p.Touch("tutorial fire", p.H().uFire);
  p.Seconds(1.5);
  EXPECT_TRUE(p.app.Tutorial()->solved) << "the first puzzle is not solved by these touches";
  p.Touch("tutorial fire", p.H().uFire);  // now the next puzzle
  EXPECT_EQ(p.app.Tutorial()->LevelIdx(), 1);
  p.Touch("tutorial exit", p.H().uExit);
  ASSERT_FALSE(p.F().tutorialMode);
  p.Seconds(0.5);
  // A fresh campaign opens with its first stage's briefing.
  ASSERT_TRUE(p.F().storyText);
  p.Touch("briefing", p.H().dStoryBtn);
  EXPECT_FALSE(p.F().storyText);

  // Every cell of the duel board: the browser's room is its own, so it looks for a free one.
  bool placed = false;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const std::string name = fmt::format("cell {},{}", c, r);
      p.now[name] = ToPage(p.Cell(c, r, 8));
      if (placed || r < 2 || r > 5 || c < 2 || c > 5) continue;
      if (p.S().MirrorBlockAt(c, r) != Core::DuelState::MirrorBlock::Ok) continue;
      p.Touch(name, p.Cell(c, r, 8));
      placed = p.app.Duel()->pm.Has(Core::Cell{c, r});
      EXPECT_TRUE(placed) << "no mirror on " << name;
    }
  }
  EXPECT_TRUE(placed);
  const Runtime::Rect status = p.H().dStatus->ScreenRect();
  p.now["status from"] = ToPage({status.x, status.y + status.height});
  p.now["status to"] = ToPage({status.x + status.width, status.y});
  p.Touch("fire", p.H().dFire);
  p.Seconds(2);
  p.Touch("exit", p.H().dExitBtn);
  p.engine.Frames(3);
  ASSERT_TRUE(p.F().titleMode);
  p.Touch("language", p.H().tLang);
  p.engine.Frames(3);
  EXPECT_NE(Core::Loc::Lang(), "en");

  std::string table = "{\n";
  for (const auto& [name, at] : p.now) {
    const bool cell = name.starts_with("cell ") || name.starts_with("status ");
    if (!cell) {
      EXPECT_TRUE(p.wanted.contains(name)) << name;
    }
    if (p.wanted.contains(name)) {
      EXPECT_NEAR(p.wanted[name][0].get<float>(), at.first, 1.5f) << name;
      EXPECT_NEAR(p.wanted[name][1].get<float>(), at.second, 1.5f) << name;
    } else {
      ADD_FAILURE() << "no point for " << name;
    }
    table +=
        fmt::format("{}  \"{}\": [{:.0f}, {:.0f}]", table.size() > 2 ? ",\n" : "", name, at.first, at.second);
  }
  Core::Loc::Set("en");
  if (::testing::Test::HasFailure())
    std::cout << "The points as the layout has them now:\n" << table << "\n}\n";
}

}  // namespace
}  // namespace Tessivar::Game
