// Rooms and first moves worked out independently of this code, for fixed seeds.
#include <gtest/gtest.h>

#include <sstream>

#include "core/stealth/stealth_state.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

struct CheckRow {
  std::int64_t seed;
  int building, room;
  int draws;
  SPt entry;
  std::vector<SPt> thieves;
  int drawsAfterWaits;
  std::vector<SPt> thievesAfter;
};

std::vector<SPt> Cells(const StealthState& s) {
  std::vector<SPt> out;
  for (const SThief& t : s.Thieves) out.emplace_back(t.c, t.r);
  return out;
}

std::string Show(const std::vector<SPt>& cells) {
  std::ostringstream out;
  for (SPt p : cells) out << '(' << p.c << ',' << p.r << ')';
  return out.str();
}

TEST(StealthCheckValues, RoomsAndFourWaits) {
  const CheckRow rows[] = {
      {101, 0, 0, 25, {0, 2}, {{2, 6}}, 33, {{1, 6}}},
      {202, 1, 5, 44, {0, 5}, {{3, 5}, {6, 1}, {5, 1}}, 67, {{3, 4}, {6, 1}, {5, 2}}},
      {303, 4, 7, 52, {0, 3}, {{1, 0}, {2, 2}, {4, 2}, {4, 4}}, 83, {{0, 1}, {2, 3}, {4, 2}, {4, 6}}},
      {404,
       6,
       9,
       63,
       {0, 6},
       {{2, 2}, {6, 5}, {7, 1}, {4, 5}, {5, 4}},
       99,
       {{4, 4}, {6, 5}, {7, 2}, {2, 5}, {5, 5}}},
      // The first strict board of this one is sound to plain searches but holds a cell that leads
      // nowhere, so it is rejected.
      {54, 9, 7, 156, {0, 3}, {{6, 2}, {7, 1}, {3, 1}, {3, 5}}, 183, {{7, 0}, {3, 4}, {5, 1}, {5, 5}}},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE("seed " + std::to_string(row.seed));
    CountingRng rng(row.seed);
    StealthState s(rng);
    s.NewRoom(row.building, row.room);
    EXPECT_EQ(rng.draws, row.draws);
    ASSERT_TRUE(s.Entry);
    EXPECT_EQ(*s.Entry, row.entry);
    EXPECT_EQ(Show(Cells(s)), Show(row.thieves));
    for (int i = 0; i < 4; ++i) s.Act("wait");
    EXPECT_EQ(rng.draws, row.drawsAfterWaits);
    EXPECT_EQ(Show(Cells(s)), Show(row.thievesAfter));
  }
}

}  // namespace
}  // namespace Tessivar::Core
