/*
 * Checks the transient effects (sparks, rings, fallen figures, after-images, camera motion)
 * without an engine, by injecting the random source and the sound callback into Effects. Tests
 * either spawn effects directly or pass game events through ProcessEvents with a bare room as the
 * state, then advance time with StepFx and compare the public lists and timers with worked values.
 * Timers such as slowmoT and punchT also drive the camera helpers, so some tests set them by hand.
 * The last test covers the palette's colour parsing and the choice of beam colour.
 */
#include "game/main/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../core/duel/duel_test_support.h"
#include "game/main/palette.h"

namespace Tessivar::Game {
namespace {

using Core::GameEvent;
using Runtime::Color;
using Runtime::Vec2;
using Runtime::Vec3;

// A fixed sequence standing for the engine's random value, and a log of the sounds named.
struct FxFixture : ::testing::Test {
  // Burst sparks take these in pairs, the first for direction as a fraction of a turn, the second
  // for speed. Six values make three different sparks before the index wraps.
  std::vector<float> randoms{0.0f, 0.0f, 0.25f, 1.0f, 0.5f, 0.5f};
  std::size_t next = 0;
  int draws = 0;
  std::vector<std::string> sounds;
  // The spark count at the moment of each sound, which shows whether a sound came before or after
  // its burst.
  std::vector<std::size_t> particlesAtSound;
  // Declared after the members its callbacks use, so they are constructed before it and destroyed
  // after it.
  Effects fx{[this] {
               ++draws;
               return randoms[next++ % randoms.size()];
             },
             [this](std::string_view s) {
               sounds.emplace_back(s);
               particlesAtSound.push_back(fx.particles.size());
             }};
  Core::DuelTest::BareRoom room;

  void Events(std::vector<GameEvent> evs) { fx.ProcessEvents(evs, room.s); }
};

TEST_F(FxFixture, BurstColoursTakeTurnsAndSpeedsStayInRange) {
  const Color cols[] = {Hex("#ff0000"), Hex("#00ff00"), Hex("#0000ff")};
  fx.SpawnBurst(2, 5, cols, 14, true, WHITE_COL);
  ASSERT_EQ(fx.particles.size(), 14u);
  EXPECT_EQ(draws, 28);  // two draws a spark, nothing else
  for (std::size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(fx.particles[i].col, cols[i % 3]) << i;
    // Cell (2, 5) has its centre at (2 - 3.5, 3.5 - 5) = (-1.5, -1.5): rows count downwards while
    // world y points up.
    EXPECT_EQ(fx.particles[i].p, Vec3(-1.5f, -1.5f, 0));
    const float speed = glm::length(fx.particles[i].v);
    EXPECT_GE(speed, 1.2f * 60 / 44 - 1e-4f);
    EXPECT_LE(speed, 4.6f * 60 / 44 + 1e-4f);
  }
  // u1 = 0, u2 = 0: straight right at the slowest speed; u1 = 0.25, u2 = 1: straight up, fastest.
  EXPECT_NEAR(fx.particles[0].v.x, 1.2f * 60 / 44, 1e-5f);
  EXPECT_NEAR(fx.particles[1].v.y, 4.6f * 60 / 44, 1e-4f);
  ASSERT_EQ(fx.shocks.size(), 1u);
  EXPECT_FLOAT_EQ(fx.shocks[0].rad, 0.18f);
}

TEST_F(FxFixture, SparksFallAndSlowSideways) {
  fx.particles.push_back({.p = {0, 0, 0}, .v = {3, 0, 0}, .life = 1, .col = WHITE_COL});
  fx.StepFx(1.0f / 60, false);
  const Particle& q = fx.particles[0];
  EXPECT_NEAR(q.p.x, 3.0f / 60, 1e-6f);  // moved with the velocity before the step
  EXPECT_NEAR(q.v.x, 3 * 0.96f, 1e-5f);
  EXPECT_NEAR(q.v.y, -10.6f / 60, 1e-5f);
  EXPECT_NEAR(q.life, 1 - 1.68f / 60, 1e-6f);
  // At 1.68 a second a full life lasts about 0.6 s, or 36 frames; with the first step these make
  // 41.
  for (int i = 0; i < 40; ++i) fx.StepFx(1.0f / 60, false);
  EXPECT_TRUE(fx.particles.empty());
}

TEST_F(FxFixture, RingsGrowOrShrinkToTheFloorAndDieInAThirdOfASecond) {
  fx.SpawnCapture(3, 3);
  ASSERT_EQ(fx.shocks.size(), 2u);
  EXPECT_FLOAT_EQ(fx.flash, 1);
  // Nineteen steps leave each ring a life of 1 - 3 x 19/60 = 0.05, so this is the last frame that
  // shows both: one still growing, the other already held at its smallest radius.
  for (int i = 0; i < 19; ++i) fx.StepFx(1.0f / 60, false);
  ASSERT_EQ(fx.shocks.size(), 2u);
  EXPECT_NEAR(fx.shocks[0].rad, 0.18f + 7.8f * 19 / 60, 1e-4f);
  EXPECT_FLOAT_EQ(fx.shocks[1].rad, 0.05f);
  fx.StepFx(1.0f / 60, false);
  EXPECT_TRUE(fx.shocks.empty());  // life 1 - 3 x 20/60 = 0
}

TEST_F(FxFixture, TwoCapturesInOneShot) {
  fx.slowmoT = 0.3f;
  Events({{.kind = "capture", .c = 1, .r = 2}, {.kind = "capture", .c = 5, .r = 6}});
  // A capture refills the slow motion to 1 instead of adding to the 0.3 left, and the later event
  // decides the position: (5 - 3.5, 3.5 - 6).
  EXPECT_FLOAT_EQ(fx.slowmoT, 1);
  EXPECT_EQ(fx.slowmoPos, Vec3(1.5f, -2.5f, 0));
  ASSERT_EQ(fx.fallen.size(), 2u);
  EXPECT_EQ(fx.fallen[0].col, THIEF_COL);
  EXPECT_FALSE(fx.fallen[0].boss);
  EXPECT_FLOAT_EQ(fx.punchT, 0.7f);
  EXPECT_EQ(sounds, (std::vector<std::string>{"capture", "capture"}));
  EXPECT_EQ(fx.particles.size(), 44u);
}

TEST_F(FxFixture, AssassinRoomsAndBossesFallInTheirOwnWay) {
  room.s.assassinMode = true;
  room.s.bossActive = true;
  fx.SpawnFallen(0, 0, room.s);
  EXPECT_EQ(fx.fallen[0].col, ASSASSIN_COL);
  EXPECT_TRUE(fx.fallen[0].boss);
}

TEST_F(FxFixture, EventKindsToEffectsAndSounds) {
  struct Case {
    const char* kind;
    std::size_t sparks, rings;
    std::vector<std::string> sounds;
    float flash, punch;
  };
  const Case cases[] = {
      {"bossSoak", 22, 2, {"boss"}, 1, 0.5f},
      {"minion", 14, 1, {"boss"}, 0, 0},
      {"bossVanish", 14, 1, {"escape"}, 0.35f, 0},
      {"blinkOut", 12, 1, {}, 0, 0},
      {"blinkIn", 12, 1, {"freeze"}, 0, 0},
      {"trapSet", 8, 1, {}, 0, 0},
      {"bombSet", 8, 1, {}, 0, 0},
      {"guardShot", 12, 1, {"hit"}, 1, 0},
      {"decoyPop", 12, 1, {"freeze"}, 0, 0},
      {"decoyOut", 8, 0, {}, 0, 0},
      {"blast", 16, 1, {}, 0, 0},
      {"trap", 18, 1, {"scream", "trap"}, 0, 0.5f},
      {"relicGrab", 16, 1, {"boss"}, 0, 0},
      {"relicBack", 14, 1, {}, 0, 0},
      {"ice", 12, 1, {}, 0, 0},
      {"guardDown", 8, 0, {"break"}, 0, 0},
      {"split", 14, 1, {"break"}, 0, 0.4f},
      {"bombBoom", 22, 1, {"break", "boss"}, 0.6f, 0.8f},
      {"rapid", 0, 0, {}, 0, 0},
      {"civDown", 0, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    // A new object for each row, since sparks, rings and timers would otherwise carry over from
    // the row before. The sounds still go to the fixture's list, hence the clear.
    Effects fresh([] { return 0.5f; }, [&](std::string_view s) { sounds.emplace_back(s); });
    sounds.clear();
    const GameEvent ev{.kind = c.kind, .c = 4, .r = 4};
    fresh.ProcessEvents(std::span<const GameEvent>(&ev, 1), room.s);
    EXPECT_EQ(fresh.particles.size(), c.sparks) << c.kind;
    EXPECT_EQ(fresh.shocks.size(), c.rings) << c.kind;
    EXPECT_EQ(sounds, c.sounds) << c.kind;
    EXPECT_FLOAT_EQ(fresh.flash, c.flash) << c.kind;
    EXPECT_FLOAT_EQ(fresh.punchT, c.punch) << c.kind;
    EXPECT_TRUE(fresh.fallen.empty()) << c.kind;
  }
}

TEST_F(FxFixture, TrapScreamsBeforeItsBurstAndBombsSoundAfter) {
  Events({{.kind = "trap", .c = 2, .r = 2}});
  EXPECT_EQ(particlesAtSound, (std::vector<std::size_t>{0, 0}));
  // Without this the bomb's entries would follow the trap's two. No step runs in between, so the
  // trap's 18 sparks are still there and the bomb's 22 bring the count to 40.
  particlesAtSound.clear();
  Events({{.kind = "bombBoom", .c = 2, .r = 2}});
  EXPECT_EQ(particlesAtSound, (std::vector<std::size_t>{40, 40}));
}

TEST_F(FxFixture, BossSoakKeepsALongerSlowMotion) {
  // The soak raises slow motion to at least 0.55 and never shortens it: 0.8 stays, 0.1 becomes
  // 0.55.
  fx.slowmoT = 0.8f;
  Events({{.kind = "bossSoak", .c = 0, .r = 0}});
  EXPECT_FLOAT_EQ(fx.slowmoT, 0.8f);
  fx.slowmoT = 0.1f;
  Events({{.kind = "bossSoak", .c = 0, .r = 0}});
  EXPECT_FLOAT_EQ(fx.slowmoT, 0.55f);
  EXPECT_TRUE(fx.fallen.empty());
}

TEST_F(FxFixture, SlowMotionSlowsTheMuzzleButNotTheStamp) {
  fx.slowmoT = 1;
  fx.UpdateSimScale();
  EXPECT_FLOAT_EQ(fx.simScale, 0.25f);
  fx.muzzleLife = 1;
  fx.Arrest("x");
  EXPECT_FLOAT_EQ(fx.punchT, 1);
  fx.StepFx(0.1f, false);
  // The muzzle sees 0.1 x 0.25 = 0.025 s of scaled time and drops to 0.82; the stamp, the punch
  // and the slow motion itself run on the full 0.1 s.
  EXPECT_NEAR(fx.muzzleLife, 1 - 7.2f * 0.025f, 1e-6f);
  EXPECT_NEAR(fx.arrestLife, 1 - 1.08f * 0.1f, 1e-6f);
  EXPECT_NEAR(fx.punchT, 1 - 0.32f, 1e-6f);
  EXPECT_NEAR(fx.slowmoT, 1 - 0.1f / 0.9f, 1e-6f);
}

TEST_F(FxFixture, FallenFiguresExpireOnlyOutsideTheTutorial) {
  fx.SpawnFallenAt({0, 0, 0}, THIEF_COL, false);
  // Time under the tutorial still counts towards the figure's age; only its removal is held back,
  // so the next short step outside it clears the figure at once.
  fx.StepFx(2.8f, true);
  EXPECT_EQ(fx.fallen.size(), 1u);
  fx.StepFx(0.01f, false);
  EXPECT_TRUE(fx.fallen.empty());
}

TEST_F(FxFixture, AfterImagesArePacedWhileSlowMotionIsStrong) {
  fx.slowmoT = 1;
  int ticks = 0;
  for (int i = 0; i < 30; ++i) {
    // ghostTick is read after every step because it holds for that frame only.
    fx.StepFx(0.02f, false);
    ticks += fx.ghostTick ? 1 : 0;
  }
  // Slow motion stays above 0.2 through all 30 frames: a tick every third frame of 0.02 s.
  EXPECT_EQ(ticks, 10);
  fx.ghosts.push_back({.p = {0, 0, 0}, .R = 0.56f, .life = 1, .col = THIEF_COL});
  fx.StepFx(0.4f, false);
  EXPECT_TRUE(fx.ghosts.empty());
}

TEST_F(FxFixture, CameraZoomsTowardTheCaptureAndPunches) {
  fx.slowmoT = 1;
  fx.slowmoPos = {2, -1, 0};
  EXPECT_NEAR(fx.FlatSize(5), 0.84f * 5, 1e-5f);
  // At full slow motion the view moves 28% of the way to the capture: x = 0 + 0.28 x 2, y = 1 -
  // 0.28 x 2 = 0.44. The 3D focus moves by the same share.
  const Vec2 c = fx.FlatCentre({0, 1});
  EXPECT_NEAR(c.x, 0.56f, 1e-5f);
  EXPECT_NEAR(c.y, 1 - 0.56f, 1e-5f);
  const Vec3 f = fx.Focus3D({0, 0, -1});
  EXPECT_NEAR(f.z, -0.72f, 1e-5f);
  fx.slowmoT = 0;
  fx.punchT = 1;
  EXPECT_NEAR(fx.HalfHeight3D(6), 0.95f * 6, 1e-5f);
  // slowmoPos still holds the old capture, but with slowmoT at 0 it has no pull.
  EXPECT_EQ(fx.FlatCentre({0, 1}), Vec2(0, 1));
}

TEST_F(FxFixture, ResetsDropWhatTheyShould) {
  fx.SpawnCapture(1, 1);
  fx.SpawnFallenAt({0, 0, 0}, THIEF_COL, false);
  fx.ghosts.push_back({});
  fx.tutFallenIdx.insert(0);
  fx.sirenLife = 1;
  fx.ResetForTutorial();
  EXPECT_TRUE(fx.particles.empty() && fx.shocks.empty() && fx.fallen.empty() && fx.tutFallenIdx.empty());
  // The tutorial reset leaves after-images alone; the room reset below drops them too.
  EXPECT_EQ(fx.ghosts.size(), 1u);
  EXPECT_FLOAT_EQ(fx.flash, 0);
  fx.slowmoT = 1;
  fx.simScale = 0.25f;
  fx.ResetRoom();
  EXPECT_TRUE(fx.ghosts.empty());
  EXPECT_FLOAT_EQ(fx.slowmoT, 0);
  EXPECT_FLOAT_EQ(fx.simScale, 1);
  EXPECT_FLOAT_EQ(fx.sirenLife, 1);  // the room reset sets the siren itself
}

TEST(Palette, HexAndBeamColours) {
  EXPECT_EQ(Hex("#ff8000"), Color(1, 128.0f / 255, 0, 1));
  // A missing # or a bad digit gives white instead of an error.
  EXPECT_EQ(Hex("ff8000"), WHITE_COL);
  EXPECT_EQ(Hex("#ff80zz"), WHITE_COL);
  Core::DuelTest::BareRoom room;
  room.s.weapon = "shotgun";
  // A coloured beam keeps its colour whatever the weapon; a white one takes the weapon's own.
  EXPECT_EQ(BeamColorOf(room.s, 'R'), *BeamCol('R'));
  EXPECT_EQ(BeamColorOf(room.s, 'W'), Hex("#ff8c42"));
  room.s.weapon = "nothing";
  EXPECT_EQ(BeamColorOf(room.s, std::nullopt), *BeamCol('W'));
  room.s.beamColor = 'G';
  // The room's beamColor replaces white.
  EXPECT_EQ(BeamColorOf(room.s, 'W'), *BeamCol('G'));
}

}  // namespace
}  // namespace Tessivar::Game
