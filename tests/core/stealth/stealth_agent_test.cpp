#include <gtest/gtest.h>

#include "core/stealth/stealth_state.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

using Strings = std::vector<std::string>;

TEST(StealthAgent, TurnThenStep) {
  CalmRoom room;
  StealthState& s = room.s;
  AddThief(s, 6, 6);
  s.Act("dir:1");
  EXPECT_EQ(Kinds(s), Strings{"turn"});
  EXPECT_EQ(s.agDir, 1);
  EXPECT_EQ(s.Turns, 0);
  s.Act("dir:1");
  EXPECT_EQ(s.agR, 4);
  EXPECT_EQ(s.Turns, 1);
  s.Obstacles = {{0, 5}};
  s.Act("dir:1");
  EXPECT_EQ(Kinds(s), Strings{"blockedMove"});
  EXPECT_EQ(s.Turns, 1);
}

TEST(StealthAgent, FarDoorOpensOnceSecured) {
  CalmRoom room;
  StealthState& s = room.s;
  AddThief(s, 3, 0);
  s.agC = 6;
  s.Act("dir:0");
  EXPECT_EQ(Kinds(s), Strings{"locked_next"});
  EXPECT_EQ(s.Turns, 0);
  s.Cleared = true;
  s.Act("dir:0");
  EXPECT_EQ(Kinds(s), Strings{"exit"});
  EXPECT_EQ(s.Over, "clear");
  EXPECT_EQ(s.Turns, 0);
  EXPECT_EQ(s.agC, 6);
}

TEST(StealthAgent, ThiefOnTheFarDoorIsMetLikeAnyOther) {
  CalmRoom room;
  StealthState& s = room.s;
  s.agC = 6;
  AddThief(s, 7, 3, 0);
  AddThief(s, 1, 1);
  s.Act("dir:0");
  EXPECT_EQ(s.Events[0].t, "capture");
  EXPECT_EQ(s.Events[0].how, "bump");
}

TEST(StealthAgent, DodgeOrStruggle) {
  {
    // Facing the agent, with free cells around: it jumps to the drawn one and is alerted.
    ScriptRng rng({0.99}, 0.9);
    StealthState s(rng);
    EmptyRoom(s);
    AddThief(s, 1, 3, 2);
    s.Traps = {{1, 2}};
    s.Act("dir:0");
    ASSERT_GE(s.Events.size(), 2u);
    EXPECT_EQ(s.Events[0].t, "alert");
    EXPECT_EQ(s.Events[1].t, "dodge");
    // Ways are right, down, up; a draw of 0.99 takes the last, up onto the trap, which does nothing.
    EXPECT_EQ(s.Events[1].c, 1);
    EXPECT_EQ(s.Events[1].r, 2);
    EXPECT_EQ(s.Traps.size(), 1u);
    EXPECT_EQ(s.agC, 0);
  }
  {
    // Boxed in by cover, the edge-side thief and the agent: overpowered.
    CalmRoom room;
    StealthState& s = room.s;
    AddThief(s, 1, 3, 1);
    s.Obstacles = {{1, 2}, {2, 3}};
    s.Ice.push_back({.c = 1, .r = 4, .ttl = 6});
    s.Act("dir:0");
    EXPECT_EQ(s.Events[0].t, "capture");
    EXPECT_EQ(s.Events[0].how, "struggle");
    EXPECT_EQ(s.Events[0].n, 200);
  }
}

// A thief picking the lock that is startled off the exit stops picking: it must not get out from
// the cell it jumped to.
TEST(StealthAgent, DodgeStopsLockPicking) {
  CalmRoom room;
  StealthState& s = room.s;
  EmptyRoom(s, {0, 3}, {7, 3}, {1, 0});
  SThief& t = AddThief(s, 1, 0, 0);  // a picking thief faces right
  t.alert = true;
  t.heat = 3;
  t.lockLeft = 2;
  s.agC = 1;
  s.agR = 1;
  s.agDir = 3;
  s.Act("dir:3");
  ASSERT_EQ(s.Events[0].t, "dodge");
  // It goes back onto the exit in the same turn and starts over, three more acts before it is out.
  EXPECT_EQ(s.Thieves[0].lockLeft, 3);
  EXPECT_EQ(s.Thieves[0].c, 1);
  EXPECT_EQ(s.Thieves[0].r, 0);
  for (int i = 0; i < 2; ++i) s.Act("wait");
  EXPECT_EQ(s.Escaped, 0);
  EXPECT_FALSE(s.Over);
}

TEST(StealthAgent, PortalsAndBelts) {
  CalmRoom room;
  StealthState& s = room.s;
  AddThief(s, 6, 6);
  s.Portals = {{1, 3}, {4, 5}};
  s.Belts = {{.r = 5, .dir = 1}};
  s.Act("dir:0");
  EXPECT_EQ(Kinds(s).front(), "warp");
  EXPECT_EQ(s.Events[1].t, "ride");  // the belt of the row arrived at
  EXPECT_EQ(s.agC, 5);
  EXPECT_EQ(s.agR, 5);

  // A thief on the partner keeps the agent on the portal it entered.
  CalmRoom other;
  StealthState& t = other.s;
  t.Portals = {{1, 3}, {4, 5}};
  AddThief(t, 4, 5);
  t.Act("dir:0");
  const Strings kinds = Kinds(t);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "warp"), 0);
  EXPECT_EQ(t.agC, 1);
  EXPECT_EQ(t.agR, 3);
}

TEST(StealthAgent, BeamCells) {
  CalmRoom room;
  StealthState& s = room.s;
  s.Obstacles = {{2, 3}};
  EXPECT_EQ(s.BeamCells(), (std::vector<SPt>{{1, 3}}));
  s.Weapon = "laser";
  EXPECT_EQ(s.BeamCells(), (std::vector<SPt>{{1, 3}, {2, 3}, {3, 3}, {4, 3}}));
  s.Smoke = {{3, 3}};
  EXPECT_EQ(s.BeamCells(), (std::vector<SPt>{{1, 3}, {2, 3}}));
  s.Weapon = "shot";
  s.agDir = 1;  // facing down: ahead (0,4), ahead-right (-1,4) off the board, ahead-left (1,4)
  EXPECT_EQ(s.BeamCells(), (std::vector<SPt>{{0, 4}, {1, 4}}));
  s.agC = 3;
  s.agDir = 3;  // facing up: ahead (3,2), ahead-right (4,2), ahead-left (2,2)
  s.Ice.push_back({.c = 3, .r = 2, .ttl = 6});
  EXPECT_EQ(s.BeamCells(), (std::vector<SPt>{{4, 2}, {2, 2}}));
  s.Weapon = "trap";
  EXPECT_TRUE(s.BeamCells().empty());
}

TEST(StealthAgent, ShotsAndShields) {
  {
    CalmRoom room;
    StealthState& s = room.s;
    AddThief(s, 2, 3, 2, ThiefType::Shield);  // shield toward the agent
    AddThief(s, 3, 3, 1);
    AddThief(s, 6, 3, 1);
    s.Act("fire");
    // The one behind the shield is not looked at; the noise reaches 4 cells, not the third thief.
    ASSERT_GE(s.Events.size(), 4u);
    const Strings kinds = Kinds(s);
    EXPECT_EQ(Strings(kinds.begin(), kinds.begin() + 4), (Strings{"fire", "shieldBlock", "alert", "alert"}));
    EXPECT_EQ(s.Events[3].c, 3);
    EXPECT_EQ(s.Thieves.size(), 3u);
    EXPECT_TRUE(s.EverFired);
  }
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.Weapon = "shot";
    s.agC = 3;
    AddThief(s, 4, 3, 1, ThiefType::Shield);
    AddThief(s, 4, 4, 2, ThiefType::Shield);
    AddThief(s, 4, 2, 2, ThiefType::Shield);
    AddThief(s, 0, 0);
    s.Act("fire");
    // Ahead (4,3) faces down: hit. Ahead-right (4,4) and ahead-left (4,2) hold their shields up.
    const Strings kinds = Kinds(s);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "shieldBlock"), 1);
    EXPECT_EQ(s.Events[1].c, 4);
    EXPECT_EQ(s.Events[1].r, 2);
    EXPECT_EQ(s.Thieves.size(), 3u);
  }
}

TEST(StealthAgent, Rocks) {
  CalmRoom room;
  StealthState& s = room.s;
  s.Weapon = "rock";
  s.RockLeft = 2;
  EXPECT_EQ(s.RockLand(), SPt(3, 3));
  s.Obstacles = {{3, 3}};
  EXPECT_EQ(s.RockLand(), SPt(2, 3));
  AddThief(s, 2, 6);  // 3 from (2,3)
  AddThief(s, 5, 5);  // too far
  SThief& alert = AddThief(s, 2, 1);
  alert.alert = true;
  alert.heat = 3;
  s.Act("fire");
  EXPECT_EQ(Kinds(s)[0], "rock");
  EXPECT_EQ(s.Events[1].t, "curious");
  EXPECT_EQ(s.Events[2].t, "lured");
  EXPECT_EQ(s.Events[2].n, 1);
  EXPECT_EQ(s.Thieves[0].investC, 2);
  EXPECT_EQ(s.RockLeft, 1);
  s.Obstacles = {{1, 3}};
  s.Act("fire");
  EXPECT_EQ(Kinds(s), Strings{"blockedMove"});
  EXPECT_EQ(s.RockLeft, 1);
  s.RockLeft = 0;
  s.Act("fire");
  EXPECT_EQ(Kinds(s), Strings{"noItem"});
}

TEST(StealthAgent, Placing) {
  CalmRoom room;
  StealthState& s = room.s;
  AddThief(s, 6, 6);
  s.TrapLeft = 0;
  s.BombLeft = 0;
  s.IceLeft = 1;
  for (const char* tool : {"trap", "bomb"}) {
    s.Weapon = tool;
    s.Act("fire");
    EXPECT_EQ(Kinds(s), Strings{"noItem"}) << tool;  // an empty stock does not fall back to ice
  }
  EXPECT_EQ(s.IceLeft, 1);
  EXPECT_EQ(s.Turns, 0);

  s.Weapon = "trap";
  s.TrapLeft = 1;
  s.Hides = {{1, 3}};
  s.Act("fire");
  EXPECT_EQ(Kinds(s).front(), "placeTrap");
  EXPECT_EQ(s.Turns, 1);
  s.Act("fire");
  EXPECT_EQ(Kinds(s), Strings{"blockedMove"});  // the trap is in the way, stock or not

  // Unfit cells: a door, a portal, a thief, cover.
  CalmRoom unfit;
  StealthState& u = unfit.s;
  u.Weapon = "bomb";
  u.BombLeft = 1;
  u.agC = 6;
  u.Act("fire");  // the far door
  EXPECT_EQ(Kinds(u), Strings{"blockedMove"});
  u.agC = 2;
  u.Portals = {{3, 3}, {5, 5}};
  u.Act("fire");
  EXPECT_EQ(Kinds(u), Strings{"blockedMove"});
  u.Portals.clear();
  AddThief(u, 3, 3);
  u.Act("fire");
  EXPECT_EQ(Kinds(u), Strings{"blockedMove"});
}

TEST(StealthAgent, IceMeltsAfterSixPhases) {
  CalmRoom room;
  StealthState& s = room.s;
  AddThief(s, 6, 6);
  s.Weapon = "ice";
  s.IceLeft = 1;
  s.Act("fire");
  EXPECT_EQ(Kinds(s).front(), "placeIce");
  for (int i = 0; i < 4; ++i) s.Act("wait");
  EXPECT_TRUE(s.IceAt(1, 3));
  s.Act("wait");  // the fifth turn after the placing one
  EXPECT_FALSE(s.IceAt(1, 3));
}

}  // namespace
}  // namespace Tessivar::Core
