#include <gtest/gtest.h>

#include "core/stealth/stealth_state.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

using Strings = std::vector<std::string>;

// In a CalmRoom the calm thieves stand still and flee scores tie, so the first neighbour in
// direction order wins.

SThief& Alerted(StealthState& s, int c, int r, ThiefType type = ThiefType::Normal, int heat = 3) {
  SThief& t = AddThief(s, c, r, 0, type);
  t.alert = true;
  t.heat = heat;
  return t;
}

TEST(StealthThieves, Sight) {
  CalmRoom room;
  StealthState& s = room.s;
  const SThief& near = AddThief(s, 1, 3, 0);  // facing away, but next to the agent
  s.Smoke = {{0, 3}, {1, 3}};
  EXPECT_TRUE(s.Sees(near));
  s.Hides = {{0, 3}};
  EXPECT_FALSE(s.Sees(near));

  s.Thieves.clear();
  s.Smoke.clear();
  s.Hides = {{3, 3}};
  s.Traps = {{4, 3}};
  AddThief(s, 7, 3, 2);
  AddThief(s, 5, 3);
  const SThief& far = s.Thieves[0];
  EXPECT_TRUE(s.Sees(far));
  s.Smoke = {{2, 3}};
  EXPECT_FALSE(s.Sees(far));
  s.Smoke.clear();
  s.Bombs.push_back({.c = 6, .r = 3, .ttl = 3});
  EXPECT_FALSE(s.Sees(far));
  // The view still lists the free neighbours, and the line stops at the bomb.
  EXPECT_EQ(s.ViewCells(far), (std::vector<SPt>{{7, 4}, {7, 2}}));
}

TEST(StealthThieves, SeeingAlertsThenMovesInTheSameAct) {
  for (ThiefType type : {ThiefType::Normal, ThiefType::Smoke}) {
    CalmRoom room;
    StealthState& s = room.s;
    AddThief(s, 3, 3, 2, type);
    s.Act("wait");
    const Strings expected =
        type == ThiefType::Smoke ? Strings{"wait", "alert", "smoke"} : Strings{"wait", "alert"};
    EXPECT_EQ(Kinds(s), expected);
    EXPECT_EQ(s.Thieves[0].c, 4);  // fled right, the first of the equally far cells
    EXPECT_EQ(s.Thieves[0].dir, 0);
    EXPECT_TRUE(s.EverAlert);
  }
}

TEST(StealthThieves, SpreadFollowsListOrder) {
  for (bool forward : {true, false}) {
    CalmRoom room;
    StealthState& s = room.s;
    const SPt cells[] = {{2, 6}, {4, 6}, {6, 6}};  // A, B, C
    for (int i = 0; i < 3; ++i) {
      const SPt p = cells[forward ? i : 2 - i];
      SThief& t = AddThief(s, p.c, p.r);
      if (p == cells[0]) {
        t.alert = true;
        t.heat = 3;
        t.lockLeft = 9;  // picking: it stays where it is
      }
    }
    s.Act("wait");
    const SThief& c = forward ? s.Thieves[2] : s.Thieves[0];
    const SThief& b = s.Thieves[1];
    EXPECT_TRUE(b.alert);
    EXPECT_EQ(c.alert, forward);
  }
}

TEST(StealthThieves, HeatRunsOutOnTheThirdPhase) {
  CalmRoom room;
  StealthState& s = room.s;
  s.Hides = {{0, 3}};
  AddThief(s, 2, 5);
  s.agDir = 3;
  s.Act("fire");  // alerts it within the shot's noise
  EXPECT_TRUE(s.Thieves[0].alert);
  s.Act("wait");
  EXPECT_TRUE(s.Thieves[0].alert);
  s.Act("wait");
  EXPECT_EQ(Kinds(s).back(), "calm");
  EXPECT_FALSE(s.Thieves[0].alert);
  EXPECT_EQ(s.Thieves[0].heat, 0);
}

TEST(StealthThieves, PickingTheLock) {
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.Hides = {{0, 3}};
    Alerted(s, 3, 1, ThiefType::Normal, 10);
    AddThief(s, 6, 6);
    s.Act("wait");
    EXPECT_EQ(s.Events[1].t, "picking");
    EXPECT_EQ(s.Events[1].n, 3);
    s.Act("wait");
    s.Act("wait");
    EXPECT_EQ(s.Events[1].n, 1);
    s.Act("wait");
    EXPECT_EQ(s.Events[1].t, "escaped");
    EXPECT_EQ(s.Escaped, 1);
  }
  {
    // Without seeing the agent the heat runs out first, and the thief gives up.
    CalmRoom room;
    StealthState& s = room.s;
    s.Hides = {{0, 3}};
    Alerted(s, 3, 1, ThiefType::Normal, 3);
    s.Act("wait");
    s.Act("wait");
    s.Act("wait");
    EXPECT_EQ(Kinds(s), (Strings{"wait", "picking", "giveUp"}));
    EXPECT_EQ(s.Thieves[0].lockLeft, -1);
    EXPECT_FALSE(s.Thieves[0].alert);
  }
}

TEST(StealthThieves, DashActsTwice) {
  {
    CalmRoom room;
    StealthState& s = room.s;
    Alerted(s, 3, 5, ThiefType::Dash);
    s.Act("wait");
    EXPECT_EQ(s.Thieves[0].c, 5);
  }
  {
    // Caught by a trap on its first act: no second act.
    CalmRoom room;
    StealthState& s = room.s;
    Alerted(s, 3, 5, ThiefType::Dash);
    AddThief(s, 7, 7);
    s.Traps = {{4, 5}};
    s.Act("wait");
    EXPECT_EQ(Kinds(s), (Strings{"wait", "capture"}));
    EXPECT_EQ(s.Events[1].how, "trap");
    EXPECT_TRUE(s.Traps.empty());
  }
  {
    // Alerted by a scuffle earlier in the same phase, it is alert when its turn comes: two acts.
    CalmRoom room;
    StealthState& s = room.s;
    Alerted(s, 3, 5);
    AddThief(s, 5, 5, 0, ThiefType::Dash);
    s.Traps = {{4, 5}};
    s.Act("wait");
    ASSERT_EQ(s.Thieves.size(), 1u);
    EXPECT_EQ(s.Thieves[0].c, 7);
    EXPECT_EQ(s.Thieves[0].r, 5);
  }
}

TEST(StealthThieves, CorneredThiefFacesTheAgent) {
  CalmRoom room;
  StealthState& s = room.s;
  s.agC = 5;
  s.agR = 5;
  Alerted(s, 7, 7);
  s.Thieves[0].dir = 1;
  s.Obstacles = {{7, 6}, {6, 7}};
  s.Act("wait");
  EXPECT_EQ(s.Thieves[0].c, 7);
  EXPECT_EQ(s.Thieves[0].dir, 2);  // as far across as up: it faces sideways
  // A free cell that is only nearer to the agent is no way out either.
  s.Obstacles = {{7, 6}};
  s.agR = 7;
  s.Thieves[0].dir = 1;
  s.Act("wait");
  EXPECT_EQ(s.Thieves[0].c, 7);
  EXPECT_EQ(s.Thieves[0].dir, 2);
}

TEST(StealthThieves, BruiserShovesBlinkJumps) {
  {
    CalmRoom room;
    StealthState& s = room.s;
    s.agC = 2;
    Alerted(s, 3, 3, ThiefType::Bruiser);
    s.Act("wait");
    EXPECT_EQ(Kinds(s), (Strings{"wait", "shove"}));
    EXPECT_EQ(s.agC, 1);
    EXPECT_EQ(s.Thieves[0].dir, 2);
  }
  {
    ScriptRng rng({0.0}, 0.9);
    StealthState s(rng);
    EmptyRoom(s);
    Alerted(s, 4, 4, ThiefType::Blink).blk = 2;
    s.Act("wait");
    EXPECT_EQ(Kinds(s), (Strings{"wait", "blink"}));
    EXPECT_EQ(s.Thieves[0].c, 0);  // the first cell at 3 or more from the agent, column by column
    EXPECT_EQ(s.Thieves[0].r, 0);
    EXPECT_EQ(s.Thieves[0].blk, 3);
  }
}

TEST(StealthThieves, WanderingAvoidsDoorsAndRidesBelts) {
  {
    // Step draw, then the first candidate: down, because the far door to the right is no candidate.
    ScriptRng rng({0.1, 0.0}, 0.9);
    StealthState s(rng);
    EmptyRoom(s);
    s.Hides = {{0, 3}};
    AddThief(s, 6, 3);
    s.Act("wait");
    EXPECT_EQ(s.Thieves[0].c, 6);
    EXPECT_EQ(s.Thieves[0].r, 4);
  }
  for (bool trap : {false, true}) {
    ScriptRng rng({0.1, 0.5}, 0.9);  // three candidates: the exit above is none
    StealthState s(rng);
    EmptyRoom(s);
    s.Hides = {{0, 3}};
    AddThief(s, 3, 1);
    AddThief(s, 7, 7);
    s.Belts = {{.r = 2, .dir = 1}};
    if (trap) s.Traps = {{3, 2}};
    s.Act("wait");
    if (trap) {
      EXPECT_EQ(s.Events[1].how, "trap");
    } else {
      EXPECT_EQ(s.Thieves[0].c, 4);  // stepped down onto the belt, carried one column
      EXPECT_EQ(s.Thieves[0].r, 2);
    }
  }
}

TEST(StealthThieves, InvestigatingThenDone) {
  CalmRoom room;
  StealthState& s = room.s;
  s.Hides = {{0, 3}};
  SThief& t = AddThief(s, 5, 5);
  t.investC = 3;
  t.investR = 5;
  s.Act("wait");
  EXPECT_EQ(s.Thieves[0].c, 4);
  s.Act("wait");
  EXPECT_EQ(s.Thieves[0].c, 3);
  s.Act("wait");
  s.Act("wait");
  EXPECT_TRUE(s.Thieves[0].Investigating());
  s.Act("wait");
  EXPECT_EQ(Kinds(s), (Strings{"wait", "investDone"}));
  EXPECT_FALSE(s.Thieves[0].Investigating());
}

TEST(StealthThieves, SmokeInACorner) {
  CalmRoom room;
  StealthState& s = room.s;
  AddThief(s, 0, 0, 1, ThiefType::Smoke);
  s.Obstacles = {{1, 1}};
  s.Smoke = {{0, 1}};
  s.smokeTtl = {2};
  s.Act("fire");  // facing right: the noise reaches the corner
  const Strings kinds = Kinds(s);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "smoke"), 1);
  EXPECT_EQ(s.Smoke, (std::vector<SPt>{{0, 1}, {0, 0}, {1, 0}}));
  EXPECT_EQ(s.smokeTtl, (std::vector<int>{1, 4, 4}));
}

}  // namespace
}  // namespace Tessivar::Core
