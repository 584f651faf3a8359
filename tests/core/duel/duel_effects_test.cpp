// The run's upgrades reach play by more than one road: a card taken in the draft, an item placed from
// the inventory, a throw, a shot. Each road is tried here, so that one that forgets the upgrade fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;

const UpgradeDef& Card(std::string_view key) {
  for (auto cards : {DuelData::UP_COMMON(), DuelData::UP_RARE(), DuelData::UP_CURSE()}) {
    const auto it =
        std::find_if(cards.begin(), cards.end(), [key](const UpgradeDef& u) { return u.key == key; });
    if (it != cards.end()) return *it;
  }
  ADD_FAILURE() << "no card " << key;
  return DuelData::UP_COMMON()[0];
}

// Two freeze cards make every ice wall stand 3 + 2 thief steps, whichever way it came to the board.
TEST(DuelEffects, FreezeCardsLengthenEveryIce) {
  enum class Road { Placed, Thrown, Shot };
  const std::pair<const char*, Road> roads[] = {
      {"placed from the inventory", Road::Placed},
      {"thrown", Road::Thrown},
      {"left by a missed shot with the auto-ice card", Road::Shot},
  };
  for (const auto& [name, road] : roads) {
    SCOPED_TRACE(name);
    BareRoom room;
    DuelState& s = room.s;
    room.Add(3, 5)->stun = 100;  // off the beam along row 1, and kept in place
    s.ApplyUpgrade(Card("up.freeze"));
    s.ApplyUpgrade(Card("up.freeze"));
    switch (road) {
      case Road::Placed:
        s.Run.inv = {"ice"};
        ASSERT_EQ(s.UseItemAt("ice", 4, 4), DuelState::ItemResult::Used);
        break;
      case Road::Thrown:
        ASSERT_TRUE(s.ThrowPlace("ice", 1, 0, 0).ok);
        break;
      case Road::Shot:
        s.ApplyUpgrade(Card("up.autoice"));
        ASSERT_TRUE(s.Fire(0));
        break;
    }
    ASSERT_EQ(s.iceWalls.size(), 1u);
    EXPECT_EQ(s.iceWalls[0].ttl, 5);
    for (int step = 1; step <= 4; ++step) s.RobberTick();
    EXPECT_EQ(s.iceWalls.size(), 1u) << "still standing after four steps";
    s.RobberTick();
    EXPECT_TRUE(s.iceWalls.empty()) << "melted at the fifth";
  }
}

// Without the card a missed shot leaves no ice, and the card is spent when the level is cleared.
TEST(DuelEffects, AutoIceNeedsItsCardAndEndsWithTheLevel) {
  BareRoom room;
  DuelState& s = room.s;
  room.Add(3, 5)->stun = 100;
  ASSERT_TRUE(s.Fire(0));
  EXPECT_TRUE(s.iceWalls.empty());
  s.ApplyUpgrade(Card("up.autoice"));
  EXPECT_EQ(s.LoadRun().autoIce, 1);
  FireResult fr;
  s.DoCapture(nullptr, &fr);
  EXPECT_EQ(s.Run.autoIce, 0);
}

// A trap placed from the inventory and a thrown one catch alike: the thief limps and is stunned for two
// steps, and the trap is spent.
TEST(DuelEffects, PlacedAndThrownTrapsCatchAlike) {
  for (const bool thrown : {false, true}) {
    SCOPED_TRACE(thrown ? "thrown" : "placed");
    BareRoom room;
    DuelState& s = room.s;
    const ThiefPtr t = room.Add(3, 5);
    if (thrown) {
      ASSERT_TRUE(s.ThrowPlace("trap", 1, 0, 0).ok);
    } else {
      s.Run.inv = {"trap"};
      ASSERT_EQ(s.UseItemAt("trap", 4, 4), DuelState::ItemResult::Used);
    }
    ASSERT_EQ(s.traps.size(), 1u);
    t->c = s.traps[0].c;  // a thief held for this step on the trap's cell
    t->r = s.traps[0].r;
    t->stun = 1;
    s.RobberTick();
    EXPECT_TRUE(s.traps.empty());
    EXPECT_TRUE(t->limp);
    EXPECT_EQ(t->stun, 2);
  }
}

// A placed bomb clears the square of the run's blast radius around it after its two-step fuse.
TEST(DuelEffects, ABombReachesAsFarAsTheRunsBlastRadius) {
  for (const int radius : {1, 2}) {
    SCOPED_TRACE(radius);
    BareRoom room;
    DuelState& s = room.s;
    s.Run.blastR = radius;
    s.Run.inv = {"bomb"};
    const ThiefPtr near = room.Add(4, 4);
    const ThiefPtr far = room.Add(5, 5);
    near->stun = far->stun = 100;
    s.WALLS = {{1, 3}, {6, 6}};  // two columns from the bomb, and three
    ASSERT_EQ(s.UseItemAt("bomb", 3, 3), DuelState::ItemResult::Used);
    s.RobberTick();
    EXPECT_EQ(s.bombs.size(), 1u) << "the fuse burns two steps";
    s.RobberTick();
    EXPECT_TRUE(s.bombs.empty());
    EXPECT_TRUE(near->limp);
    EXPECT_EQ(far->limp, radius == 2);
    const std::vector<Cell> standing =
        radius == 2 ? std::vector<Cell>{{6, 6}} : std::vector<Cell>{{1, 3}, {6, 6}};
    EXPECT_EQ(s.WALLS, standing);
  }
}

// The reward cards pay on a capture by a shot and on one in the thieves' step alike.
TEST(DuelEffects, RewardCardsPayOnEveryCapture) {
  for (const bool byShot : {true, false}) {
    SCOPED_TRACE(byShot ? "a shot" : "the thieves' step");
    BareRoom room(2, 1);  // stage 2: a base reward of 80 + 2 × 15 = 110
    DuelState& s = room.s;
    s.ApplyUpgrade(Card("up.reward50"));
    s.ApplyUpgrade(Card("up.bonus100"));
    const int want = 100 + 165;  // the bonus, then 1.5 × 110
    if (byShot) {
      room.Add(3, 1);
      const auto fr = s.Fire(0);
      ASSERT_TRUE(fr);
      EXPECT_EQ(fr->reward, want);
    } else {
      const TickResult tr = s.RobberTick();  // an empty room is a cleared one
      EXPECT_EQ(tr.reward, want);
    }
    EXPECT_EQ(s.Money(), 1000 + want);
  }
}

// The mirror cards raise what the player may place, the curse takes it down, never below one.
TEST(DuelEffects, MirrorCardsChangeWhatThePlayerMayPlace) {
  const std::pair<std::vector<std::string_view>, int> cases[] = {
      {{}, 2},
      {{"up.mirror1"}, 3},
      {{"up.mirror2", "up.mirror1"}, 5},
      {{"up.curse.mirror1"}, 1},
      {{"up.curse.mirror2", "up.curse.mirror2"}, 1},
  };
  for (const auto& [cards, allowed] : cases) {
    BareRoom room;
    DuelState& s = room.s;
    for (std::string_view key : cards) s.ApplyUpgrade(Card(key));
    int placed = 0;
    for (int c = 1; c < DuelData::N && placed <= allowed; ++c) placed += s.PlaceMirrorToggle(c, 4) ? 1 : 0;
    EXPECT_EQ(placed, allowed) << cards.size() << " cards";
  }
}

// The slowing cards lengthen the thieves' step up to 500 ms; the rush curses shorten it.
TEST(DuelEffects, StepCardsMoveTheThievesStep) {
  const std::pair<std::vector<std::string_view>, int> cases[] = {
      {{"up.slow"}, 400},
      {{"up.slowbig"}, 500},
      {{"up.curse.rush"}, -500},
      {{"up.curse.rush2", "up.slow"}, -500},
  };
  for (const auto& [cards, added] : cases) {
    BareRoom room;
    DuelState& s = room.s;
    s.lvlRamp = 0;
    for (std::string_view key : cards) s.ApplyUpgrade(Card(key));
    EXPECT_EQ(s.StepEff(), 1650 + added) << cards[0];
  }
}

}  // namespace
}  // namespace Tessivar::Core
