/*
 * Pins room generation and the thieves' first three steps to fixed numbers, for eight seeds on
 * eight different stages. Each row stores a campaign position, builds a DuelState on a generator
 * that counts its draws, starts a game and compares the count, the emitter and the thieves' cells.
 * It then steps the thieves three times and compares again. An extra or missing random draw shows
 * in the counts even where the cells still agree.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::CampText;
using DuelTest::CountingRng;

struct CheckValue {
  std::int64_t seed;
  int stage, level;
  int draws;
  Cell emit;
  std::vector<Cell> robbers;
  // Counted from the generator's start, not from NewGame's end: for seed 101 the three steps take
  // 115 - 108 = 7 draws.
  int drawsAfter;
  std::vector<Cell> robbersAfter;
};

// Joins the cells in list order, so the right thieves in another order also fail the comparison.
std::string Cells(const std::vector<ThiefPtr>& robbers) {
  std::ostringstream out;
  for (const ThiefPtr& t : robbers) out << "(" << t->c << "," << t->r << ")";
  return out.str();
}

std::string Cells(const std::vector<Cell>& cells) {
  std::ostringstream out;
  for (Cell c : cells) out << "(" << c.c << "," << c.r << ")";
  return out.str();
}

// Worked out independently of this code from the rules of room generation and of the thieves' step.
TEST(DuelCheckValues, RoomsAndFirstStepsMatchAnIndependentWorking) {
  const std::vector<CheckValue> table = {
      {101, 0, 0, 108, {2, 7}, {{1, 4}}, 115, {{3, 3}}},
      {202, 1, 9, 344, {5, 7}, {{1, 2}}, 351, {{3, 3}}},
      {303, 3, 4, 331, {3, 0}, {{3, 3}, {6, 4}}, 349, {{4, 1}, {4, 5}}},
      {404, 4, 9, 198, {6, 0}, {{1, 6}, {6, 2}}, 215, {{3, 7}, {6, 5}}},
      {505, 6, 2, 444, {4, 0}, {{3, 4}, {5, 6}, {7, 1}, {6, 2}}, 474, {{1, 3}, {3, 5}, {5, 0}, {5, 2}}},
      {606,
       7,
       5,
       544,
       {7, 1},
       {{3, 2}, {0, 1}, {5, 2}, {2, 0}, {6, 0}},
       582,
       {{3, 5}, {0, 2}, {3, 3}, {3, 2}, {7, 0}}},
      {1569, 8, 0, 524, {3, 7}, {{1, 3}}, 529, {{0, 3}}},
      {808,
       9,
       3,
       420,
       {0, 2},
       {{3, 4}, {0, 4}, {1, 6}, {0, 1}, {0, 6}},
       462,
       {{5, 3}, {2, 3}, {3, 5}, {2, 0}, {2, 7}}},
  };
  for (const CheckValue& v : table) {
    SCOPED_TRACE("seed " + std::to_string(v.seed));
    CountingRng rng(v.seed);
    MemoryStore store;
    store.Set("duel_campaign", CampText(v.stage, v.level));
    DuelState s(rng, store);
    s.NewGame();
    EXPECT_EQ(rng.draws, v.draws);
    EXPECT_EQ(Cells({s.EMIT}), Cells({v.emit}));
    EXPECT_EQ(Cells(s.robbers), Cells(v.robbers));
    for (int i = 0; i < 3; ++i) s.RobberTick();
    EXPECT_EQ(rng.draws, v.drawsAfter);
    EXPECT_EQ(Cells(s.robbers), Cells(v.robbersAfter));
  }
}

}  // namespace
}  // namespace Tessivar::Core
