// Pictures of the HUD on a phone with a notch and on a small plain screen, in English, Japanese and
// German, painted with the platform's fonts over a stand-in board, one sheet per screen of the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/text/loc.h"
#include "hud_fixture.h"
#include "tests/runtime/ui/support/picture.h"
#include "tests/support/picture_probe.h"

namespace Tessivar::Game {
namespace {

using HudTesting::HudFixture;
using Runtime::Color;
using Runtime::UiNode;

constexpr Color BACKGROUND{0.07f, 0.08f, 0.10f, 1};

// The 8 × 8 board under the HUD as a checker of cells, in screen pixels.
void AddBoard(Runtime::UiSystem& ui, const HudTesting::FlatBoard& board) {
  UiNode& canvas = ui.CreateCanvas("board", 0);
  // One board unit in screen pixels. A cell is one unit wide, so this is also the pitch of the
  // checker.
  const float u = board.UnitPx();
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      UiNode& cell = canvas.CreateChild("cell");
      cell.anchorMin = cell.anchorMax = cell.pivot = {0.5f, 0.5f};
      // Rows count downward while the board's y grows upward, so row 0, column 0 has its centre at
      // (-3.5, 3.5) and row 7, column 7 at (3.5, -3.5).
      const Runtime::Vec2 p = board({static_cast<float>(c) - 3.5f, 3.5f - static_cast<float>(r), 0});
      cell.anchorMin = cell.anchorMax = {0, 0};
      cell.anchoredPosition = p;
      // Two pixels short of the pitch, which leaves a thin line of background between neighbouring
      // cells.
      cell.size = {u - 2, u - 2};
      const float shade = (r + c) % 2 ? 0.20f : 0.24f;
      cell.AddImage().color = {shade, shade + 0.02f, shade + 0.05f, 1};
      cell.touchTarget = false;
    }
  }
}

// The level is raised to at least 3 so that the bar is never empty: a campaign at level 0 shows
// three filled and six hollow diamonds, and names the piece at index 2. Levels above 9 are cut to
// 9, which keeps the index at 8 or below.
std::string ClearSub(const Core::DuelState& S) {
  using Core::Loc::T;
  const Core::CampaignState camp = S.Camp();
  const int level = std::max(camp.level, 3);
  std::string bar;
  for (int i = 0; i < 9; ++i) bar += i < level ? "◆" : "◇";
  const int m = std::min(level, 9);
  return T("clear.piecebar", {Core::DuelData::PieceName(camp.stage, m - 1), bar, m}) +
         T("clear.parts", {Core::DuelData::BossWeaponOf(camp.stage).name()}) + T("clear.reward", {245});
}

using Shown = std::vector<UiNode*>;

struct Scene {
  // Goes into the picture file names and the recorded property, so it must be unique among the
  // scenes.
  const char* name;
  // Runs before the first frame, when the HUD isn't built yet, so it may only change the fixture's
  // state and not touch widgets. The widgets are looked up later, through shows.
  std::function<void(HudFixture&)> set;
  // The labels and buttons the screen is about, which its pictures must show.
  std::function<Shown(Hud&)> shows;
};

const std::vector<Scene>& Scenes() {
  using Core::Loc::T;
  // Built once, but the lambdas call T when a picture is set up, so the texts come out in that
  // picture's language. Values that Bind copies on each frame, such as status or endButton, must
  // be set on the fixture itself, or the copy would overwrite them. The others, such as titleMode
  // or arrestLife, go straight into the inputs.
  static const std::vector<Scene> scenes = {
      {"title", [](HudFixture&) {},
       [](Hud& u) {
         return Shown{u.tTitle, u.tStart, u.tTutorial, u.tLang};
       }},
      {"room",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.S.Run.inv = {"bomb", "bomb", "ice", "rapid", "trap"};
         h.S.Run.mirror = 1;
         h.S.Run.reward = 1.5;
         h.S.Run.freeze = 2;
         h.pendingItem = "bomb";
         h.status = T("st.levelstart", {h.S.LevelName()});
         h.in.sirenLife = 1;
       },
       [](Hud& u) {
         return Shown{u.dStatus, u.dFire, u.dColorBtn, u.dItems[0]};
       }},
      {"briefing",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.storyText = h.S.CurStage().story();
       },
       [](Hud& u) {
         return Shown{u.dStoryTitle, u.dStoryBtn};
       }},
      {"clear",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.in.pendingDraft = true;
         h.endButton = T("btn.pickreward");
         h.clearTitle = T("clear.level");
         h.clearSub = ClearSub(h.S);
       },
       [](Hud& u) {
         return Shown{u.dClearT, u.dClearS, u.dEnd};
       }},
      {"draft",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.draft = h.S.DraftUpgrades();
       },
       [](Hud& u) {
         return Shown{u.dDraftLbl, u.dDraft[0], u.dDraft[1], u.dDraft[2], u.dReroll};
       }},
      {"shop",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.S.SetMoney(1240);
         h.S.Run.inv = {"ice"};
         h.showcase = "shotgun";
       },
       [](Hud& u) {
         return Shown{u.dShowName, u.dShop[0], u.dShowBtn};
       }},
      {"lostboss",
       [](HudFixture& h) {
         Core::CampaignState camp = h.S.Camp();
         camp.level = 9;
         h.S.SaveCamp(camp);
         // The fixture's constructor has already started a game, so another is started once level
         // 9 is saved. The failure flag is set after it, where a new start can't clear it.
         h.S.NewGame();
         h.in.titleMode = false;
         h.S.bossFailed = true;
         h.endButton = T("btn.adretry");
         h.arrestText = T("end.escaped");
         h.in.arrestLife = 0.7f;
         h.in.arrestCol = {0.94f, 0.36f, 0.35f, 1};
         h.status = T("end.escaped");
         h.in.statusColor = "#E24B4A";
       },
       [](Hud& u) {
         return Shown{u.dEnd2, u.dArrest};
       }},
      {"tutorial",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.in.tutorialMode = true;
         // The puzzle with the most kinds of pieces, and a shot moment to step if there is one.
         int best = 0, bestScore = -1;
         for (int level = 0; level < 13; ++level) {
           h.TS.SaveLevel(level);
           // A kind of piece weighs 2 and stepping 1, so stepping only breaks ties: two kinds
           // without it score 4, one kind with it 3.
           int score = h.TS.Period() > 1 ? 1 : 0;
           for (std::string_view kind : Hud::INV_KINDS) score += h.TS.HasKind(kind) ? 2 : 0;
           // The strict comparison keeps the earliest of equal puzzles.
           if (score > bestScore) best = level, bestScore = score;
         }
         // The search leaves the last puzzle current, so the chosen one has to be saved again
         // before the reset.
         h.TS.SaveLevel(best);
         h.TS.ResetLevel();
       },
       [](Hud& u) {
         return Shown{u.uHeader, u.uFire, u.uReset};
       }},
  };
  return scenes;
}

// Lays pictures side by side, tops aligned, on the background.
Runtime::Image Sheet(const std::vector<Runtime::Image>& parts) {
  int w = 0, h = 0;
  // The gap is added after the last picture too, and x0 below advances by the same step.
  for (const auto& p : parts) w += p.width + 12, h = std::max(h, p.height);
  Runtime::Image sheet(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* q = sheet.At(x, y);
      q[0] = q[1] = q[2] = 255, q[3] = 255;
    }
  int x0 = 0;
  for (const auto& p : parts) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const std::uint8_t* s = p.At(x, y);
        // Shorter pictures are shifted by the difference in height: one of 700 rows in a sheet of
        // 800 fills rows 100 to 799.
        std::uint8_t* q = sheet.At(x0 + x, h - p.height + y);
        for (int k = 0; k < 4; ++k) q[k] = s[k];
      }
    x0 += p.width + 12;
  }
  return sheet;
}

TEST(HudPictures, EveryScreenOnBothPhonesInThreeLanguages) {
  Runtime::Testing::FontGlyphs fonts;
  if (!fonts.Usable()) GTEST_SKIP() << "no CJK font on this machine";
  for (const Scene& scene : Scenes()) {
    std::vector<Runtime::Image> parts;
    for (const Runtime::ScreenInfo& screen : {HudTesting::NotchScreen(), HudTesting::SmallScreen()}) {
      for (const char* lang : {"en", "ja", "de"}) {
        // Set before the scene, whose texts are looked up in the current language.
        Core::Loc::Set(lang);
        HudFixture h(fonts, screen);
        h.ui.SetLanguage(lang);
        scene.set(h);
        // Comes after the scene's setup, because titleMode decides where the board lies.
        AddBoard(h.ui, HudTesting::FlatBoard{screen, h.in.titleMode});
        // The first of these frames builds the HUD and the other four sync it.
        h.Frames(5);
        auto paint = [&] {
          h.ui.Draw(h.draw);
          return Runtime::Testing::Paint(h.draw.ui, h.resources, screen.width, screen.height, BACKGROUND);
        };
        // Taken before the label checks, which get the widgets by mutable reference and a way to
        // paint again.
        Runtime::Image picture = paint();
        SCOPED_TRACE(std::string(scene.name) + " " + std::to_string(screen.width) + " " + lang);
        for (UiNode* node : scene.shows(h.hud)) EXPECT_EQ(TestSupport::LabelNotShown(*node, paint), "");
        EXPECT_FALSE(Runtime::Testing::WritePng(picture, std::string("hud_") + scene.name + "_" +
                                                             std::to_string(screen.width) + "_" + lang +
                                                             ".png")
                         .empty());
        parts.push_back(std::move(picture));
      }
    }
    const std::string path =
        Runtime::Testing::WritePng(Sheet(parts), std::string("hud_sheet_") + scene.name + ".png");
    EXPECT_FALSE(path.empty()) << scene.name;
    RecordProperty(scene.name, path);
  }
  // The language is global, so it is put back for tests that run later in the same process.
  Core::Loc::Set("en");
}

}  // namespace
}  // namespace Tessivar::Game
