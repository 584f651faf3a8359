// Pictures of the flat stealth screen, drawn by the real renderer offscreen with the platform's
// fonts, on a desktop-sized screen and a notched phone held sideways. Written under
// pictures/stealth/ for looking at.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/stealth/stealth_hud.h"
#include "tests/game/stealth/stealth_harness.h"
#include "tests/runtime/ui/support/picture.h"
#include "tests/support/offscreen.h"

namespace Tessivar::Game::Testing {
namespace {

using Core::SThief;
using Core::ThiefType;

SThief Thief(int c, int r, int dir, ThiefType type) {
  SThief t;
  t.c = c, t.r = r, t.dir = dir, t.type = type;
  return t;
}

// Every thief type and every board element at once.
void StageShowcase(Core::StealthState& s) {
  SThief normal = Thief(2, 1, 1, ThiefType::Normal);
  SThief shield = Thief(4, 1, 2, ThiefType::Shield);
  shield.alert = true;
  SThief dash = Thief(5, 3, 3, ThiefType::Dash);
  dash.investC = 4, dash.investR = 4;
  SThief smoke = Thief(6, 5, 2, ThiefType::Smoke);
  smoke.loot = true;
  SThief bruiser = Thief(3, 6, 0, ThiefType::Bruiser);
  bruiser.target = true;
  SThief blink = Thief(1, 4, 3, ThiefType::Blink);
  SThief boss = Thief(5, 6, 2, ThiefType::Normal);
  boss.boss = true;
  const int entryRow = s.Entry->r;
  Stage(s, {.agC = 1,
            .agR = entryRow,
            .agDir = 0,
            .thieves = {normal, shield, dash, smoke, bruiser, blink, boss},
            .op = Core::OpKind::Timed});
  s.TurnLimit = 14;
  s.Hides = {{2, 3}, {1, entryRow}};
  s.Obstacles = {{3, 3}, {3, 4}, {6, 1}};
  s.Ice = {{.c = 4, .r = 5, .ttl = 3}};
  s.Smoke = {{6, 4}}, s.smokeTtl = {2};
  s.Traps = {{2, 5}};
  s.Bombs = {{.c = 4, .r = 3, .ttl = 2}};
  s.Portals = {{0, 7}, {7, 0}};
  s.Cams = {{.c = 0, .r = 0, .dir = 0}};
  s.Belts = {{.r = 2, .dir = 1}};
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
  Core::StealthState& s = h->S();
  const int r = s.Next->r;
  Stage(s, {.agC = 5,
            .agR = r,
            .agDir = 0,
            .thieves = {Thief(6, r, 0, ThiefType::Normal)},
            .op = Core::OpKind::Sweep});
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
  Stage(h->S(), {.agC = 3,
                 .agR = 3,
                 .agDir = 0,
                 .thieves = {Thief(0, 0, 1, ThiefType::Normal)},
                 .op = Core::OpKind::Timed});
  h->S().TurnLimit = 0;
  h->Tap(*h->W().waitRT);
  ASSERT_TRUE(h->W().overP->active);
  Shoot(*h, "panel_fail");
}

INSTANTIATE_TEST_SUITE_P(Screens, StealthPictures, ::testing::Values(0, 1));

}  // namespace
}  // namespace Tessivar::Game::Testing
