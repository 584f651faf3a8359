// Pictures of the flat stealth screen, drawn by the real renderer offscreen with the platform's
// fonts, on a desktop-sized screen and a notched phone held sideways. Written under
// pictures/stealth/ for looking at.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/stealth/stealth_hud.h"
#include "tests/game/stealth/stealth_harness.h"
#include "tests/game/stealth/stealth_rooms.h"
#include "tests/runtime/ui/support/picture.h"
#include "tests/support/offscreen.h"

namespace Tessivar::Game::Testing {
namespace {

// Every thief type and every board element at once.
void StageShowcase(Core::StealthState& s) {
  const int entryRow = s.Entry->r;
  Stage(s, {.agC = 1, .agR = entryRow, .agDir = 0, .thieves = ShowcaseThieves(), .op = Core::OpKind::Timed});
  s.TurnLimit = 14;
  s.Hides = {{2, 3}, {1, entryRow}};
  PlaceShowcaseElements(s);
  s.Turns = 5;
  s.Score = 300;
}

class StealthPictures : public ::testing::TestWithParam<int> {
 protected:
  struct Screen {
    const char* name;
    int width, height;
    float notch;
  };
  static constexpr Screen SCREENS[] = {{"1280x720", 1280, 720, 0}, {"844x390", 844, 390, 47}};

  void Shoot(StealthHarness& h, const std::string& what) {
    std::filesystem::create_directories("pictures/stealth");
    h.engine.Frames(2);
    const std::string path = "pictures/stealth/" + what + "_" + SCREENS[GetParam()].name + ".png";
    if (!h.engine.RenderPng(path)) GTEST_SKIP() << "no OpenGL ES 3 here";
    std::fprintf(stderr, "picture: %s\n", std::filesystem::absolute(path).c_str());
  }
  std::unique_ptr<StealthHarness> Make(std::optional<std::string> saved = std::nullopt) {
    const Screen& sc = SCREENS[GetParam()];
    auto h = std::make_unique<StealthHarness>(sc.width, sc.height, std::move(saved), &fonts, sc.notch);
    h->ui->SetLanguage("ko");
    h->engine.Frame();
    return h;
  }

  Runtime::Testing::FontGlyphs fonts;
};

TEST_P(StealthPictures, EveryThiefAndBoardElement) {
  if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
  auto h = Make(R"({"st_b": 0, "st_room": 6, "st_perks": "cuff:2,silencer:1"})");
  StageShowcase(h->S());
  h->C().Consume(Core::SEv("smoke"));
  h->C().Redraw();
  Shoot(*h, "room_all");
}

TEST_P(StealthPictures, AGeneratedRoomWithTheLaserInHand) {
  if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
  auto h = Make(R"({"st_b": 4, "st_room": 3})");
  h->Tap(*h->W().wpnBtn[3]);
  h->Tap(*h->W().waitRT);
  Shoot(*h, "room_generated");
}

TEST_P(StealthPictures, TheClearPanel) {
  if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
  auto h = Make();
  StageWinnable(h->S());
  h->Tap(*h->W().arrestRT);
  h->Tap(*h->W().dirBtn[0]);
  h->Tap(*h->W().dirBtn[0]);
  ASSERT_TRUE(h->W().overP->active);
  Shoot(*h, "panel_clear");
  h->Tap(*h->W().overBtn);
  ASSERT_TRUE(h->W().perksP->active);
  Shoot(*h, "panel_perks");
}

TEST_P(StealthPictures, TheFailurePanel) {
  if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
  auto h = Make();
  StageLastTurn(h->S());
  h->Tap(*h->W().waitRT);
  ASSERT_TRUE(h->W().overP->active);
  Shoot(*h, "panel_fail");
}

INSTANTIATE_TEST_SUITE_P(Screens, StealthPictures, ::testing::Values(0, 1));

}  // namespace
}  // namespace Tessivar::Game::Testing
