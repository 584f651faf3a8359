#include <gtest/gtest.h>

#include <algorithm>

#include "core/stealth/stealth_state.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

bool OnEdge(int c, int r) { return c == 0 || c == 7 || r == 0 || r == 7; }

template <typename List>
bool Holds(const List& list, int c, int r) {
  return std::any_of(list.begin(), list.end(), [c, r](const auto& x) { return x.c == c && x.r == r; });
}

// Every room of every building, over a few seeds: the placement rules hold and the counters start
// afresh.
TEST(StealthRoom, PlacementRules) {
  for (int b = 0; b < 10; ++b) {
    for (int room = 0; room < 10; ++room) {
      for (std::int64_t seed : {3, 77, 901}) {
        SCOPED_TRACE("building " + std::to_string(b) + " room " + std::to_string(room) + " seed " +
                     std::to_string(seed));
        SeededRng rng(seed * 1000 + b * 10 + room);
        StealthState s(rng);
        s.NewRoom(b, room);
        const SPt e = *s.Entry;
        EXPECT_EQ(e.c, 0);
        EXPECT_TRUE(e.r >= 1 && e.r <= 6);
        EXPECT_EQ(s.Next->c, 7);
        EXPECT_TRUE(s.Escape->r == 0 || s.Escape->r == 7);
        EXPECT_TRUE(s.Escape->c >= 2 && s.Escape->c <= 5);
        for (const SPt& o : s.Obstacles) {
          EXPECT_GE(StealthState::Manh(o.c, o.r, e.c, e.r), 2);
          EXPECT_FALSE(s.IsDoor(o.c, o.r));
        }
        for (const SCam& m : s.Cams) {
          EXPECT_TRUE(OnEdge(m.c, m.r));
          EXPECT_FALSE(s.IsDoor(m.c, m.r) || s.ObstacleAt(m.c, m.r) || s.HideAt(m.c, m.r) ||
                       s.PortalAt(m.c, m.r) >= 0);
        }
        for (std::size_t i = 0; i < s.Belts.size(); ++i) {
          for (std::size_t j = i + 1; j < s.Belts.size(); ++j)
            EXPECT_GE(std::abs(s.Belts[i].r - s.Belts[j].r), 2);
        }
        EXPECT_TRUE(s.Portals.empty() || s.Portals.size() == 2);
        int loot = 0;
        for (std::size_t i = 0; i < s.Thieves.size(); ++i) {
          const SThief& t = s.Thieves[i];
          EXPECT_EQ(t.id, static_cast<int>(i));
          EXPECT_GE(StealthState::Manh(t.c, t.r, e.c, e.r), 3);
          EXPECT_FALSE(Holds(s.Cams, t.c, t.r) || s.HideAt(t.c, t.r) || s.IsDoor(t.c, t.r));
          EXPECT_FALSE(t.alert);
          loot += t.loot;
          if (room == 0) {
            EXPECT_EQ(t.type, ThiefType::Normal);
          }
        }
        EXPECT_EQ(loot, s.HasLoot ? 1 : 0);
        if (room == 9) {
          ASSERT_FALSE(s.Thieves.empty());
          EXPECT_TRUE(s.Thieves[0].boss && s.Thieves[0].loot);
          EXPECT_EQ(s.Thieves[0].type, ThiefType::Bruiser);
          EXPECT_EQ(s.Op, OpKind::NoOneLeaves);
        }
        EXPECT_EQ(s.TurnLimit, s.Plan.thieves * 6 + s.Plan.cams * 2 + 14);
        EXPECT_EQ(s.Total, static_cast<int>(s.Thieves.size()));
        EXPECT_TRUE(s.Valid());
        EXPECT_EQ(s.agC, e.c);
        EXPECT_EQ(s.agR, e.r);
        EXPECT_EQ(s.agDir, 0);
        EXPECT_EQ(s.Camp.b, b);
        EXPECT_EQ(s.Camp.room, room);
        EXPECT_EQ(s.RoomName, s.B->floors[room]);
        EXPECT_EQ(s.RockLeft, 3);
        EXPECT_EQ(s.TrapLeft, 3);
        EXPECT_EQ(s.BombLeft, 2);
        EXPECT_FALSE(s.Over);
        EXPECT_TRUE(s.Events.empty());
      }
    }
  }
}

TEST(StealthRoom, IndexesAreHeldInRange) {
  SeededRng rng(5);
  StealthState s(rng);
  s.NewRoom(0, 15);
  EXPECT_EQ(s.RoomNo, 9);
  EXPECT_EQ(s.Camp.room, 9);
  EXPECT_TRUE(s.Plan.boss);
  s.NewRoom(12, 0);
  EXPECT_EQ(s.B, &StealthData::BUILDINGS()[9]);
  EXPECT_EQ(s.Camp.b, 12);
  // A damaged campaign with a negative building plays the first one.
  s.NewRoom(-3, 2);
  EXPECT_EQ(s.B, &StealthData::BUILDINGS()[0]);
  EXPECT_EQ(s.RoomNo, 2);
}

TEST(StealthRoom, GhostPerkAddsHidingPlaces) {
  SeededRng plainRng(42), perkRng(42);
  StealthState plain(plainRng), perk(perkRng);
  perk.TakePerk("ghost");
  perk.TakePerk("ghost");
  plain.NewRoom(0, 0);
  perk.NewRoom(0, 0);
  EXPECT_EQ(plain.Hides.size(), 3u);
  EXPECT_EQ(perk.Hides.size(), 5u);
}

TEST(StealthRoom, PreviousRoomLeavesNothingBehind) {
  SeededRng rng(9);
  StealthState s(rng);
  s.NewRoom(1, 3);
  s.Traps = {{1, 1}};
  s.Bombs.push_back({.c = 2, .r = 2, .ttl = 1});
  s.Score = 900;
  s.Over = "fail";
  s.EverFired = true;
  s.Weapon = "trap";
  s.NewRoom(1, 4);
  EXPECT_TRUE(s.Traps.empty() && s.Bombs.empty() && s.Ice.empty() && s.Smoke.empty() && s.Rocks.empty());
  EXPECT_EQ(s.Score, 0);
  EXPECT_FALSE(s.Over);
  EXPECT_FALSE(s.EverFired);
  EXPECT_EQ(s.Weapon, "gun");
}

// A source stuck at 0 puts every obstacle and thief try on (0,0), next to the entry door (0,1), so all
// 80 strict attempts fail and the loose one fills thieves in column by column, drawing nothing more.
TEST(StealthRoom, LooseFallbackScansTheBoard) {
  {
    ScriptRng rng({}, 0.0);
    StealthState s(rng);
    s.NewRoom(0, 0);
    // Per attempt: loot 1, doors 4, obstacles 300 x 2, hiding places 200 x 2, thieves 400 x 2; then the
    // loose attempt's carrier draw.
    EXPECT_EQ(rng.draws, 81 * 1805 + 1);
    ASSERT_EQ(s.Thieves.size(), 1u);
    EXPECT_EQ(SPt(s.Thieves[0].c, s.Thieves[0].r), SPt(0, 4));
    EXPECT_TRUE(s.Thieves[0].loot);
    EXPECT_EQ(s.Thieves[0].type, ThiefType::Normal);
  }
  {
    ScriptRng rng({}, 0.0);
    StealthState s(rng);
    s.NewRoom(0, 9);
    // No loot or operation draw in a boss room; cameras tried on the taken corner cost no direction.
    EXPECT_EQ(rng.draws, 81 * (4 + 600 + 400 + 400 + 800));
    const std::vector<SPt> cells = {{0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 3}};
    ASSERT_EQ(s.Thieves.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(SPt(s.Thieves[i].c, s.Thieves[i].r), cells[i]);
      EXPECT_EQ(s.Thieves[i].type, ThiefType::Normal);
      EXPECT_EQ(s.Thieves[i].boss, i == 0);
      EXPECT_EQ(s.Thieves[i].dir, 0);
    }
    EXPECT_TRUE(s.Thieves[0].loot);
    EXPECT_EQ(s.Op, OpKind::NoOneLeaves);
    EXPECT_EQ(s.TurnLimit, 5 * 6 + 3 * 2 + 14);
  }
}

// A pocket at (0,5) whose only way out runs against a belt: every step out is carried back in. Plain
// searches reach everything, yet an agent that rides in can never reach the far door.
TEST(StealthRoom, BeltPocketIsRejected) {
  ScriptRng rng;
  StealthState s(rng);
  EmptyRoom(s, {0, 2}, {7, 2}, {3, 0});
  AddThief(s, 5, 5);
  s.Obstacles = {{0, 4}, {0, 6}};
  s.Belts = {{.r = 5, .dir = -1}};
  EXPECT_FALSE(s.EveryCellLeadsOut(0, 2));
  EXPECT_FALSE(s.Valid());
  s.Belts[0].dir = 1;
  EXPECT_TRUE(s.Valid());
  s.Belts.clear();
  EXPECT_TRUE(s.Valid());
}

// A portal whose partner sits in a walled-in corner: whoever steps on it is stuck there for good.
TEST(StealthRoom, PortalIntoAPocketIsRejected) {
  ScriptRng rng;
  StealthState s(rng);
  EmptyRoom(s, {0, 2}, {7, 2}, {3, 0});
  AddThief(s, 5, 5);
  s.Obstacles = {{0, 6}, {1, 7}};
  s.Portals = {{4, 4}, {0, 7}};
  EXPECT_FALSE(s.Valid());
  // Opened on one side, the corner lets the agent walk out again.
  s.Obstacles = {{0, 6}};
  EXPECT_TRUE(s.Valid());
  // Without portals the corner is outside every road the agent can take.
  s.Obstacles = {{0, 6}, {1, 7}};
  s.Portals.clear();
  EXPECT_TRUE(s.Valid());
}

}  // namespace
}  // namespace Tessivar::Core
