// Pictures of the flat stealth screen, drawn by the real renderer offscreen with the platform's
// fonts, on a desktop-sized screen and a notched phone held sideways, with probes of what each
// shows: every cell of the board in its colour with its glyph, the weapon in hand, the panels'
// texts. Written under pictures/stealth/ for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "game/kit/ui.h"
#include "game/stealth/stealth_hud.h"
#include "tests/game/stealth/stealth_harness.h"
#include "tests/game/stealth/stealth_rooms.h"
#include "tests/runtime/ui/support/picture.h"
#include "tests/support/offscreen.h"
#include "tests/support/picture_probe.h"
#include "tests/support/screens.h"

namespace Tessivar::Game::Testing {
namespace {

using Runtime::Color;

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
  using Screen = TestSupport::LandscapeScreen;
  static constexpr const auto& SCREENS = TestSupport::LANDSCAPE_SCREENS;

  // Draws the screen into pictures/stealth/; false when there is no OpenGL ES 3 here.
  static bool Shoot(StealthHarness& h, const std::string& what) {
    std::filesystem::create_directories("pictures/stealth");
    h.engine.Frames(2);
    const std::string path = "pictures/stealth/" + what + "_" + SCREENS[GetParam()].name + ".png";
    if (!h.engine.RenderPng(path)) return false;
    std::fprintf(stderr, "picture: %s\n", std::filesystem::absolute(path).c_str());
    return true;
  }

  // Every cell of the flat board in the colour the room gives it, and the glyph it shows painted over
  // it; an empty cell shows nothing else.
  static void ExpectTheBoard(StealthHarness& h) {
    const Runtime::Image& picture = h.engine.LastPicture();
    const auto sight = Stealth::SightMap(h.S());
    const Color under = h.W().background->Image()->color;
    for (int c = 0; c < 8; ++c) {
      for (int r = 0; r < 8; ++r) {
        const Stealth::FlatCell want = Stealth::FlatCellAt(h.S(), sight, c, r);
        const Color shown = glm::mix(under, want.color, want.color.w);
        const Runtime::Rect rect = h.W().cells[c][r]->ScreenRect();
        const glm::ivec4 px = CornerOf(picture, rect);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], shown[k] * 255, 3) << "cell " << c << "," << r;
        // The glyph as a label shows it, without the emoji that the fonts lack.
        const std::string glyph = Ui::Safe(want.glyph);
        const int ink = Ink(picture, rect, shown);
        if (glyph.empty()) {
          EXPECT_EQ(ink, 0) << "cell " << c << "," << r;
        } else {
          EXPECT_GE(ink, 5) << "cell " << c << "," << r << ": " << glyph;
        }
      }
    }
  }

  // A room-end panel laid over the whole board, its texts painted on it.
  static void ExpectThePanel(StealthHarness& h, const UiNode& panel, const std::vector<UiNode*>& texts) {
    const Runtime::Image& picture = h.engine.LastPicture();
    const auto sight = Stealth::SightMap(h.S());
    const Color cover = panel.Image()->color;
    for (const auto& [c, r] : {std::pair{0, 0}, std::pair{7, 0}, std::pair{0, 7}, std::pair{7, 7}}) {
      const Color cell = Stealth::FlatCellAt(h.S(), sight, c, r).color;
      const Color under = glm::mix(h.W().background->Image()->color, cell, cell.w);
      const Color shown = glm::mix(under, cover, cover.w);
      const glm::ivec4 px = CornerOf(picture, h.W().cells[c][r]->ScreenRect());
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], shown[k] * 255, 3) << "cell " << c << "," << r;
    }
    auto paint = [&h] {
      h.ui->Draw(h.engine.draw);
      EXPECT_TRUE(h.engine.Render());
      return h.engine.LastPicture();
    };
    for (UiNode* text : texts) EXPECT_EQ(TestSupport::LabelNotShown(*text, paint), "");
  }

  // The pixel just inside a cell's top right corner, where no glyph reaches.
  static glm::ivec4 CornerOf(const Runtime::Image& picture, Runtime::Rect cell) {
    return TestSupport::PixelAt(picture, static_cast<int>(cell.x + cell.width) - 4,
                                static_cast<int>(cell.y + cell.height) - 4);
  }

  // Pixels of a cell, a little inside its edges, that stand out from its colour.
  static int Ink(const Runtime::Image& picture, Runtime::Rect cell, Color colour) {
    int n = 0;
    for (int y = static_cast<int>(cell.y) + 3; y < static_cast<int>(cell.y + cell.height) - 3; ++y) {
      for (int x = static_cast<int>(cell.x) + 3; x < static_cast<int>(cell.x + cell.width) - 3; ++x) {
        const glm::ivec4 px = TestSupport::PixelAt(picture, x, y);
        int most = 0;
        for (int k = 0; k < 3; ++k)
          most = std::max(most, std::abs(px[k] - static_cast<int>(colour[k] * 255)));
        n += most > 60 ? 1 : 0;
      }
    }
    return n;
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
  if (!Shoot(*h, "room_all")) GTEST_SKIP() << "no OpenGL ES 3 here";
  ExpectTheBoard(*h);
}

TEST_P(StealthPictures, AGeneratedRoomWithTheLaserInHand) {
  if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
  auto h = Make(R"({"st_b": 4, "st_room": 3})");
  h->Tap(*h->W().wpnBtn[3]);
  h->Tap(*h->W().waitRT);
  ASSERT_EQ(h->S().Weapon, "laser");
  if (!Shoot(*h, "room_generated")) GTEST_SKIP() << "no OpenGL ES 3 here";
  ExpectTheBoard(*h);
  // The laser's button in the colour of the weapon in hand, the gun's not.
  const Color inHand{0.16f, 0.42f, 0.62f, 1};
  const auto share = [&](int i) {
    const Runtime::Rect r = h->W().wpnBtn[static_cast<std::size_t>(i)]->ScreenRect();
    return static_cast<float>(TestSupport::PixelsNear(h->engine.LastPicture(), r, inHand, 6)) /
           (r.width * r.height);
  };
  EXPECT_GT(share(3), 0.5f);
  EXPECT_LT(share(0), 0.05f);
}

TEST_P(StealthPictures, TheClearPanel) {
  if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
  auto h = Make();
  StageWinnable(h->S());
  h->Tap(*h->W().arrestRT);
  h->Tap(*h->W().dirBtn[0]);
  h->Tap(*h->W().dirBtn[0]);
  ASSERT_TRUE(h->W().overP->active);
  if (!Shoot(*h, "panel_clear")) GTEST_SKIP() << "no OpenGL ES 3 here";
  ExpectThePanel(*h, *h->W().overP, {h->W().overT, h->W().overBtnLbl});
  h->Tap(*h->W().overBtn);
  ASSERT_TRUE(h->W().perksP->active);
  ASSERT_TRUE(Shoot(*h, "panel_perks"));
  const auto& perks = h->W().perkLbl;
  ExpectThePanel(*h, *h->W().perksP, {perks.begin(), perks.end()});
}

TEST_P(StealthPictures, TheFailurePanel) {
  if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
  auto h = Make();
  StageLastTurn(h->S());
  h->Tap(*h->W().waitRT);
  ASSERT_TRUE(h->W().overP->active);
  if (!Shoot(*h, "panel_fail")) GTEST_SKIP() << "no OpenGL ES 3 here";
  ExpectThePanel(*h, *h->W().overP, {h->W().overT, h->W().overBtnLbl});
}

INSTANTIATE_TEST_SUITE_P(Screens, StealthPictures, ::testing::Values(0, 1));

}  // namespace
}  // namespace Tessivar::Game::Testing
