// The stealth screen driven through its buttons on the test host: start-up, a room won and lost,
// perks, the end of a building and of the campaign, the music switch, the exit and a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/stealth/stealth_hud.h"
#include "tests/game/stealth/stealth_harness.h"

namespace Tessivar::Game::Testing {
namespace {

using Core::SThief;
using Core::ThiefType;

SThief Thief(int c, int r, int dir, ThiefType type = ThiefType::Normal) {
  SThief t;
  t.c = c, t.r = r, t.dir = dir, t.type = type;
  return t;
}

// A room whose one thief stands with its back to the agent, right in front, next to the far door.
void StageWinnable(Core::StealthState& s) {
  const int r = s.Next->r;
  Stage(s, {.agC = 5, .agR = r, .agDir = 0, .thieves = {Thief(6, r, 0)}, .op = Core::OpKind::Sweep});
}

// Arrest the thief ahead, then walk out by the far door.
void WinRoom(StealthHarness& h) {
  StageWinnable(h.S());
  h.C().Redraw();
  h.Tap(*h.W().arrestRT);
  ASSERT_TRUE(h.S().Cleared);
  h.Tap(*h.W().dirBtn[0]);  // onto the thief's cell
  h.Tap(*h.W().dirBtn[0]);  // through the door
  ASSERT_EQ(h.S().Over, std::optional<std::string>("clear"));
}

TEST(StealthFlow, StartsAtOnceInLandscapeAndWaitsForItOtherwise) {
  struct Case {
    int width, height, framesUntilBuilt;
  };
  const Case cases[] = {{1280, 720, 1}, {720, 720, 1}, {720, 1280, 181}};
  for (const Case& c : cases) {
    StealthHarness h(c.width, c.height);
    int frames = 0;
    while (!h.app.stealth || !h.C().Booted()) {
      h.engine.Frame();
      frames += 1;
      ASSERT_LT(frames, 400);
    }
    EXPECT_EQ(frames, c.framesUntilBuilt) << c.width << "x" << c.height;
    ASSERT_NE(h.ui->Find("stealth-ui"), nullptr);
    EXPECT_NE(h.engine.scene.Find("stealth"), nullptr);
    EXPECT_NE(h.engine.scene.Find("st-music"), nullptr);
    // The saved room of a first start: building 0, room 0, the stored defaults of the supplies.
    EXPECT_EQ(h.S().Camp.b, 0);
    EXPECT_EQ(h.S().RoomNo, 0);
    EXPECT_EQ(h.S().TrapLeft, 2);
    EXPECT_EQ(h.S().BombLeft, 2);
    EXPECT_NE(h.Text(h.W().hTop).find("(1/10)"), std::string::npos);
  }
}

TEST(StealthFlow, ARoomWonThenAPerkTakenOpensTheNextRoom) {
  StealthHarness h(1280, 720);
  h.engine.Frame();
  WinRoom(h);
  EXPECT_TRUE(h.W().overP->active);
  EXPECT_NE(h.Text(h.W().overT).find("검거 1/1"), std::string::npos);
  EXPECT_EQ(h.Text(h.W().overBtnLbl), Ui::Safe("🎖 강화 선택 →"));
  // The arrest from behind: its two capture sounds, then the room secured.
  const std::vector<std::string> sounds = h.engine.host.audio.OneShots();
  const std::vector<std::string> arrest = {"capture", "boss", "capture"};
  EXPECT_NE(std::search(sounds.begin(), sounds.end(), arrest.begin(), arrest.end()), sounds.end());

  h.Tap(*h.W().overBtn);
  EXPECT_FALSE(h.W().overP->active);
  ASSERT_TRUE(h.W().perksP->active);
  EXPECT_EQ(h.engine.settings->GetInt("st_room"), 1);  // booked before the pick
  const auto offered = h.C().Offered();
  ASSERT_FALSE(offered.empty());
  EXPECT_NE(h.Text(h.W().perkLbl[0]).find(offered[0].desc), std::string::npos);

  h.Tap(*h.W().perkBtn[0]);
  EXPECT_FALSE(h.W().perksP->active);
  EXPECT_EQ(h.S().RoomNo, 1);
  EXPECT_FALSE(h.S().Over.has_value());
  EXPECT_EQ(h.Text(h.W().hStatus), "");
  const int level = h.S().Camp.Perk(offered[0].id);
  const std::string stored = h.engine.settings->GetString("st_perks", "");
  if (level > 0) {
    EXPECT_NE(stored.find(offered[0].id + ":" + std::to_string(level)), std::string::npos);
  }
  // A second tap on the hidden panel's place takes nothing more.
  h.C().PerkPressed(0);
  EXPECT_EQ(h.S().Camp.Perk(offered[0].id), level);
}

TEST(StealthFlow, AFailedRoomIsRetriedFromTheSameRoom) {
  StealthHarness h(1280, 720);
  h.engine.Frame();
  Stage(h.S(), {.agC = 3, .agR = 3, .agDir = 0, .thieves = {Thief(0, 0, 1)}, .op = Core::OpKind::Timed});
  h.S().TurnLimit = 0;
  h.Tap(*h.W().waitRT);
  ASSERT_EQ(h.S().Over, std::optional<std::string>("fail"));
  ASSERT_TRUE(h.W().overP->active);
  // The panel repeats the operation's failure line between its own two.
  const std::string failLine = "🚨 " + std::string(Core::Ops::FailMsg(Core::OpKind::Timed));
  EXPECT_EQ(h.C().Status(), failLine);
  const std::string panel = h.Text(h.W().overT);
  EXPECT_EQ(panel, Ui::Safe("🚨 작전 실패\n" + failLine + "\n\n이 방부터 다시 시작한다"));
  EXPECT_EQ(h.Text(h.W().overBtnLbl), "재도전 ↻");
  // Commands after the end change nothing.
  const int turns = h.S().Turns;
  h.C().Do("wait");
  h.C().ArrestPressed();
  EXPECT_EQ(h.S().Turns, turns);

  h.Tap(*h.W().overBtn);
  EXPECT_FALSE(h.W().overP->active);
  EXPECT_FALSE(h.W().perksP->active);
  EXPECT_FALSE(h.S().Over.has_value());
  EXPECT_EQ(h.S().RoomNo, 0);
  EXPECT_EQ(h.S().Turns, 0);
  EXPECT_EQ(h.C().Status(), "");
  EXPECT_EQ(h.engine.settings->GetInt("st_room"), 0);
}

TEST(StealthFlow, TheLastRoomOfABuildingLeadsToTheNextBuildingsStory) {
  StealthHarness h(1280, 720, R"({"st_b": 0, "st_room": 9})");
  h.engine.Frame();
  ASSERT_EQ(h.S().RoomNo, 9);
  WinRoom(h);
  h.Tap(*h.W().overBtn);
  ASSERT_TRUE(h.W().perksP->active);
  h.Tap(*h.W().perkBtn[0]);
  EXPECT_EQ(h.S().Camp.b, 1);
  EXPECT_EQ(h.S().RoomNo, 0);
  EXPECT_EQ(h.C().Status(), Core::StealthData::BUILDINGS()[1].story);
  EXPECT_EQ(h.engine.settings->GetInt("st_b"), 1);
}

TEST(StealthFlow, TheLastBuildingClosesTheCaseAndStartsOver) {
  StealthHarness h(1280, 720, R"({"st_b": 9, "st_room": 9, "st_perks": "cuff:2", "st_total": 5000})");
  h.engine.Frame();
  WinRoom(h);
  h.Tap(*h.W().overBtn);
  EXPECT_FALSE(h.W().perksP->active);
  EXPECT_EQ(h.C().Status(), "🏆 사건 종결 — 배후까지 검거했다");
  EXPECT_EQ(h.Text(h.W().hStatus), Ui::Safe("🏆 사건 종결 — 배후까지 검거했다"));
  const Runtime::Settings& st = *h.engine.settings;
  EXPECT_EQ(st.GetInt("st_b"), 0);
  EXPECT_EQ(st.GetInt("st_room"), 0);
  EXPECT_EQ(st.GetInt("st_traps"), 3);
  EXPECT_EQ(st.GetInt("st_total"), 0);
  EXPECT_EQ(st.GetString("st_perks"), "");
  EXPECT_EQ(h.S().RoomNo, 0);
  EXPECT_EQ(h.S().B, &Core::StealthData::BUILDINGS()[0]);
}

TEST(StealthFlow, TheMusicButtonSwitchesTheLayersAndIsStored) {
  StealthHarness h(1280, 720);
  h.engine.Frame();
  EXPECT_EQ(h.Text(h.W().musBtnLbl), "🔊");  // drawn as it is, not filtered away
  auto& audio = h.engine.host.audio;
  ASSERT_EQ(audio.PlayingLoops().size(), 2u);
  h.engine.Frame();
  const auto volumes = [&audio] {
    std::vector<float> v;
    for (const auto& [id, voice] : audio.voices) v.push_back(voice.volume);
    return v;
  };
  EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0}));

  h.Tap(*h.W().musBtn);
  EXPECT_EQ(h.Text(h.W().musBtnLbl), "🔇");
  EXPECT_EQ(h.engine.settings->GetInt("st_music"), 0);
  EXPECT_FALSE(h.engine.settings->Dirty());
  h.engine.Frame();
  EXPECT_EQ(volumes(), (std::vector<float>{0, 0}));
  EXPECT_EQ(audio.PlayingLoops().size(), 2u);  // still running, silent

  h.Tap(*h.W().musBtn);
  EXPECT_EQ(h.Text(h.W().musBtnLbl), "🔊");
  EXPECT_EQ(h.engine.settings->GetInt("st_music"), 1);
  EXPECT_EQ(audio.PlayingLoops().size(), 2u);  // nothing restarted

  // The button stands inside the screen.
  const Runtime::Rect r = h.W().musBtn->ScreenRect();
  EXPECT_LE(r.x + r.width, 1280.0f);
}

TEST(StealthFlow, MusicStoredOffStartsSilentAndTheFirstSwitchStartsBothLayers) {
  StealthHarness h(1280, 720, R"({"st_music": 0})");
  h.engine.Frame();
  EXPECT_EQ(h.Text(h.W().musBtnLbl), "🔇");
  EXPECT_TRUE(h.engine.host.audio.PlayingLoops().empty());
  h.Tap(*h.W().musBtn);
  const auto& played = h.engine.host.audio.played;
  ASSERT_EQ(played.size() >= 2 ? 2 : 0, 2);
  const auto loops = std::count_if(played.begin(), played.end(), [](const auto& p) { return p.loop; });
  EXPECT_EQ(loops, 2);
  const auto first = std::find_if(played.begin(), played.end(), [](const auto& p) { return p.loop; });
  EXPECT_EQ(first->clip, "music_st_calm");
  EXPECT_EQ(first->group, std::next(first)->group);  // started in step
}

TEST(StealthFlow, TheExitSavesAndReturnsToAWorkingTitleAndARestartResumes) {
  std::string saved;
  {
    StealthHarness h(1280, 720, R"({"st_b": 3, "st_room": 4, "st_perks": "cuff:1"})");
    h.engine.Frame();
    ASSERT_EQ(h.S().Camp.b, 3);
    h.Tap(*h.W().exitBtn);
    EXPECT_EQ(h.app.exits, 1);
    h.engine.Frame();
    EXPECT_EQ(h.app.titles, 1);
    EXPECT_EQ(h.app.stealth, nullptr);
    EXPECT_EQ(h.ui->Find("stealth-ui"), nullptr);
    EXPECT_EQ(h.engine.scene.Find("stealth"), nullptr);
    EXPECT_NE(h.ui->Find("hud"), nullptr);
    h.engine.Frames(3);
    ASSERT_TRUE(h.engine.host.storage.text.has_value());
    saved = *h.engine.host.storage.text;
  }
  StealthHarness again(1280, 720, saved);
  again.engine.Frame();
  EXPECT_EQ(again.S().Camp.b, 3);
  EXPECT_EQ(again.S().Camp.room, 4);
  EXPECT_EQ(again.S().RoomNo, 4);
  EXPECT_EQ(again.S().Camp.Perk("cuff"), 1);
}

TEST(StealthFlow, NoTouchReachesTheMainCanvasBeneath) {
  StealthHarness h(1280, 720);
  h.engine.Frame();
  int mainClicks = 0;
  UiNode& under = Ui::Btn(h.engine.resources, *h.app.hud->safe, 0, 0, 440, 800, true, "under", 20,
                          [&mainClicks] { ++mainClicks; });
  (void)under;
  h.engine.Frame();
  // The empty margin left of the board, and a board cell.
  h.engine.Tap({60, 360});
  h.engine.Frame();
  const Runtime::Rect cell = h.W().cells[3][3]->ScreenRect();
  h.engine.Tap({cell.x + 10, cell.y + 10});
  h.engine.Frame();
  EXPECT_EQ(mainClicks, 0);
  EXPECT_EQ(h.S().Turns, 0);
}

TEST(StealthFlow, AStillBoardLaysNothingOutAgain) {
  StealthHarness h(1280, 720);
  h.engine.Frames(3);
  std::vector<int> before;
  for (UiNode* n : {h.W().hTop, h.W().hOp, h.W().glyph[0][0], h.W().glyph[4][4], h.W().wpnLbl[0]}) {
    before.push_back(n->LayoutCount());
  }
  const Runtime::Color cell = h.W().cells[2][2]->Image()->color;
  h.engine.Frames(60);
  std::vector<int> after;
  for (UiNode* n : {h.W().hTop, h.W().hOp, h.W().glyph[0][0], h.W().glyph[4][4], h.W().wpnLbl[0]}) {
    after.push_back(n->LayoutCount());
  }
  EXPECT_EQ(before, after);
  EXPECT_EQ(h.W().cells[2][2]->Image()->color, cell);
}

TEST(StealthFlow, FireHoldingEachWeaponPlaysItsSound) {
  struct Case {
    const char* weapon;
    const char* sound;
    bool shot;
  };
  const Case cases[] = {{"gun", "fire", true}, {"trap", "trap", false}, {"bomb", "fire", true}};
  for (const Case& c : cases) {
    StealthHarness h(1280, 720);
    h.engine.Frame();
    Stage(h.S(), {.agC = 2, .agR = 3, .agDir = 0, .thieves = {Thief(5, 6, 2)}, .op = Core::OpKind::Sweep});
    const auto& weapons = Core::StealthData::WEAPONS();
    const auto row =
        std::find_if(weapons.begin(), weapons.end(), [&c](const auto& w) { return w.id == c.weapon; });
    h.Tap(*h.W().wpnBtn[static_cast<std::size_t>(row - weapons.begin())]);
    ASSERT_EQ(h.S().Weapon, c.weapon);
    h.engine.host.audio.played.clear();
    h.Tap(*h.W().fireRT);
    const auto sounds = h.engine.host.audio.OneShots();
    ASSERT_FALSE(sounds.empty()) << c.weapon;
    EXPECT_EQ(sounds[0], c.sound) << c.weapon;
    EXPECT_EQ(h.C().Fx().beamT > 0, c.shot) << c.weapon;
  }
}

}  // namespace
}  // namespace Tessivar::Game::Testing
