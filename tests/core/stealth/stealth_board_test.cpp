/*
 * Checks what the board answers about its cells: index draws, doors, portals, blocking, thief
 * movement, path search and weapon unlocking. Most cases lay a room out by hand through EmptyRoom
 * and then ask questions without playing a turn. The state draws from the caller's ScriptRng, so
 * that source has to outlive it and its draw count shows what was consumed.
 */
#include <gtest/gtest.h>

#include "core/stealth/stealth_state.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

TEST(StealthBoard, RandStaysInRange) {
  ScriptRng rng({0.7, 0.99999999, 1.0, 0.0});
  StealthState s(rng);
  // Even Rand(1), whose answer is fixed, takes a draw. For Rand(6), 0.99999999 scales to
  // 5.99999994 and must stay 5, although in single precision that draw would already be 1.
  EXPECT_EQ(s.Rand(1), 0);
  EXPECT_EQ(s.Rand(6), 5);
  EXPECT_EQ(s.Rand(6), 5);  // a source that returns exactly 1 still gives the last index
  EXPECT_EQ(s.Rand(6), 0);
  EXPECT_EQ(rng.draws, 4);
}

TEST(StealthBoard, FreshStateHasNoDoorsAndDrawsNothing) {
  ScriptRng rng;
  StealthState s(rng);
  EXPECT_EQ(rng.draws, 0);
  EXPECT_EQ(s.Weapon, "gun");
  // An unset door must match no cell, (0, 0) included.
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 8; ++r) {
      EXPECT_FALSE(s.IsDoor(c, r));
      EXPECT_EQ(s.PortalAt(c, r), -1);
    }
  }
}

TEST(StealthBoard, DoorsPortalsAndSolids) {
  ScriptRng rng;
  StealthState s(rng);
  EmptyRoom(s, {0, 3}, {7, 5}, {4, 7});
  s.Portals = {{2, 2}, {5, 6}};
  s.Obstacles = {{3, 3}};
  s.Ice.push_back({.c = 4, .r = 4, .ttl = 6});
  s.Bombs.push_back({.c = 5, .r = 5, .ttl = 3});
  s.Smoke = {{1, 1}};
  s.Hides = {{6, 6}};
  EXPECT_TRUE(s.IsDoor(0, 3) && s.IsDoor(7, 5) && s.IsDoor(4, 7));
  EXPECT_FALSE(s.IsDoor(0, 4));
  EXPECT_EQ(s.PortalAt(2, 2), 0);
  EXPECT_EQ(s.PortalAt(5, 6), 1);
  EXPECT_EQ(s.PortalAt(2, 3), -1);
  // Coordinates off the board are accepted and answered like a cell without a portal.
  EXPECT_EQ(s.PortalAt(-1, 9), -1);
  // Cover, ice and a waiting bomb block alike, while smoke and hides stay open.
  EXPECT_TRUE(s.Solid(3, 3) && s.Solid(4, 4) && s.Solid(5, 5));
  EXPECT_FALSE(s.Solid(1, 1) || s.Solid(6, 6));
}

TEST(StealthBoard, PassThiefAndDodge) {
  ScriptRng rng;
  StealthState s(rng);
  EmptyRoom(s, {0, 3}, {7, 3}, {3, 0});
  s.Hides = {{2, 2}};
  s.Smoke = {{4, 4}};
  s.Traps = {{5, 5}};
  AddThief(s, 6, 6);
  EXPECT_FALSE(s.PassThief(0, 3));  // the agent
  EXPECT_FALSE(s.PassThief(6, 6));  // a thief
  EXPECT_FALSE(s.PassThief(8, 0));
  for (SPt p : {SPt(2, 2), SPt(4, 4), SPt(5, 5), SPt(7, 3), SPt(3, 0)}) EXPECT_TRUE(s.PassThief(p.c, p.r));

  // A corner thief with cover on one side and the agent on the other.
  s.Thieves.clear();
  // The reference points into s.Thieves, so it holds only until another thief is added.
  const SThief& t = AddThief(s, 0, 0);
  s.agC = 1;
  s.agR = 0;
  s.Obstacles = {{0, 1}};
  EXPECT_FALSE(s.CanDodge(t));
  // The corner offers just (1, 0) and (0, 1), since the other two neighbours are off the board.
  // With the agent still on (1, 0), clearing the cover frees (0, 1).
  s.Obstacles.clear();
  EXPECT_TRUE(s.CanDodge(s.Thieves[0]));
}

TEST(StealthBoard, BfsRespectsSolidsAndRefusals) {
  ScriptRng rng;
  StealthState s(rng);
  EmptyRoom(s);
  s.Obstacles = {{2, 1}, {1, 2}, {3, 2}, {2, 3}};
  const StealthDist walled = s.Bfs(2, 2);
  EXPECT_EQ(StealthState::D(walled, 2, 2), 0);
  // Cells are indexed c * 8 + r, so (2, 2) is 18, and the other 63 must have no entry.
  for (int k = 0; k < 64; ++k) EXPECT_EQ(walled.Has(k), k == 2 * 8 + 2) << k;

  // A corridor along row 0 whose only way on passes the agent's cell.
  s.Obstacles.clear();
  for (int c = 0; c < 8; ++c) s.Obstacles.emplace_back(c, 1);
  s.agC = 3;
  s.agR = 0;
  const StealthDist open = s.Bfs(0, 0);
  EXPECT_EQ(StealthState::D(open, 7, 0), 7);
  // Unrefused, the walk to (7, 0) goes through the agent in 7 steps. Refusing (3, 0) leaves (2, 0)
  // at 2 and cuts off everything beyond.
  const StealthDist refused = s.Bfs(0, 0, [&s](int c, int r) { return c == s.agC && r == s.agR; });
  EXPECT_EQ(StealthState::D(refused, 2, 0), 2);
  EXPECT_FALSE(StealthState::D(refused, 3, 0));
  EXPECT_FALSE(StealthState::D(refused, 7, 0));
}

TEST(StealthBoard, UnlockFollowsTheCampaignRoom) {
  ScriptRng rng;
  StealthState s(rng);
  const StealthWeapon& laser = StealthData::WEAPONS()[3];
  const StealthWeapon& ice = StealthData::WEAPONS()[5];
  s.Camp.room = 1;
  EXPECT_FALSE(s.Unlocked(laser));
  s.Camp.room = 2;
  EXPECT_TRUE(s.Unlocked(laser));
  EXPECT_FALSE(s.Unlocked(ice));
  s.Camp.room = 5;
  EXPECT_TRUE(s.Unlocked(ice));
  s.Camp = StealthCamp();
  EXPECT_FALSE(s.Unlocked(laser));
  // From the second building on, the room number no longer matters: room is still 0 here.
  s.Camp.b = 1;
  for (const StealthWeapon& w : StealthData::WEAPONS()) EXPECT_TRUE(s.Unlocked(w)) << w.id;
}

}  // namespace
}  // namespace Tessivar::Core
