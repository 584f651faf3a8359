#include <gtest/gtest.h>

#include "core/stealth/stealth_state.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

using Strings = std::vector<std::string>;

// A thief on its last act of lock picking: it gets out in the next thieves' phase.
SThief& Leaving(StealthState& s, int c, int r) {
  SThief& t = AddThief(s, c, r);
  t.alert = true;
  t.heat = 3;
  t.lockLeft = 1;
  return t;
}

TEST(StealthTurn, CommandsThatPassNoTurn) {
  CalmRoom room;
  StealthState& s = room.s;
  AddThief(s, 6, 6);
  s.Act("weapon:laser");
  EXPECT_EQ(Kinds(s), Strings{"locked"});
  EXPECT_EQ(s.Weapon, "gun");
  s.Act("weapon:nothing");
  EXPECT_TRUE(s.Events.empty());
  s.Act("weapon:trap");
  EXPECT_TRUE(s.Events.empty());
  EXPECT_EQ(s.Weapon, "trap");
  for (const char* bad : {"dir:7", "dir:x", "dir: 1", "dir:-1", "dir:", "dir:01", "waiting", "fire "}) {
    s.Act("wait");
    s.Act(bad);
    EXPECT_TRUE(s.Events.empty()) << bad;
    EXPECT_EQ(s.agDir, 0) << bad;
  }
  EXPECT_EQ(s.Turns, 8);
  EXPECT_EQ(room.rng.draws, 8);  // one wander draw per "wait", none for the refused commands
}

TEST(StealthTurn, EndedRoomIgnoresCommands) {
  CalmRoom room;
  StealthState& s = room.s;
  Leaving(s, 5, 5).loot = true;
  s.Act("wait");
  ASSERT_EQ(s.Over, "fail");
  const std::vector<SEv> before = s.Events;
  const int turns = s.Turns;
  s.Act("wait");
  s.Act("dir:1");
  EXPECT_EQ(s.Events.size(), before.size());
  EXPECT_EQ(s.Events.front().t, "wait");
  EXPECT_EQ(s.Turns, turns);
  EXPECT_EQ(s.agDir, 0);
}

// The loot leaves with its carrier, yet the rest of the turn still happens.
TEST(StealthTurn, LootEscapeStillTicksBombsAndCameras) {
  CalmRoom room;
  StealthState& s = room.s;
  s.Op = OpKind::GhostOp;
  Leaving(s, 5, 5).loot = true;
  s.Bombs.push_back({.c = 2, .r = 6, .ttl = 1});
  s.Cams.push_back({.c = 0, .r = 0, .dir = 1});  // looks down column 0 at the agent on (0,3)
  s.Act("wait");
  EXPECT_EQ(s.Over, "fail");
  EXPECT_EQ(Kinds(s), (Strings{"wait", "escape", "boom", "debris", "debris", "debris", "debris", "debris",
                               "camCaught", "alarm"}));
  EXPECT_EQ(s.Events[1].msg, "loot");
  EXPECT_EQ(s.Thieves.size(), 1u);
  EXPECT_EQ(s.Turns, 1);
  EXPECT_EQ(s.Cams[0].dir, 2);  // turned at the end of turn 1
}

TEST(StealthTurn, LastArrestSecuresWithBonuses) {
  CalmRoom room;
  StealthState& s = room.s;
  SThief& t = AddThief(s, 1, 3, 0);  // right ahead, facing away
  t.loot = true;
  s.Act("dir:0");
  EXPECT_EQ(Kinds(s), (Strings{"capture", "lootRecover", "bonus", "bonus", "secured"}));
  EXPECT_EQ(s.Events[0].how, "bump");
  EXPECT_EQ(s.Events[2].msg, "ghost");
  EXPECT_EQ(s.Events[3].msg, "silent");
  EXPECT_EQ(s.Score, 200 + 250 + 300 + 500 + 300);
  EXPECT_TRUE(s.Cleared && s.Ghost && s.Silent && s.LootGone);
  EXPECT_EQ(s.agC, 0);
  EXPECT_FALSE(s.Over);
  s.Act("dir:0");  // the cell is free now
  EXPECT_EQ(s.agC, 1);
}

TEST(StealthTurn, EscapesAndTheLastThief) {
  {
    CalmRoom room;
    StealthState& s = room.s;
    Leaving(s, 5, 5);
    Leaving(s, 6, 6);
    AddThief(s, 1, 3, 0);
    s.Hides = {{0, 3}};  // so that the thief next to the agent does not see it
    s.Act("wait");
    EXPECT_EQ(s.Escaped, 2);
    EXPECT_EQ(s.Score, -400);
    s.Act("dir:0");
    EXPECT_TRUE(s.Cleared);
    EXPECT_FALSE(s.Ghost || s.Silent);
    EXPECT_EQ(s.Score, -400 + 200 + 300);
  }
  {
    CalmRoom room;
    StealthState& s = room.s;
    for (int i = 0; i < 3; ++i) Leaving(s, 4 + i, 5);
    s.Act("wait");
    EXPECT_EQ(Kinds(s), (Strings{"wait", "escaped", "escaped", "escaped", "allGone"}));
    EXPECT_EQ(s.Over, "fail");
  }
  {
    // Under strict escapes the first thief out fails the room and stays on the board.
    CalmRoom room;
    StealthState& s = room.s;
    s.TU.strictEscape = true;
    Leaving(s, 5, 5);
    s.Act("wait");
    EXPECT_EQ(s.Over, "fail");
    EXPECT_EQ(s.Thieves.size(), 1u);
    EXPECT_FALSE(s.Events[1].msg);
  }
}

TEST(StealthTurn, OperationsFailAtTheEndOfTheTurn) {
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.Op = OpKind::NoOneLeaves;
    AddThief(s, 1, 3, 0);
    Leaving(s, 6, 6);
    s.Act("dir:0");  // arrest the first; the other gets out in the same turn
    EXPECT_EQ(Kinds(s), (Strings{"capture", "escaped", "secured", "opFail"}));
    EXPECT_EQ(s.Events.back().msg, std::string(Ops::FailMsg(OpKind::NoOneLeaves)));
    EXPECT_EQ(s.Over, "fail");
  }
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.Op = OpKind::Target;
    AddThief(s, 1, 3, 0).target = true;
    AddThief(s, 6, 6);
    s.Act("dir:0");
    EXPECT_EQ(Kinds(s).back(), "secured");
    EXPECT_TRUE(s.Cleared);
    EXPECT_EQ(s.Thieves.size(), 1u);
  }
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.Op = OpKind::Target;
    Leaving(s, 6, 6).target = true;
    AddThief(s, 5, 0);
    s.Act("wait");
    EXPECT_EQ(Kinds(s).back(), "opFail");
  }
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.Op = OpKind::Timed;
    s.TurnLimit = 20;
    AddThief(s, 6, 6);
    for (int i = 0; i < 20; ++i) s.Act("wait");
    EXPECT_FALSE(s.Over);
    s.Act("wait");
    EXPECT_EQ(s.Over, "fail");
    EXPECT_EQ(s.Turns, 21);
  }
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.Op = OpKind::Silent;
    AddThief(s, 2, 3, 1);
    s.Act("fire");
    EXPECT_EQ(Kinds(s), (Strings{"fire", "capture", "bonus", "secured", "opFail"}));
    EXPECT_EQ(s.Events[2].msg, "ghost");
  }
}

TEST(StealthTurn, BombsBlowLastPlacedFirst) {
  CalmRoom room;
  StealthState& s = room.s;
  s.Bombs.push_back({.c = 2, .r = 1, .ttl = 1});
  s.Bombs.push_back({.c = 5, .r = 5, .ttl = 1});
  s.Bombs.push_back({.c = 5, .r = 1, .ttl = 2});
  AddThief(s, 5, 3);  // within 4 of both blasts
  s.Act("wait");
  const Strings kinds = Kinds(s);
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(s.Events[1].t, "boom");
  EXPECT_EQ(s.Events[1].c, 5);
  EXPECT_EQ(s.Events[1].r, 5);
  const auto second =
      std::find_if(s.Events.begin() + 2, s.Events.end(), [](const SEv& e) { return e.t == "boom"; });
  ASSERT_NE(second, s.Events.end());
  EXPECT_EQ(second->c, 2);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "alert"), 1);  // the second blast only refreshes it
  ASSERT_EQ(s.Bombs.size(), 1u);
  EXPECT_EQ(s.Bombs[0].ttl, 1);
}

TEST(StealthTurn, DebrisSparesDoorsAndTheWayOut) {
  CalmRoom room;
  StealthState& s = room.s;
  EmptyRoom(s, {0, 3}, {7, 3}, {3, 0});
  // Row 3 is a corridor from the agent to the far door; a bomb sits in it.
  for (int c = 0; c < 8; ++c) {
    s.Obstacles.emplace_back(c, 2);
    s.Obstacles.emplace_back(c, 4);
  }
  s.Bombs.push_back({.c = 4, .r = 3, .ttl = 1});
  s.Hides = {{5, 3}};
  s.Act("wait");
  EXPECT_EQ(Kinds(s), (Strings{"wait", "boom"}));
  EXPECT_FALSE(s.ObstacleAt(4, 3) || s.ObstacleAt(3, 3) || s.ObstacleAt(5, 3));

  // Next to a door, a trap and a portal nothing falls either.
  CalmRoom open;
  StealthState& t = open.s;
  t.Bombs.push_back({.c = 3, .r = 1, .ttl = 1});
  t.Traps = {{4, 1}};
  t.Portals = {{2, 1}, {6, 6}};
  t.Act("wait");
  EXPECT_EQ(Kinds(t), (Strings{"wait", "boom", "debris", "debris"}));
  EXPECT_TRUE(t.ObstacleAt(3, 1) && t.ObstacleAt(3, 2));
  EXPECT_FALSE(t.ObstacleAt(3, 0));  // the emergency exit
}

// Debris that would seal the corner (0,5) against a belt is refused, though a plain search still finds
// the far door.
TEST(StealthTurn, DebrisNeverMakesABeltPocket) {
  CalmRoom room;
  StealthState& s = room.s;
  EmptyRoom(s, {0, 2}, {7, 2}, {3, 0});
  s.Obstacles = {{0, 4}};
  s.Belts = {{.r = 5, .dir = -1}};
  s.Bombs.push_back({.c = 0, .r = 7, .ttl = 1});
  s.Act("wait");
  EXPECT_EQ(Kinds(s), (Strings{"wait", "boom", "debris", "debris"}));
  EXPECT_TRUE(s.ObstacleAt(0, 7) && s.ObstacleAt(1, 7));
  EXPECT_FALSE(s.ObstacleAt(0, 6));
}

TEST(StealthTurn, CameraSight) {
  CalmRoom room;
  StealthState& s = room.s;
  const SCam cam{.c = 0, .r = 3, .dir = 0};
  s.Obstacles = {{2, 3}};
  EXPECT_EQ(s.CamCells(cam), (std::vector<SPt>{{1, 3}}));
  s.Obstacles.clear();
  s.Smoke = {{2, 3}};
  EXPECT_EQ(s.CamCells(cam), (std::vector<SPt>{{1, 3}, {2, 3}, {3, 3}}));

  // Two cameras on the agent give one alarm; a hiding place hides it from both.
  s.Smoke.clear();
  s.agC = 2;
  s.Cams = {cam, {.c = 2, .r = 0, .dir = 1}};
  AddThief(s, 6, 6);
  s.Act("wait");
  EXPECT_EQ(Kinds(s), (Strings{"wait", "camCaught", "alarm"}));
  EXPECT_TRUE(s.Thieves[0].alert);
  s.Hides = {{2, 3}};
  s.Act("wait");
  EXPECT_EQ(Kinds(s), Strings{"wait"});
}

TEST(StealthTurn, CamerasTurnAfterOddTurns) {
  CalmRoom room;
  StealthState& s = room.s;
  s.Cams = {{.c = 7, .r = 7, .dir = 3}};
  s.Turns = 2;
  s.Act("wait");  // turn 3 ends: looks up, then faces right
  EXPECT_EQ(s.Cams[0].dir, 0);
  s.Act("wait");  // turn 4 keeps it
  EXPECT_EQ(s.Cams[0].dir, 0);
}

}  // namespace
}  // namespace Tessivar::Core
