/*
 * Checks the board rules by setting up a bare room's fields by hand and asking the state about
 * single cells. What stops a walker, what refuses a mirror and what a shot meets are separate
 * questions with different answers for the same cell. Several tests change one field and ask again
 * on the same room, so their statements depend on the order they stand in.
 */
#include <gtest/gtest.h>

#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;
using MB = DuelState::MirrorBlock;

TEST(DuelBoard, DataTablesEdges) {
  EXPECT_EQ(DuelData::StageClearBonus(-1), 500);
  EXPECT_EQ(DuelData::StageClearBonus(9), 1400);
  EXPECT_EQ(DuelData::BossWeaponOf(12).fx, "all");
  EXPECT_EQ(DuelData::BossWeaponOf(-3).fx, "blast");
  BareRoom room;
  const UpgradeDef& curse = DuelData::UP_CURSE()[3];
  ASSERT_EQ(curse.key, "up.curse.mirror2");
  // Taken twice, the curse still stops at -1, which leaves one of the usual two mirrors, while the
  // money comes to 2800 over both. LoadRun returns the same -1, so the change has reached the
  // store.
  room.s.ApplyUpgrade(curse);
  room.s.ApplyUpgrade(curse);
  EXPECT_EQ(room.s.Run.mirror, -1);
  EXPECT_EQ(room.s.Money(), 1000 + 2800);
  EXPECT_EQ(room.s.LoadRun().mirror, -1);
}

TEST(DuelBoard, DoorsShuttersAndTheBasket) {
  BareRoom room;
  DuelState& s = room.s;
  // With the list empty DOOR() still names a cell, but IsDoor does not count that cell as a door.
  s.doors.clear();
  EXPECT_EQ(s.DOOR(), (Cell{7, 6}));
  EXPECT_FALSE(s.IsDoor(7, 6));

  s.shutters = {{.c = 3, .r = 3, .phase = 0}, {.c = 3, .r = 3, .phase = 1}};
  EXPECT_TRUE(s.ShutterClosedAt(3, 3));  // the first shutter on the cell decides
  s.civilians = {{3, 3}};
  EXPECT_FALSE(s.ShutterClosedAt(3, 3));  // somebody stands in it
  s.civilians.clear();
  // At counter 1 the phases swap: the second shutter would now be closed, but the first, now open,
  // still decides.
  s.shutterCounter = 1;
  EXPECT_FALSE(s.ShutterClosedAt(3, 3));

  EXPECT_TRUE(s.Blocked(5, 5));
  EXPECT_FALSE(s.Blocked(0, 1));  // the emitter's cell
  s.mode = "basket";
  s.BASKET = {4, 4};
  EXPECT_TRUE(s.Blocked(4, 4));
}

TEST(DuelBoard, WalkingDistancesThroughAOneWayGate) {
  BareRoom room;
  DuelState& s = room.s;
  // A corridor along row 3 with a gate at (3, 3) and dead ends above and below it.
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const bool open = (r == 3 && c >= 2 && c <= 4) || (c == 3 && (r == 2 || r == 4));
      if (!open) s.WALLS.push_back({c, r});
    }
  }
  s.oneways = {{.c = 3, .r = 3, .dir = RIGHT}};
  // Distances run towards the seed, so the search follows walkers backwards: from (2, 3) one steps
  // right into the gate and right again to (4, 3), which makes 2.
  const DistMap fromRight = s.Bfs(Cell{4, 3});
  EXPECT_EQ(fromRight.Get(3, 3), 1);
  EXPECT_EQ(fromRight.Get(2, 3), 2);
  EXPECT_FALSE(fromRight.Has(3, 2));  // nobody enters the gate from above or below
  EXPECT_FALSE(fromRight.Has(3, 4));
  const DistMap fromLeft = s.Bfs(Cell{2, 3});
  EXPECT_FALSE(fromLeft.Has(3, 3));  // a walker would have to leave it leftwards
  EXPECT_FALSE(fromLeft.Has(4, 3));
  s.WALLS.clear();

  // A blocked cell may be the target: it gets 0 itself and its neighbours count from there.
  const DistMap blockedSeed = s.Bfs(Cell{5, 5});
  EXPECT_EQ(blockedSeed.Get(5, 5), 0);
  EXPECT_EQ(blockedSeed.Get(5, 4), 1);
}

TEST(DuelBoard, MirrorPlacementReasonsAndCycling) {
  BareRoom room;
  DuelState& s = room.s;
  s.WALLS = {{2, 2}};
  s.shutters = {{.c = 3, .r = 3, .phase = 0}};
  room.Add(7, 6);
  s.blockers = {{4, 4}};
  EXPECT_EQ(s.MirrorBlockAt(2, 2), MB::Wall);
  EXPECT_EQ(s.MirrorBlockAt(3, 3), MB::Shutter);
  EXPECT_EQ(s.MirrorBlockAt(7, 6), MB::Thief);  // a thief on the door is named first
  EXPECT_EQ(s.MirrorBlockAt(4, 4), MB::Blocker);
  EXPECT_EQ(s.MirrorBlockAt(5, 5), MB::Basket);
  EXPECT_EQ(s.MirrorBlockAt(0, 1), MB::Emitter);
  EXPECT_EQ(s.MirrorBlockAt(8, 0), MB::OutOfBoard);
  s.shutterCounter = 1;
  EXPECT_EQ(s.MirrorBlockAt(3, 3), MB::Ok);

  ASSERT_TRUE(s.PlaceMirrorToggle(1, 1));
  ASSERT_TRUE(s.PlaceMirrorToggle(1, 2));
  EXPECT_EQ(s.MirrorBlockAt(1, 3), MB::MaxMirrors);
  // A stale result is planted to show that changing a mirror drops it. The limit of two does not
  // stop this call, since it turns the mirror already at (1, 1); the next one removes it.
  s.lastSim = SimResult{};
  EXPECT_TRUE(s.PlaceMirrorToggle(1, 1));
  EXPECT_EQ(s.pm.Get({1, 1}), '\\');
  EXPECT_FALSE(s.lastSim.has_value());
  EXPECT_TRUE(s.PlaceMirrorToggle(1, 1));
  EXPECT_FALSE(s.pm.Has({1, 1}));
  EXPECT_EQ(s.MirrorsLeft(), 1);

  for (int i = 0; i < 4; ++i) s.CycleBeamColor();
  EXPECT_EQ(s.beamColor, 'W');
}

TEST(DuelBoard, BuildLevelAppliesTheBossWeapon) {
  BareRoom room;
  DuelState& s = room.s;
  const ThiefPtr t = room.Add(3, 1);
  // Colour and mirror side are both set so that the boss weapon below has something to strip.
  t->color = 'R';
  t->mirror = Side::Left;
  s.hostages = {{6, 6}};
  s.guards = {{2, 6}};
  s.packages = {{.r = 4, .c = 1, .kind = 0}};
  Level plain = s.BuildLevel();
  EXPECT_EQ(plain.robbers[0].color, 'R');
  EXPECT_EQ(plain.hostages.size(), 1u);
  EXPECT_EQ(plain.walls.size(), 2u);  // the package and the guard
  EXPECT_FALSE(plain.pierce);

  s.weapon = "artifact";
  s.bossFx = "all";
  Level boss = s.BuildLevel();
  EXPECT_EQ(boss.robbers[0].color, 'W');
  EXPECT_EQ(boss.robbers[0].mirror, Side::None);
  EXPECT_TRUE(boss.hostages.empty());
  EXPECT_TRUE(boss.pierce);

  s.weapon = "shotgun";
  s.EMIT = {0, 0};
  EXPECT_EQ(s.Emitters().size(), 2u);  // the side beam above the corner is off the board
}

}  // namespace
}  // namespace Tessivar::Core
