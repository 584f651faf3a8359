/*
 * Builds rooms through DuelState and checks what generation has to keep: clear cells in front of
 * the emitters, the make-up of the special modes and boss rooms, and overrides that last for one
 * room. Where the stage matters, its campaign record goes into the MemoryStore first, because
 * NewGame and SetMode build the room from what is stored at that moment. Seeds are fixed, so a
 * failing room comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::CampText;

bool Holds(const std::vector<Cell>& cells, Cell p) {
  return std::find(cells.begin(), cells.end(), p) != cells.end();
}

// No room may put a hostage or the leader where the first beam cells would touch it.
TEST(DuelRoom, NoHostageOrLeaderStandsInTheEmittersFirstCells) {
  SeededRng rng(31);
  MemoryStore store;
  DuelState s(rng, store);
  int rebuiltKind = 0;
  for (int stage = 0; stage < 10; ++stage) {
    // Each level comes round four times per stage without reseeding, so the repeats draw different
    // numbers.
    for (int i = 0; i < 40; ++i) {
      store.Set("duel_campaign", CampText(stage, i % 10));
      s.NewGame();
      std::vector<Cell> first = {s.EMIT, Step(s.EMIT, s.EMIT_DIR)};
      if (s.DualEmit()) {
        first.push_back(*s.EMIT2);
        first.push_back(Step(*s.EMIT2, *s.EMIT2_DIR));
      }
      for (Cell h : s.hostages) EXPECT_FALSE(Holds(first, h)) << "stage " << stage;
      if (s.assassinMode) {
        EXPECT_FALSE(Holds(first, s.LEADER));
        ++rebuiltKind;
      }
    }
  }
  // With no assassin room drawn, the leader check above would never run and the test would still
  // pass.
  EXPECT_GT(rebuiltKind, 0);
}

TEST(DuelRoom, ModesAndBossRooms) {
  SeededRng rng(8);
  MemoryStore store;
  DuelState s(rng, store);

  s.SetMode("basket");
  EXPECT_EQ(s.EMIT, (Cell{0, 1}));
  EXPECT_EQ(s.doors, (std::vector<Cell>{Cell{7, 6}}));
  EXPECT_EQ(s.BASKET, (Cell{4, 4}));
  EXPECT_EQ(s.MmaxEff(), 1);

  // In the campaign stage 6 can draw a second emitter, shields and a decoy; rush must leave them
  // all out.
  store.Set("duel_campaign", CampText(6, 3));
  s.SetMode("rush");
  EXPECT_FALSE(s.DualEmit());
  EXPECT_FALSE(s.bossActive);
  EXPECT_FALSE(s.CHAL.has_value());
  ASSERT_EQ(s.robbers.size(), 1u);
  EXPECT_EQ(s.robbers[0]->shield, Side::None);
  EXPECT_TRUE(s.hostages.empty() && s.guards.empty() && s.prisms.empty() && s.blockers.empty());

  s.SetMode("normal");
  for (int stage : {0, 1, 4}) {
    store.Set("duel_campaign", CampText(stage, 9));
    // Put back each time, or the artifact left by the previous boss room would satisfy the check
    // below.
    s.weapon = "pistol";
    s.NewGame();
    EXPECT_TRUE(s.bossActive);
    EXPECT_EQ(s.weapon, "artifact");
    EXPECT_EQ(s.robbers[0]->hp, 5);
    if (stage == 0) {
      EXPECT_TRUE(s.relic.has_value());
    } else if (stage == 1) {
      EXPECT_FALSE(s.oneways.empty());
    } else {
      EXPECT_EQ(s.teleports.size(), 2u);
    }
  }
  store.Set("duel_campaign", CampText(0, 1));
  s.NewGame();
  EXPECT_EQ(s.weapon, "pistol");  // the artifact is never kept

  store.Set("duel_campaign", "stage=10;level=0;done=1;loot=;story=");
  s.NewGame();
  EXPECT_EQ(s.Camp(), CampaignState{});
}

TEST(DuelRoom, WalletIsFoundedOnceAndOverridesAreOneShot) {
  SeededRng rng(3);
  MemoryStore store;
  DuelState s(rng, store);
  s.NewGame();
  EXPECT_EQ(s.Money(), 300);
  // A stored 0 still counts as a wallet; the opening 300 is for a missing record.
  s.SetMoney(0);
  s.NewGame();
  EXPECT_EQ(s.Money(), 0);

  s.ForceDual = true;
  s.ForceShield = true;
  s.NewGame();
  // Stops the test on failure, because the lines below dereference EMIT2 and EMIT2_DIR.
  ASSERT_TRUE(s.DualEmit());
  EXPECT_NE(s.robbers[0]->shield, Side::None);
  // The second emitter stands on the opposite edge and never on the first one's line.
  EXPECT_EQ(s.EMIT2_DIR->dx, -s.EMIT_DIR.dx);
  EXPECT_EQ(s.EMIT2_DIR->dy, -s.EMIT_DIR.dy);
  EXPECT_FALSE(s.EMIT_DIR.dy == 0 && s.EMIT2->r == s.EMIT.r);
  EXPECT_FALSE(s.EMIT_DIR.dx == 0 && s.EMIT2->c == s.EMIT.c);
  EXPECT_FALSE(s.ForceDual.has_value());
  s.NewGame();
  EXPECT_FALSE(s.DualEmit());  // stage 0 has no dual chance
}

}  // namespace
}  // namespace Tessivar::Core
