/*
 * Follows what a campaign carries from room to room: supplies, score, perks and the tuning values
 * in TU and SC. NewRoom sets a room up from Camp, after which either AdvanceRoom moves the
 * campaign on or RetryRoom puts back the supplies the room began with. TakePerk acts at once, on
 * the tuning or on the supplies in Camp, and NewRoom derives the tuning again from the perks held.
 * Both roads must therefore give the same numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/stealth/stealth_state.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

TEST(StealthCampaign, AdvanceWithinABuilding) {
  SeededRng rng(8);
  StealthState s(rng);
  s.NewRoom(2, 4);
  s.RockLeft = 1;
  s.TrapLeft = 0;
  s.IceLeft = 1;
  s.BombLeft = 0;
  s.Score = 750;
  // False means the campaign stays in the same building. What is left in the room decides the next
  // supplies: 1 rock becomes 2, 1 ice becomes 2 and 0 traps stay 0.
  EXPECT_FALSE(s.AdvanceRoom());
  EXPECT_EQ(s.Camp.b, 2);
  EXPECT_EQ(s.Camp.room, 5);
  EXPECT_EQ(s.Camp.rocks, 2);
  EXPECT_EQ(s.Camp.traps, 0);
  EXPECT_EQ(s.Camp.ice, 2);
  EXPECT_EQ(s.Camp.bombs, 2);  // bombs used are not deducted
  EXPECT_EQ(s.Camp.total, 750);
}

TEST(StealthCampaign, LastRoomOfABuildingStartsTheNextAfresh) {
  SeededRng rng(8);
  StealthState s(rng);
  s.TakePerk("cuff");
  s.TakePerk("soft");
  // Room 9 is the last of a building's ten, so the next advance crosses into building 1. Perks end
  // there: bump falls from 300 back to 200 and heat returns to 3, while the score is kept in
  // total.
  s.NewRoom(0, 9);
  EXPECT_EQ(s.SC.bump, 300);
  s.Score = 100;
  EXPECT_TRUE(s.AdvanceRoom());
  EXPECT_EQ(s.Camp.b, 1);
  EXPECT_EQ(s.Camp.room, 0);
  EXPECT_EQ(s.Camp.rocks, 3);
  // A new building starts with 2 traps, not the 3 of a default StealthCamp.
  EXPECT_EQ(s.Camp.traps, 2);
  EXPECT_EQ(s.Camp.ice, 2);
  EXPECT_TRUE(s.Camp.perks.empty());
  EXPECT_EQ(s.SC.bump, 200);
  EXPECT_EQ(s.TU.heat, 3);
  EXPECT_EQ(s.Camp.total, 100);
}

TEST(StealthCampaign, RetryPutsTheStartingSuppliesBack) {
  SeededRng rng(8);
  StealthState s(rng);
  // This has to come before NewRoom, because RetryRoom returns to the supplies held when the room
  // was built. The changes made after it are the ones to be undone.
  s.Camp.rocks = 5;
  s.NewRoom(0, 1);
  s.RockLeft = 0;
  s.TrapLeft = 1;
  s.Camp.rocks = 0;
  s.TakePerk("bombs");
  s.RetryRoom();
  EXPECT_EQ(s.Camp.rocks, 5);
  EXPECT_EQ(s.Camp.traps, 3);
  EXPECT_EQ(s.Camp.bombs, 2);  // a bomb bag taken mid-room is undone with the rest
}

TEST(StealthCampaign, PerksAndTuning) {
  ScriptRng rng;
  StealthState s(rng);
  s.TakePerk("cuff");
  s.TakePerk("cuff");
  // Each cuff adds 100 to the base of 200.
  EXPECT_EQ(s.SC.bump, 400);
  s.TakePerk("traps");
  EXPECT_EQ(s.Camp.traps, 5);
  // Two cuffs share one entry with a level, and a supply perk such as traps only raises its count,
  // from 3 to 5, without being listed.
  EXPECT_EQ(s.Camp.perks.size(), 1u);
  for (const char* id : {"silencer", "silencer", "fuse", "lockpick", "scout", "lure"}) s.TakePerk(id);
  EXPECT_EQ(s.TU.gunshot, 2);
  EXPECT_EQ(s.TU.bombTtl, 2);
  EXPECT_EQ(s.TU.unlock, 4);
  EXPECT_EQ(s.TU.linger, 3);
  EXPECT_EQ(s.TU.rockR, 4);
  EXPECT_EQ(s.Camp.perks[0].first, "cuff");
}

// Each perk's effect at each level, reached both by taking it and by a saved campaign that holds it
// when the next room is built.
TEST(StealthCampaign, EachPerkOnBothRoads) {
  struct Row {
    const char* id;
    int level;
    std::array<int, 7> tuned;  // gunshot, bump, heat, rockR, bombTtl, unlock, linger
  };
  // The untuned values are {4, 200, 3, 3, 3, 3, 2}. Heat and bombTtl stop at 1: soft gives 1 at
  // level 2 and still 1 at level 3, and fuse at level 3 gives 1 rather than 0. The ghost row
  // expects no change in these seven values.
  const Row rows[] = {
      {"silencer", 1, {3, 200, 3, 3, 3, 3, 2}}, {"silencer", 2, {2, 200, 3, 3, 3, 3, 2}},
      {"cuff", 1, {4, 300, 3, 3, 3, 3, 2}},     {"cuff", 3, {4, 500, 3, 3, 3, 3, 2}},
      {"soft", 1, {4, 200, 2, 3, 3, 3, 2}},     {"soft", 2, {4, 200, 1, 3, 3, 3, 2}},
      {"soft", 3, {4, 200, 1, 3, 3, 3, 2}},     {"fuse", 1, {4, 200, 3, 3, 2, 3, 2}},
      {"fuse", 3, {4, 200, 3, 3, 1, 3, 2}},     {"lockpick", 2, {4, 200, 3, 3, 3, 5, 2}},
      {"scout", 2, {4, 200, 3, 3, 3, 3, 4}},    {"lure", 1, {4, 200, 3, 4, 3, 3, 2}},
      {"ghost", 2, {4, 200, 3, 3, 3, 3, 2}},
  };
  // The order here must match the one noted at Row::tuned, or values would be compared with the
  // wrong column.
  auto tuned = [](const StealthState& s) {
    return std::array{s.TU.gunshot, s.SC.bump, s.TU.heat, s.TU.rockR, s.TU.bombTtl, s.TU.unlock, s.TU.linger};
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.id) + " level " + std::to_string(row.level));
    SeededRng rng(5);
    StealthState taken(rng);
    for (int i = 0; i < row.level; ++i) taken.TakePerk(row.id);
    EXPECT_EQ(tuned(taken), row.tuned);
    StealthState loaded(rng);
    loaded.Camp.perks = {{row.id, row.level}};
    loaded.NewRoom(0, 3);
    EXPECT_EQ(tuned(loaded), row.tuned);
    EXPECT_FALSE(loaded.TU.strictEscape);
  }
}

TEST(StealthCampaign, DrawOffersThreeDistinctPerks) {
  CountingRng rng(31);
  StealthState s(rng);
  s.TakePerk("fuse");
  s.TakePerk("cuff");
  s.TakePerk("cuff");
  for (int round = 0; round < 200; ++round) {
    const int before = rng.draws;
    const std::vector<StealthData::Perk> offer = s.DrawPerks();
    ASSERT_EQ(offer.size(), 3u);
    // Exactly three draws for three distinct perks means a duplicate is never drawn and thrown
    // away, which would make the count vary.
    EXPECT_EQ(rng.draws - before, 3);
    std::set<std::string> ids;
    for (const auto& p : offer) ids.insert(p.id);
    EXPECT_EQ(ids.size(), 3u);
    // One fuse is already its limit, so it must stay out of every offer.
    EXPECT_FALSE(ids.count("fuse"));
  }
  // Draws of 0 always take the first of what is left.
  ScriptRng zeros;
  StealthState z(zeros);
  const auto first = z.DrawPerks();
  EXPECT_EQ(first[0].id, "bombs");
  EXPECT_EQ(first[1].id, "traps");
  EXPECT_EQ(first[2].id, "ice");
}

}  // namespace
}  // namespace Tessivar::Core
