// The stealth screen's parts on their own: the saved campaign's keys and their limits, the flat
// board's cells, the HUD and panel texts, the status line, the tension music and the effects.
#include <gtest/gtest.h>

#include "core/random.h"
#include "game/stealth/stealth_camp.h"
#include "game/stealth/stealth_hud.h"
#include "tests/game/stealth/stealth_harness.h"
#include "tests/game/stealth/stealth_rooms.h"

namespace Tessivar::Game::Testing {
namespace {

using namespace Stealth;
using Core::SThief;
using Core::ThiefType;

// Checks the screen's parts below the level of a whole game, comparing what they return with exact
// texts, numbers and colours. Tests of the room's texts, cells and arrest hint share the fixture:
// it generates a room from a fixed seed, then Stage swaps the contents for hand-placed ones while
// the generated doors remain. The campaign tests instead go through Settings over an in-memory
// storage, so that saving and loading meet only there. The effects and layout tests run a
// StealthHarness, which has no controller or widgets to ask for until it has run a frame.
class StealthScreenTest : public ::testing::Test {
 protected:
  StealthScreenTest() : s(rng) { s.NewRoom(0, 0); }
  // Declared before s because members are built in declaration order and s is constructed from it.
  // Swapped, s would be handed a generator that does not exist yet.
  Core::SeededRng rng{42};
  Core::StealthState s;
};

TEST(StealthCamp, DamagedStoredValuesAreHeldToPlayableRanges) {
  struct Case {
    const char* json;
    int b, room, rocks, traps, ice, total;
  };
  // A whole number out of range is held to the nearest limit: 99 becomes 10, -4 becomes 0,
  // 2000000000 becomes 1000000000. A value that is no 32-bit whole number gives the default
  // instead, so text, 1.5 and 99999999999 load as if the key were absent, and that last total
  // comes out as 0, not as the upper limit.
  const Case cases[] = {
      {R"({})", 0, 0, 3, 2, 2, 0},
      {R"({"st_b": 99, "st_room": 40, "st_rocks": 100000000, "st_traps": -4, "st_ice": 7, "st_total": 2000000000})",
       10, 9, 9999, 0, 7, 1000000000},
      {R"({"st_b": -3, "st_room": -1, "st_total": -2100000000})", 0, 0, 3, 2, 2, -1000000000},
      {R"({"st_b": "x", "st_rocks": 1.5, "st_total": 99999999999})", 0, 0, 3, 2, 2, 0},
  };
  for (const Case& c : cases) {
    TestSupport::MemoryStorage storage;
    storage.text = c.json;
    Runtime::Settings settings(storage, nullptr);
    Core::StealthCamp camp;
    LoadCamp(settings, camp);
    EXPECT_EQ(camp.b, c.b) << c.json;
    EXPECT_EQ(camp.room, c.room) << c.json;
    EXPECT_EQ(camp.rocks, c.rocks) << c.json;
    EXPECT_EQ(camp.traps, c.traps) << c.json;
    EXPECT_EQ(camp.ice, c.ice) << c.json;
    EXPECT_EQ(camp.total, c.total) << c.json;
    EXPECT_EQ(camp.bombs, 2) << c.json;
  }
}

TEST(StealthCamp, EveryFieldSurvivesASaveAndAReopen) {
  Core::StealthCamp saved;
  saved.b = 3;
  saved.room = 7;
  saved.rocks = 5;
  saved.traps = 1;
  saved.ice = 4;
  saved.total = 1234;
  saved.perks = {{"silencer", 1}, {"cuff", 2}};
  TestSupport::MemoryStorage storage;
  {
    // This Settings is gone before the next one opens, so what is read back can only have come
    // through the storage and not from values still held in memory.
    Runtime::Settings settings(storage, nullptr);
    SaveCamp(settings, saved);
  }
  const Runtime::Settings reopened(storage, nullptr);
  Core::StealthCamp camp;
  camp.bombs = 5;  // the bombs are no stored field: the camp keeps its own
  LoadCamp(reopened, camp);
  EXPECT_EQ(camp.b, saved.b);
  EXPECT_EQ(camp.room, saved.room);
  EXPECT_EQ(camp.rocks, saved.rocks);
  EXPECT_EQ(camp.traps, saved.traps);
  EXPECT_EQ(camp.ice, saved.ice);
  EXPECT_EQ(camp.total, saved.total);
  EXPECT_EQ(camp.perks, saved.perks);
  // Five differs from the 2 that a new camp starts with, so a load that reset the bombs to their
  // default would show here.
  EXPECT_EQ(camp.bombs, 5);
}

TEST(StealthCamp, PerkTextsParseLeniently) {
  struct Case {
    const char* text;
    PerkLevels want;
  };
  // A bad entry is dropped alone and its neighbours stay: the empty one, cuff:x and ghost:1:2 go,
  // silencer and scout remain. Levels that parse are held to 0 through 9, so -2 gives 0 and
  // 2147483647 gives 9, while one more than that is no number at all and loses its entry. A
  // repeated name takes its last level, and an unknown name is kept.
  const Case cases[] = {
      {"", {}},
      {"silencer:2,,cuff:x,ghost:1:2,scout:1", {{"silencer", 2}, {"scout", 1}}},
      {"cuff:1,scout:2,cuff:3", {{"cuff", 3}, {"scout", 2}}},
      {"cuff: +4 ,soft:-2,scout:2147483647", {{"cuff", 4}, {"soft", 0}, {"scout", 9}}},
      // Not numbers: out of 32 bits, two signs. Every blank control character is trimmed.
      {"scout:2147483648,soft:+-1,cuff:-2147483649,ghost:\v\f3\t", {{"ghost", 3}}},
      {"nosuch:2", {{"nosuch", 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePerks(c.text), c.want) << c.text;
  // The order given is the order written, not the alphabetical one, so saving a loaded text does
  // not shuffle it.
  EXPECT_EQ(FormatPerks({{"silencer", 1}, {"cuff", 2}}), "silencer:1,cuff:2");
}

TEST(StealthCamp, AnUnknownPerkIsKeptAndSavedButNotShown) {
  TestSupport::MemoryStorage storage;
  storage.text = R"({"st_perks": "nosuch:2,cuff:2"})";
  Runtime::Settings settings(storage, nullptr);
  Core::SeededRng rng(1);
  Core::StealthState s(rng);
  LoadCamp(settings, s.Camp);
  s.NewRoom(s.Camp.b, s.Camp.room);
  const std::string line = HudPerks(s);
  EXPECT_EQ(line.find("nosuch"), std::string::npos);
  // The known perk's level is on the line, which shows that the unknown one was left out by itself
  // and that the line is not simply empty.
  EXPECT_NE(line.find("×2"), std::string::npos);
  SaveCamp(settings, s.Camp);
  EXPECT_EQ(settings.GetString("st_perks"), "nosuch:2,cuff:2");
  // The whole save costs one write: the keys do not go to the storage one at a time, and neither
  // loading nor opening the room writes anything.
  EXPECT_EQ(storage.writes, 1);
}

TEST_F(StealthScreenTest, TheFlatBoardShowsEveryElement) {
  Stage(s, {.agC = 1, .agR = 1, .agDir = 0, .thieves = {}, .op = Core::OpKind::Sweep});
  s.Hides = {{1, 1}, {2, 2}};
  s.Obstacles = {{3, 2}};
  s.Ice = {{.c = 4, .r = 2, .ttl = 3}};
  s.Smoke = {{5, 2}}, s.smokeTtl = {2};
  s.Traps = {{6, 2}};
  s.Bombs = {{.c = 2, .r = 5, .ttl = 3}};
  s.Portals = {{3, 5}, {4, 6}};
  s.Cams = {{.c = 6, .r = 6, .dir = 2}};
  SThief calm = Thief(2, 3, 1, ThiefType::Shield);
  calm.loot = true;
  SThief alert = Thief(5, 2, 2);  // in the smoke: no sight cells of its own
  alert.alert = true;
  s.Thieves = {calm, alert};
  // Taken once the smoke, thieves and camera are all in place, since it reflects the room as it
  // stands at the call. It is indexed by column times 8 plus row, so cell 4,2 is entry 34; a 1
  // marks a thief's sight and a 2 a camera's.
  const auto sight = SightMap(s);
  struct Case {
    int c, r;
    const char* glyph;
  };
  // Whoever stands on a cell is drawn over what lies there: the star hides the hiding place at
  // 1,1, and the alerted thief the smoke at 5,2. A thief's text is built up in parts: at 2,3 the
  // sleep sign for calm, the arrow for direction 1, the mark of the shield type, then the loot. A
  // bomb adds the turns it has left, here 3.
  const Case cases[] = {
      {1, 1, "★→"}, {2, 2, "🌿"}, {3, 2, "▨"},   {4, 2, "❄"},     {6, 2, "◆"},
      {2, 5, "✹3"}, {3, 5, "◉"}, {6, 6, "캠←"}, {2, 3, "💤↓방◆"}, {5, 2, "❗←"},
  };
  for (const Case& c : cases) EXPECT_EQ(FlatCellAt(s, sight, c.c, c.r).glyph, c.glyph) << c.c << "," << c.r;
  // The doors come from the generated room, so their cells are read from the state and not written
  // down.
  EXPECT_EQ(FlatCellAt(s, sight, s.Next->c, s.Next->r).glyph, "잠김");
  EXPECT_EQ(FlatCellAt(s, sight, s.Entry->c, s.Entry->r).glyph, "뒷문");
  EXPECT_EQ(FlatCellAt(s, sight, s.Escape->c, s.Escape->r).glyph, "비상");
  // The agent on a hide takes the hidden colour.
  EXPECT_EQ(FlatCellAt(s, sight, 1, 1).color, (Color{0.13f, 0.6f, 0.45f, 1}));
  // The thief in smoke lights no cell; the calm one looks down its column, and a camera's sight wins.
  for (const Core::SPt p : s.ViewCells(alert)) EXPECT_NE(sight[static_cast<std::size_t>(p.c * 8 + p.r)], 1);
  for (const Core::SPt p : s.CamCells(s.Cams[0]))
    EXPECT_EQ(sight[static_cast<std::size_t>(p.c * 8 + p.r)], 2);
  // The size does not follow from the number of characters alone: both pairs have two, yet the
  // star with an arrow stays at 26 and the emoji with an arrow drops to 18. An emoji by itself
  // keeps 26.
  EXPECT_EQ(GlyphFontSize("★→"), 26);
  EXPECT_EQ(GlyphFontSize("💤→"), 18);
  EXPECT_EQ(GlyphFontSize("🌿"), 26);
}

TEST_F(StealthScreenTest, WeaponButtonsShowTheirCountsTheBombsIncluded) {
  s.TrapLeft = 0, s.BombLeft = 2, s.IceLeft = 1;
  for (const Core::StealthWeapon& w : Core::StealthData::WEAPONS()) {
    const std::string label = WeaponLabel(s, w);
    // The lock is tested first because it replaces the whole label, whatever the count. An
    // unlocked weapon that has run out still shows its name with ×0.
    if (!s.Unlocked(w)) {
      EXPECT_EQ(label, "🔒") << w.id;
    } else if (w.id == "trap") {
      EXPECT_EQ(label, w.name + " ×0");
    } else if (w.id == "bomb") {
      EXPECT_EQ(label, w.name + " ×2");
    } else if (!w.ammo) {
      EXPECT_EQ(label, w.name) << w.id;
    }
  }
}

TEST_F(StealthScreenTest, TheClearPanelCountsArrestsAsTheHudDoes) {
  // A target room secured with one thief still at large.
  SThief target = Thief(2, 2, 0);
  SThief other = Thief(5, 5, 0);
  target.target = true;
  Stage(s, {.agC = 1, .agR = 1, .agDir = 0, .thieves = {target, other}, .op = Core::OpKind::Target});
  // Removed from the list directly while Total keeps the 2 that Stage set. With one thief left on
  // the board and none escaped, 2 - 1 - 0 leaves one arrest.
  s.Thieves.erase(s.Thieves.begin());
  s.Cleared = true;
  s.Over = "clear";
  EXPECT_EQ(Arrests(s), 1);
  EXPECT_NE(OverText(s, "").find("검거 1/2"), std::string::npos);
  EXPECT_NE(HudTop(s).find("검거 1/2"), std::string::npos);
}

// The HUD counts the room from one and the turns taken; a timed operation also the turns left,
// never fewer than none.
TEST_F(StealthScreenTest, TheHudCountsTheRoomAndTheTurnsLeft) {
  Stage(s, {.agC = 1, .agR = 1, .agDir = 0, .thieves = {Thief(5, 5, 0)}, .op = Core::OpKind::Timed});
  s.TurnLimit = 14;
  struct Case {
    int turns;
    const char* left;
  };
  // With a limit of 14, five turns leave 9; sixteen would leave -2, which is shown as 0.
  for (const Case& c :
       {Case{0, "(남은 14턴)"}, Case{5, "(남은 9턴)"}, Case{14, "(남은 0턴)"}, Case{16, "(남은 0턴)"}}) {
    s.Turns = c.turns;
    EXPECT_NE(HudOp(s).find(c.left), std::string::npos) << HudOp(s);
    EXPECT_NE(HudTop(s).find("턴 " + std::to_string(c.turns) + " "), std::string::npos) << HudTop(s);
  }
  EXPECT_NE(HudTop(s).find("(" + std::to_string(s.RoomNo + 1) + "/" + std::to_string(Core::SG::ROOMS) + ")"),
            std::string::npos);
  // Stage does not touch TurnLimit, so the 14 is still set here. The turns left vanish because of
  // the kind of operation, not for want of a limit.
  Stage(s, {.agC = 1, .agR = 1, .agDir = 0, .thieves = {Thief(5, 5, 0)}, .op = Core::OpKind::Target});
  EXPECT_EQ(HudOp(s).find("남은"), std::string::npos);
}

TEST_F(StealthScreenTest, StatusLinesFollowTheirEvents) {
  const auto ev = [](const char* kind, int n = 0, std::optional<std::string> how = std::nullopt,
                     std::optional<std::string> msg = std::nullopt) {
    Core::SEv e(kind);
    e.n = n, e.how = std::move(how), e.msg = std::move(msg);
    return e;
  };
  struct Case {
    Core::SEv e;
    // No value means that the event has no line of its own, as with turn and boom; an empty string
    // is a line that blanks the old one, as with escape.
    std::optional<std::string> want;
  };
  // The points are printed as the event carries them: the ×2 of an arrest from behind is only
  // wording, and its 200 comes out as +200, not 400.
  const Case cases[] = {
      {ev("escaped", -200), "🚪 놓쳤다 -200점"},
      {ev("capture", 200, "bump"), "🤫 등뒤 포박! ×2  +200"},
      {ev("capture", 100, "trap"), "🪤 덫 검거! +100"},
      {ev("capture", 100, "fire"), "🎯 검거! +100"},
      {ev("bonus", 500, std::nullopt, "ghost"), "🥷 완전 잠입! +500"},
      {ev("bonus", 300, std::nullopt, "silent"), "🔇 무발포! +300"},
      {ev("lured", 0), "🪨 던졌지만 아무도 안 낚였다 (경계 중인 도둑은 안 속는다)"},
      {ev("opFail", 0, std::nullopt, "X"), "🚨 X"},
      // After a thief got away with the loot, no older line lingers for the failure panel.
      {ev("escape"), ""},
      {ev("turn"), std::nullopt},
      {ev("boom"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusAfter(c.e, s), c.want) << c.e.t;
}

TEST_F(StealthScreenTest, TheArrestButtonLightsForAThiefThatCannotGetAway) {
  struct Case {
    int thiefDir;
    bool boxedIn;
    bool chance;
  };
  // The agent at 3,3 faces the thief at 4,3. Direction 0 turns the thief's back to the agent,
  // which is enough by itself; direction 2 faces the agent and needs the box; direction 1 looks
  // aside with free cells around, so there is no chance.
  const Case cases[] = {{0, false, true}, {2, true, true}, {1, false, false}};
  for (const Case& c : cases) {
    Stage(s,
          {.agC = 3, .agR = 3, .agDir = 0, .thieves = {Thief(4, 3, c.thiefDir)}, .op = Core::OpKind::Sweep});
    // These are three of the four neighbours of 4,3, and the agent stands on the last. Stage
    // empties the obstacles on each pass, so the box does not carry over to the next case.
    if (c.boxedIn) s.Obstacles = {{5, 3}, {4, 2}, {4, 4}};
    EXPECT_EQ(ArrestChance(s), c.chance) << c.thiefDir;
  }
}

TEST(StealthAudioTest, TensionFollowsTheThieves) {
  Core::SeededRng rng(3);
  Core::StealthState s(rng);
  s.NewRoom(0, 0);
  Stage(s, {.agC = 1,
            .agR = 1,
            .agDir = 0,
            .thieves = {Thief(5, 5, 0), Thief(6, 6, 0), Thief(2, 6, 0)},
            .op = Core::OpKind::Sweep});
  EXPECT_FLOAT_EQ(StealthAudio::TargetTension(&s), 0);
  s.Thieves[0].alert = true;
  EXPECT_FLOAT_EQ(StealthAudio::TargetTension(&s), 0.7f);
  s.Thieves[1].alert = s.Thieves[2].alert = true;
  EXPECT_FLOAT_EQ(StealthAudio::TargetTension(&s), 1);
  s.Thieves[0].alert = s.Thieves[1].alert = s.Thieves[2].alert = false;
  // Zero already counts as a lock and raises the tension to full with no thief alerted; the value
  // for no lock is -1, set further down.
  s.Thieves[2].lockLeft = 0;
  EXPECT_FLOAT_EQ(StealthAudio::TargetTension(&s), 1);
  // The lock is still set, so this shows that a finished room outranks it.
  s.Over = "clear";
  EXPECT_FLOAT_EQ(StealthAudio::TargetTension(&s), 0);

  TestSupport::TestHost host;
  Runtime::AudioPlayers players(host.audio);
  Runtime::Scene scene;
  Runtime::Settings settings(host.storage, nullptr);
  StealthAudio audio(scene, players, settings);
  audio.InitMusicSt();
  s.Over.reset();
  s.Thieves[2].lockLeft = -1;
  s.Thieves[0].alert = true;
  // The tension glides to its target, so it is given 112 short steps, 1.12 seconds in all, to come
  // within a thousandth of 0.7.
  for (int i = 0; i < 112; ++i) audio.UpdateMusicSt(0.01f, &s);
  EXPECT_NEAR(audio.Tension(), 0.7f, 1e-3f);
  std::vector<float> volumes;
  for (const auto& [id, voice] : host.audio.voices) volumes.push_back(voice.volume);
  // An assertion that stops the test, because the two lines after it index the list.
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_NEAR(volumes[0], 0.3425f, 1e-3f);
  EXPECT_NEAR(volumes[1], 0.35f, 1e-3f);
  audio.UpdateMusicSt(2, nullptr);  // a long frame snaps to the target
  EXPECT_FLOAT_EQ(audio.Tension(), 0);
}

TEST(StealthFxTest, EventsPlayTheirSoundsAndBurstOnlyIn3D) {
  for (const bool use3D : {false, true}) {
    StealthHarness h(1280, 720);
    // The controller is made when the app is created, in the loop's first frame; before that h.C()
    // would dereference an empty pointer.
    h.engine.Frame();
    // A separate effects object on the harness's context and audio. The harness itself always
    // enters in the flat view, so the 3D case is chosen by this flag alone.
    StealthFx fx(*h.engine.context, h.C().Audio(), use3D);
    // Drops the sounds that entering the mode may have played, so that the list below holds those
    // of the four events only.
    h.engine.host.audio.played.clear();
    Core::SEv bump("capture");
    bump.c = 2, bump.r = 3, bump.how = "bump";
    fx.FxFor(bump, h.S());
    fx.FxFor(Core::SEv("alert"), h.S());
    fx.FxFor(Core::SEv("escape"), h.S());
    fx.FxFor(Core::SEv("lured"), h.S());
    EXPECT_EQ(h.engine.host.audio.OneShots(),
              (std::vector<std::string>{"capture", "boss", "siren", "escape", "boss"}));
    EXPECT_FLOAT_EQ(fx.punchT, 1);
    EXPECT_FLOAT_EQ(fx.flashT, 1);
    EXPECT_EQ(fx.flashCol, (Color{1, 0.2f, 0.2f, 1}));  // the later event's colour
    EXPECT_EQ(fx.fxParts.size(), use3D ? 20u : 0u);
    EXPECT_EQ(fx.fxRings.size(), use3D ? 1u : 0u);
    if (use3D) {
      EXPECT_EQ(fx.fxRings[0].col, Palettes::Gold[0]);
      // Sixty steps make one second, by which time the particles, ring, punch and flash must all
      // have run out.
      for (int i = 0; i < 60; ++i) fx.StepFx(1.0f / 60);
      EXPECT_FALSE(fx.FxActive());
    }
  }
}

TEST(StealthLayout, TheReferenceScreenAndANotchedPhone) {
  EXPECT_FLOAT_EQ(ScaleFac(1280, 720), 1);
  EXPECT_GE(ScaleFac(1280, 0), 0.01f);
  // A height of 0 is scaled as a height of 1 would be, so a screen without a size yet still gives
  // a usable, positive factor.
  EXPECT_FLOAT_EQ(ScaleFac(1280, 0), ScaleFac(1280, 1));
  {
    StealthHarness h(1280, 720);
    h.engine.Frames(2);
    const Runtime::Rect grid = h.W().grid->ScreenRect();
    // The board is centred: (1280 - 592) / 2 is 344 and (720 - 592) / 2 is 64.
    EXPECT_NEAR(grid.x, 344, 0.01f);
    EXPECT_NEAR(grid.y, 64, 0.01f);
    EXPECT_NEAR(grid.width, 592, 0.01f);
    EXPECT_NEAR(h.W().wpnBtn[0]->ScreenRect().x, 972, 0.01f);
    EXPECT_NEAR(h.W().wpnBtn[1]->ScreenRect().x, 1122, 0.01f);
    EXPECT_NEAR(h.W().hTop->ScreenRect().x, 48, 0.01f);
    EXPECT_NEAR(h.W().wpnBtn[2]->ScreenRect().y + 42, 720 - 108, 0.01f);
  }
  {
    // At the reference screen a canvas unit is a pixel: every control's rectangle (x, y from the
    // bottom-left) and font size, with the panels' contents, and the order they draw in.
    StealthHarness h(1280, 720);
    h.engine.Frames(2);
    StealthWidgets& w = h.W();
    struct Row {
      const char* what;
      UiNode* node;
      Runtime::Rect rect;
      int font;  // the node's own text, or its button label's; 0 for none
    };
    // The cells are 72 wide and 74 apart, so column 7 starts 7 × 74 = 518 into the grid, and row 7
    // is the bottom one. Weapons fill two columns, 150 apart, in rows 48 apart: button 4 starts a
    // new row below button 3, at 570 - 48 = 522. The pad's buttons are 92 wide but step by 78,
    // from 120 to 198 to 276.
    const Row rows[] = {
        {"hTop", w.hTop, {48, 610, 340, 92}, 20},
        {"hOp", w.hOp, {48, 546, 340, 58}, 18},
        {"hStatus", w.hStatus, {48, 464, 340, 78}, 17},
        {"hPerks", w.hPerks, {48, 406, 340, 54}, 15},
        {"music", w.musBtn, {1224, 666, 48, 40}, 20},  // kept inside the right edge
        {"exit", w.exitBtn, {1168, 666, 48, 40}, 14},
        {"weapon 3", w.wpnBtn[3], {1122, 570, 144, 42}, 15},
        {"weapon 4", w.wpnBtn[4], {972, 522, 144, 42}, 15},
        {"arrest", w.arrestRT, {972, 118, 144, 66}, 19},
        {"wait", w.waitRT, {972, 32, 144, 78}, 19},
        {"fire", w.fireRT, {1122, 32, 144, 78}, 23},
        {"pad", w.padRT, {120, 26, 248, 248}, 0},
        {"up", w.dirBtn[3], {198, 182, 92, 92}, 38},
        {"left", w.dirBtn[2], {120, 104, 92, 92}, 38},
        {"right", w.dirBtn[0], {276, 104, 92, 92}, 38},
        {"down", w.dirBtn[1], {198, 26, 92, 92}, 38},
        {"cell 7,7", w.cells[7][7], {344 + 518, 66, 72, 72}, 0},
        {"over text", w.overT, {40, 280, 1200, 300}, 34},
        {"over button", w.overBtn, {440, 186, 400, 88}, 28},
        {"perk 0", w.perkBtn[0], {25, 215, 390, 270}, 27},
        {"perk 2", w.perkBtn[2], {865, 215, 390, 270}, 27},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      const Runtime::Rect r = row.node->ScreenRect();
      EXPECT_NEAR(r.x, row.rect.x, 0.01f);
      EXPECT_NEAR(r.y, row.rect.y, 0.01f);
      EXPECT_NEAR(r.width, row.rect.width, 0.01f);
      EXPECT_NEAR(r.height, row.rect.height, 0.01f);
      const UiNode* text = row.node->Label() ? row.node : LabelOf(*row.node);
      if (row.font) {
        // A missing label reads as -1, so the row fails with its name in the trace instead of
        // crashing on a null pointer.
        EXPECT_EQ(text && text->Label() ? text->Label()->fontSize : -1, row.font);
      }
    }
    // The heading is found by position, as the panel's last child; anything added to the panel
    // after it would be measured in its place.
    const UiNode& heading = *w.perksP->Children().back();
    EXPECT_EQ(heading.Label()->fontSize, 34);
    EXPECT_NEAR(heading.ScreenRect().x, 90, 0.01f);
    EXPECT_NEAR(heading.ScreenRect().y, 533, 0.01f);

    // Later siblings draw over earlier ones: background, grid, HUD lines, top buttons, weapons,
    // arrest, wait, fire, pad, then the two panels over everything.
    std::vector<const UiNode*> order;
    for (const auto& child : w.root->Children()) order.push_back(child.get());
    std::vector<const UiNode*> want = {w.background, w.grid,   w.hTop,   w.hOp,
                                       w.hStatus,    w.hPerks, w.musBtn, w.exitBtn};
    want.insert(want.end(), w.wpnBtn.begin(), w.wpnBtn.end());
    want.insert(want.end(), {w.arrestRT, w.waitRT, w.fireRT, w.padRT, w.overP, w.perksP});
    EXPECT_EQ(order, want);
    std::vector<const UiNode*> pad;
    for (const auto& child : w.padRT->Children()) pad.push_back(child.get());
    // Up, left, right, down: the order of creation, while the index of each button is its
    // direction, with 0 right, 1 down, 2 left and 3 up.
    EXPECT_EQ(pad, (std::vector<const UiNode*>{w.dirBtn[3], w.dirBtn[2], w.dirBtn[0], w.dirBtn[1]}));
  }
  {
    StealthHarness h(844, 390, std::nullopt, nullptr, 47);
    h.engine.Frames(2);
    EXPECT_NEAR(h.W().hTop->ScreenRect().x, 48, 0.01f);  // 47 px of notch, and 48 at least
    // A notch deeper than the minimum margin of 48 sets the margin itself, so the text moves to
    // 90.
    StealthHarness deep(844, 390, std::nullopt, nullptr, 90);
    deep.engine.Frames(2);
    EXPECT_NEAR(deep.W().hTop->ScreenRect().x, 90, 0.01f);
    // Every control stays on the screen.
    for (UiNode* n : {deep.W().musBtn, deep.W().exitBtn, deep.W().fireRT, deep.W().padRT}) {
      const Runtime::Rect r = n->ScreenRect();
      EXPECT_GE(r.x, 0);
      // Half a pixel of slack past the width of 844 for the rounding of scaled positions.
      EXPECT_LE(r.x + r.width, 844.5f);
    }
  }
}

}  // namespace
}  // namespace Tessivar::Game::Testing
