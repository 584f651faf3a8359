// The stealth screen as the game enters it, through the main controller, in the flat and the 3D
// view, driven through its buttons on the test host: start-up, a room won and lost, perks, the end
// of a building and of the campaign, the music switch, the exit to a working title and a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/loc.h"
#include "game/kit/ui_widgets.h"
#include "game/stealth/stealth_hud.h"
#include "tests/game/stealth/stealth_game.h"
#include "tests/game/stealth/stealth_harness.h"
#include "tests/game/stealth/stealth_rooms.h"

namespace Tessivar::Game::Testing {
namespace {

// Arrest the thief ahead, then walk out by the far door.
void WinRoom(StealthGame& g) {
  StageWinnable(g.S());
  g.C().Redraw();
  ASSERT_TRUE(g.Tap(g.W().arrestRT));
  ASSERT_TRUE(g.S().Cleared);
  ASSERT_TRUE(g.Tap(g.W().dirBtn[0]));  // onto the thief's cell
  ASSERT_TRUE(g.Tap(g.W().dirBtn[0]));  // through the door
  ASSERT_EQ(g.S().Over, std::optional<std::string>("clear"));
}

// Every test runs in the flat view (false) and the 3D view (true).
class StealthFlow : public ::testing::TestWithParam<bool> {
 protected:
  StealthStart Start(std::optional<std::string> saved = std::nullopt) const {
    return {.use3D = GetParam(), .saved = std::move(saved)};
  }
};

std::string ViewName(const ::testing::TestParamInfo<bool>& param) { return param.param ? "in3D" : "flat"; }

INSTANTIATE_TEST_SUITE_P(Views, StealthFlow, ::testing::Bool(), ViewName);

TEST_P(StealthFlow, StartsAtOnceInLandscapeAndWaitsForItOtherwise) {
  {
    StealthGame g(Start());
    ASSERT_NE(g.Stealth(), nullptr);
    EXPECT_TRUE(StealthController::Active);
    ASSERT_TRUE(g.C().Booted());
    EXPECT_NE(g.engine->ui->Find("stealth-ui"), nullptr);
    EXPECT_NE(g.engine->scene.Find("stealth"), nullptr);
    EXPECT_NE(g.engine->scene.Find("st-music"), nullptr);
    EXPECT_EQ(g.W().grid->ActiveInHierarchy(), !GetParam());
    EXPECT_EQ(g.C().View3D() != nullptr, GetParam());
    EXPECT_EQ(g.W().flashImg != nullptr, GetParam());
    // The saved room of a first start: building 0, room 0, the stored defaults of the supplies.
    EXPECT_EQ(g.S().Camp.b, 0);
    EXPECT_EQ(g.S().RoomNo, 0);
    EXPECT_EQ(g.S().TrapLeft, 2);
    EXPECT_EQ(g.S().BombLeft, 2);
    EXPECT_NE(g.Text(g.W().hTop).find("(1/10)"), std::string::npos);
  }
  StealthStart portrait = Start();
  portrait.width = 720, portrait.height = 1280;
  StealthGame g(portrait);
  g.engine->Frames(179);
  EXPECT_FALSE(g.C().Booted());
  g.engine->Frame();
  EXPECT_TRUE(g.C().Booted());
}

TEST_P(StealthFlow, ARoomWonThenAPerkTakenOpensTheNextRoom) {
  StealthGame g(Start());
  WinRoom(g);
  EXPECT_TRUE(g.W().overP->active);
  EXPECT_NE(g.Text(g.W().overT).find("검거 1/1"), std::string::npos);
  EXPECT_EQ(g.Text(g.W().overBtnLbl), Ui::Safe("🎖 강화 선택 →"));
  // The arrest from behind: its two capture sounds, then the room secured.
  const std::vector<std::string> sounds = g.engine->host.audio.OneShots();
  const std::vector<std::string> arrest = {"capture", "boss", "capture"};
  EXPECT_NE(std::search(sounds.begin(), sounds.end(), arrest.begin(), arrest.end()), sounds.end());

  ASSERT_TRUE(g.Tap(g.W().overBtn));
  EXPECT_FALSE(g.W().overP->active);
  ASSERT_TRUE(g.W().perksP->active);
  EXPECT_EQ(g.Stored().GetInt("st_room"), 1);  // booked before the pick
  const auto offered = g.C().Offered();
  ASSERT_FALSE(offered.empty());
  EXPECT_NE(g.Text(g.W().perkLbl[0]).find(Ui::Safe(offered[0].desc)), std::string::npos);

  ASSERT_TRUE(g.Tap(g.W().perkBtn[0]));
  EXPECT_FALSE(g.W().perksP->active);
  EXPECT_EQ(g.S().RoomNo, 1);
  EXPECT_FALSE(g.S().Over.has_value());
  EXPECT_EQ(g.Text(g.W().hStatus), "");
  const int level = g.S().Camp.Perk(offered[0].id);
  const std::string stored = g.Stored().GetString("st_perks", "");
  if (level > 0) {
    EXPECT_NE(stored.find(offered[0].id + ":" + std::to_string(level)), std::string::npos);
  }
  // A second press of the hidden panel's choice takes nothing more.
  g.C().PerkPressed(0);
  EXPECT_EQ(g.S().Camp.Perk(offered[0].id), level);
}

TEST_P(StealthFlow, AFailedRoomIsRetriedFromTheSameRoom) {
  StealthGame g(Start());
  StageLastTurn(g.S());
  ASSERT_TRUE(g.Tap(g.W().waitRT));
  ASSERT_EQ(g.S().Over, std::optional<std::string>("fail"));
  ASSERT_TRUE(g.W().overP->active);
  // The panel repeats the operation's failure line between its own two.
  const std::string failLine = "🚨 " + std::string(Core::Ops::FailMsg(Core::OpKind::Timed));
  EXPECT_EQ(g.C().Status(), failLine);
  EXPECT_EQ(g.Text(g.W().overT), Ui::Safe("🚨 작전 실패\n" + failLine + "\n\n이 방부터 다시 시작한다"));
  EXPECT_EQ(g.Text(g.W().overBtnLbl), "재도전 ↻");
  // Commands after the end change nothing; the panel keeps the controls beneath from being pressed.
  const int turns = g.S().Turns;
  g.C().Do("wait");
  g.C().ArrestPressed();
  EXPECT_EQ(g.S().Turns, turns);

  ASSERT_TRUE(g.Tap(g.W().overBtn));
  EXPECT_FALSE(g.W().overP->active);
  EXPECT_FALSE(g.W().perksP->active);
  EXPECT_FALSE(g.S().Over.has_value());
  EXPECT_EQ(g.S().RoomNo, 0);
  EXPECT_EQ(g.S().Turns, 0);
  EXPECT_EQ(g.C().Status(), "");
  EXPECT_EQ(g.Stored().GetInt("st_room"), 0);
  // The retried room plays.
  ASSERT_TRUE(g.Tap(g.W().waitRT));
  EXPECT_EQ(g.S().Turns, 1);
}

TEST_P(StealthFlow, TheLastRoomOfABuildingLeadsToTheNextBuildingsStory) {
  StealthGame g(Start(R"({"st_b": 0, "st_room": 9})"));
  ASSERT_EQ(g.S().RoomNo, 9);
  WinRoom(g);
  ASSERT_TRUE(g.Tap(g.W().overBtn));
  ASSERT_TRUE(g.W().perksP->active);
  ASSERT_TRUE(g.Tap(g.W().perkBtn[0]));
  EXPECT_EQ(g.S().Camp.b, 1);
  EXPECT_EQ(g.S().RoomNo, 0);
  EXPECT_EQ(g.C().Status(), Core::StealthData::BUILDINGS()[1].story);
  EXPECT_EQ(g.Stored().GetInt("st_b"), 1);
}

TEST_P(StealthFlow, TheLastBuildingClosesTheCaseAndStartsOver) {
  StealthGame g(Start(R"({"st_b": 9, "st_room": 9, "st_perks": "cuff:2", "st_total": 5000})"));
  WinRoom(g);
  ASSERT_TRUE(g.Tap(g.W().overBtn));
  EXPECT_FALSE(g.W().perksP->active);
  EXPECT_EQ(g.C().Status(), "🏆 사건 종결 — 배후까지 검거했다");
  EXPECT_EQ(g.Text(g.W().hStatus), Ui::Safe("🏆 사건 종결 — 배후까지 검거했다"));
  const Runtime::Settings& st = g.Stored();
  EXPECT_EQ(st.GetInt("st_b"), 0);
  EXPECT_EQ(st.GetInt("st_room"), 0);
  EXPECT_EQ(st.GetInt("st_traps"), 3);
  EXPECT_EQ(st.GetInt("st_total"), 0);
  EXPECT_EQ(st.GetString("st_perks"), "");
  EXPECT_EQ(g.S().RoomNo, 0);
  EXPECT_EQ(g.S().B, &Core::StealthData::BUILDINGS()[0]);
}

TEST_P(StealthFlow, TheMusicButtonSwitchesTheLayersAndIsStored) {
  StealthGame g(Start());
  EXPECT_EQ(g.Text(g.W().musBtnLbl), "🔊");  // drawn as it is, not filtered away
  auto& audio = g.engine->host.audio;
  const auto stealthLoops = [&audio] {
    std::vector<std::string> loops = audio.PlayingLoops();
    loops.erase(std::remove_if(loops.begin(), loops.end(),
                               [](const std::string& clip) { return clip.rfind("music_st_", 0) != 0; }),
                loops.end());
    return loops;
  };
  ASSERT_EQ(stealthLoops(), (std::vector<std::string>{"music_st_calm", "music_st_tense"}));
  g.engine->Frame();
  const auto volumes = [&audio] {
    std::vector<float> v;
    for (const auto& [id, voice] : audio.voices) {
      if (voice.clip.rfind("music_st_", 0) == 0) v.push_back(voice.volume);
    }
    return v;
  };
  EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0}));

  ASSERT_TRUE(g.Tap(g.W().musBtn));
  EXPECT_EQ(g.Text(g.W().musBtnLbl), "🔇");
  EXPECT_EQ(g.Stored().GetInt("st_music"), 0);
  EXPECT_FALSE(g.Stored().Dirty());
  g.engine->Frame();
  EXPECT_EQ(volumes(), (std::vector<float>{0, 0}));
  EXPECT_EQ(stealthLoops().size(), 2u);  // still running, silent

  ASSERT_TRUE(g.Tap(g.W().musBtn));
  EXPECT_EQ(g.Text(g.W().musBtnLbl), "🔊");
  EXPECT_EQ(g.Stored().GetInt("st_music"), 1);
  EXPECT_EQ(stealthLoops().size(), 2u);  // nothing restarted

  // Both corner buttons stand inside the screen.
  for (const UiNode* b : {g.W().musBtn, g.W().exitBtn}) {
    const Runtime::Rect r = b->ScreenRect();
    EXPECT_LE(r.x + r.width, 1280.0f);
  }
}

TEST_P(StealthFlow, MusicStoredOffStartsSilentAndTheFirstSwitchStartsBothLayers) {
  StealthGame g(Start(R"({"st_music": 0})"));
  EXPECT_EQ(g.Text(g.W().musBtnLbl), "🔇");
  auto& played = g.engine->host.audio.played;
  const auto stealthLoops = [&played] {
    return std::count_if(played.begin(), played.end(),
                         [](const auto& p) { return p.loop && p.clip.rfind("music_st_", 0) == 0; });
  };
  EXPECT_EQ(stealthLoops(), 0);
  ASSERT_TRUE(g.Tap(g.W().musBtn));
  EXPECT_EQ(stealthLoops(), 2);
  const auto first =
      std::find_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "music_st_calm"; });
  ASSERT_NE(first, played.end());
  ASSERT_NE(std::next(first), played.end());
  EXPECT_EQ(std::next(first)->clip, "music_st_tense");
  EXPECT_EQ(first->group, std::next(first)->group);  // started in step
}

TEST_P(StealthFlow, TheExitSavesAndReturnsToAWorkingTitleAndARestartResumes) {
  std::string saved;
  {
    StealthGame g(Start(R"({"st_b": 3, "st_room": 4, "st_perks": "cuff:1"})"));
    ASSERT_EQ(g.S().Camp.b, 3);
    ASSERT_TRUE(g.Tap(g.W().waitRT));  // a turn played, then left in the middle of the room
    ASSERT_TRUE(g.Tap(g.W().exitBtn));
    g.engine->host.SetScreen(390, 844);  // the host turns back as asked
    g.engine->Frames(3);
    EXPECT_FALSE(StealthController::Active);
    EXPECT_EQ(g.engine->host.lockedOrientation, Runtime::Orientation::Portrait);
    EXPECT_EQ(g.Stealth(), nullptr);
    EXPECT_EQ(g.engine->ui->Find("stealth-ui"), nullptr);
    EXPECT_EQ(g.engine->scene.Find("stealth"), nullptr);
    EXPECT_EQ(g.engine->scene.Find("st-music"), nullptr);
    EXPECT_TRUE(g.app->State().titleMode);
    EXPECT_EQ(g.engine->host.audio.PlayingLoops(), std::vector<std::string>{"music_menu"});
    // The title works: its start button leads into a room.
    Hud& hud = *g.app->State().hud;
    ASSERT_TRUE(hud.tStart->ActiveInHierarchy());
    ASSERT_TRUE(g.Tap(hud.tStart));
    g.engine->Frames(2);
    EXPECT_FALSE(g.app->State().titleMode);
    ASSERT_TRUE(g.engine->host.storage.text.has_value());
    saved = *g.engine->host.storage.text;
  }
  StealthGame again(Start(saved));
  EXPECT_EQ(again.S().Camp.b, 3);
  EXPECT_EQ(again.S().Camp.room, 4);
  EXPECT_EQ(again.S().RoomNo, 4);
  EXPECT_EQ(again.S().Turns, 0);  // the room begins again
  EXPECT_EQ(again.S().Camp.Perk("cuff"), 1);
}

TEST_P(StealthFlow, NoTouchReachesTheTitleBeneath) {
  StealthGame g(Start());
  Hud& hud = *g.app->State().hud;
  const std::string lang(Core::Loc::Lang());
  // Wherever the title's buttons now lie, and the empty margin left of the board.
  std::vector<Runtime::Vec2> points = {{60, 360}};
  for (const UiNode* b : {hud.tStart, hud.tTutorial, hud.tWipe, hud.tLang}) {
    if (b == nullptr) continue;
    const Runtime::Rect r = b->ScreenRect();
    points.push_back({r.x + r.width / 2, r.y + r.height / 2});
  }
  const Runtime::Rect cell = g.W().cells[3][3]->ScreenRect();
  points.push_back({cell.x + 10, cell.y + 10});
  for (const Runtime::Vec2 p : points) {
    g.engine->Tap(p);
    g.engine->Frames(2);
  }
  EXPECT_TRUE(g.app->State().stealthRunning);
  EXPECT_TRUE(g.app->State().titleMode);
  EXPECT_FALSE(g.app->State().wipeArmed);
  EXPECT_EQ(std::string(Core::Loc::Lang()), lang);
  EXPECT_NE(g.Stealth(), nullptr);
}

TEST_P(StealthFlow, AStillBoardRecordsNoNewDrawingPass) {
  StealthGame g(Start());
  ASSERT_TRUE(g.Tap(g.W().waitRT));
  g.engine->Frames(60);  // the effects of the turn die down
  const int passes = g.C().BoardPasses();
  const int viewPasses = g.C().View3D() ? g.C().View3D()->Passes() : 0;
  std::vector<int> layouts;
  for (const UiNode* n : {g.W().hTop, g.W().hOp, g.W().glyph[0][0], g.W().glyph[4][4], g.W().wpnLbl[0]}) {
    layouts.push_back(n->LayoutCount());
  }
  const std::size_t meshes = g.engine->draw.meshes.size();
  g.engine->Frames(120);
  EXPECT_EQ(g.C().BoardPasses(), passes);
  if (g.C().View3D()) {
    EXPECT_EQ(g.C().View3D()->Passes(), viewPasses);
  }
  std::vector<int> after;
  for (const UiNode* n : {g.W().hTop, g.W().hOp, g.W().glyph[0][0], g.W().glyph[4][4], g.W().wpnLbl[0]}) {
    after.push_back(n->LayoutCount());
  }
  EXPECT_EQ(layouts, after);
  EXPECT_EQ(g.engine->draw.meshes.size(), meshes);
  // A resized window draws the 3D board once more, so its labels follow; the flat board needs none.
  g.engine->host.SetScreen(1600, 720);
  g.engine->Frames(2);
  if (g.C().View3D()) {
    EXPECT_EQ(g.C().View3D()->Passes(), viewPasses + 1);
  } else {
    EXPECT_EQ(g.C().BoardPasses(), passes);
  }
  // A command draws once more.
  ASSERT_TRUE(g.Tap(g.W().waitRT));
  EXPECT_GT(g.C().BoardPasses(), passes);
  if (g.C().View3D()) {
    EXPECT_GT(g.C().View3D()->Passes(), viewPasses);
  }
}

// The 3D view's flash covers the whole screen above the controls and panels, lets touches through
// and fades out in half a second.
TEST(StealthFlash, CoversTheScreenAndFades) {
  StealthGame g({.use3D = true});
  UiNode* flash = g.W().flashImg;
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->touchTarget);
  const auto& siblings = g.W().root->Children();
  const auto at = [&siblings](const UiNode* n) {
    return std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; }) -
           siblings.begin();
  };
  EXPECT_GT(at(flash), at(g.W().perksP));
  EXPECT_EQ(flash->Image()->color.w, 0.0f);
  g.C().Fx().FlashSt(1, {1, 0.25f, 0.25f, 1});
  g.engine->Frame();
  EXPECT_FLOAT_EQ(flash->Image()->color.w, 0.32f);
  EXPECT_FLOAT_EQ(flash->Image()->color.y, 0.25f);
  g.engine->Frames(31);
  EXPECT_EQ(flash->Image()->color.w, 0.0f);
  // Touches pass through it to the controls.
  ASSERT_TRUE(g.Tap(g.W().waitRT));
  EXPECT_EQ(g.S().Turns, 1);
}

TEST_P(StealthFlow, FireHoldingEachWeaponPlaysItsSound) {
  struct Case {
    const char* weapon;
    const char* sound;
    bool shot;
  };
  const Case cases[] = {{"gun", "fire", true}, {"trap", "trap", false}, {"bomb", "fire", true}};
  for (const Case& c : cases) {
    StealthGame h(Start());
    Stage(h.S(), {.agC = 2, .agR = 3, .agDir = 0, .thieves = {Thief(5, 6, 2)}, .op = Core::OpKind::Sweep});
    const auto& weapons = Core::StealthData::WEAPONS();
    const auto row =
        std::find_if(weapons.begin(), weapons.end(), [&c](const auto& w) { return w.id == c.weapon; });
    ASSERT_TRUE(h.Tap(h.W().wpnBtn[static_cast<std::size_t>(row - weapons.begin())]));
    ASSERT_EQ(h.S().Weapon, c.weapon);
    h.engine->host.audio.played.clear();
    ASSERT_TRUE(h.Tap(h.W().fireRT));
    const auto sounds = h.engine->host.audio.OneShots();
    ASSERT_FALSE(sounds.empty()) << c.weapon;
    EXPECT_EQ(sounds[0], c.sound) << c.weapon;
    EXPECT_EQ(h.C().Fx().beamT > 0, c.shot) << c.weapon;
  }
}

}  // namespace
}  // namespace Tessivar::Game::Testing
