// Numbers a player meets in a room, seen through what they do rather than read back from the tables:
// what the shop's items cost, how long ice stands and how many walls may, how long a shot lights the
// smoke, how often a blinking thief blinks, how long the warehouse boss's trail is, how a draft's first
// draw picks its third card, how well thieves dodge and how often walkers stand still.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;

const UpgradeDef& Card(std::string_view key) {
  for (std::span<const UpgradeDef> table :
       {DuelData::UP_COMMON(), DuelData::UP_RARE(), DuelData::UP_CURSE()}) {
    for (const UpgradeDef& card : table) {
      if (card.key == key) return card;
    }
  }
  throw std::invalid_argument(std::string(key));
}

TEST(DuelNumbers, EachItemCostsItsShopPrice) {
  struct Row {
    const char* id;
    int price;
  };
  for (const Row& row : {Row{"rapid", 700}, Row{"bomb", 550}, Row{"trap", 420}, Row{"ice", 350}}) {
    SCOPED_TRACE(row.id);
    BareRoom room;
    room.store.Set("duel_money", std::to_string(row.price - 1));
    EXPECT_EQ(room.s.BuyItemForNext(row.id), DuelState::ShopResult::NoMoney);
    room.store.Set("duel_money", std::to_string(row.price));
    EXPECT_EQ(room.s.BuyItemForNext(row.id), DuelState::ShopResult::Bought);
    EXPECT_EQ(room.s.Money(), 0);
  }
}

// An ice wall stands three thief steps, and one more for each freeze card, however it came: placed
// from the inventory, thrown, or laid at the end of a missed shot by the automatic-ice card. While two
// stand, none of the three ways adds a third.
TEST(DuelNumbers, IceStandsThreeStepsAndOneMorePerFreezeCardOnEveryPath) {
  const Cell at{4, 1};  // a throw along row 1 lands here, before the cover at (5, 1)
  struct Path {
    const char* name;
    bool (*place)(DuelState&, Cell);
  };
  const Path paths[] = {
      {"placed",
       [](DuelState& s, Cell c) {
         s.Run.inv.emplace_back("ice");
         return s.UseItemAt("ice", c.c, c.r) == DuelState::ItemResult::Used;
       }},
      {"thrown",
       [](DuelState& s, Cell c) { return s.ThrowPlace("ice", c.c - s.EMIT.c, 0, s.fireReadyAt).ok; }},
      {"automatic",
       [](DuelState& s, Cell c) {
         return s.PlaceIce({Beam{.path = {{1, c.r}, {2, c.r}, {3, c.r}, c}, .color = WHITE}}) == 1;
       }},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    BareRoom room;
    DuelState& s = room.s;
    room.Add(6, 6)->stun = 100;  // keeps the room going without moving
    s.WALLS = {{5, 1}};
    s.ApplyUpgrade(Card("up.freeze"));
    ASSERT_TRUE(path.place(s, at));
    ASSERT_EQ(s.iceWalls.size(), 1u);
    EXPECT_EQ((Cell{s.iceWalls[0].c, s.iceWalls[0].r}), at);
    for (int step = 1; step <= 3; ++step) {
      s.RobberTick();
      EXPECT_EQ(s.iceWalls.size(), 1u) << "gone after step " << step;
    }
    s.RobberTick();
    EXPECT_TRUE(s.iceWalls.empty()) << "still standing after 4 steps";

    s.iceWalls = {{.c = 2, .r = 5, .ttl = 9}, {.c = 3, .r = 5, .ttl = 9}};
    EXPECT_FALSE(path.place(s, at));
    EXPECT_EQ(s.iceWalls.size(), 2u);
  }
}

// A shot lights the smoke cells it passes for 1.6 s; with the warehouse boss's weapon it lights every
// smoke cell, for 2.6 s.
TEST(DuelNumbers, AShotLightsTheSmokeItPasses) {
  BareRoom room;
  DuelState& s = room.s;
  room.Add(6, 6)->stun = 100;
  s.fog = {{3, 1}, {3, 5}};  // the first on the emitter's row
  ASSERT_TRUE(s.Fire(1000).has_value());
  EXPECT_TRUE(s.IsFogRevealed(3, 1, 2599));
  EXPECT_FALSE(s.IsFogRevealed(3, 1, 2600));
  EXPECT_FALSE(s.IsFogRevealed(3, 5, 1000));

  s.weapon = "artifact";
  s.bossFx = "cargo";
  ASSERT_TRUE(s.Fire(10000).has_value());
  EXPECT_TRUE(s.IsFogRevealed(3, 5, 12599));
  EXPECT_FALSE(s.IsFogRevealed(3, 5, 12600));
}

// A blinking thief comes into its room three steps from its first blink, and blinks again every third
// step.
TEST(DuelNumbers, ABlinkingThiefBlinksOnEveryThirdStep) {
  {
    SeededRng rng(5);
    MemoryStore store;
    store.Set("duel_campaign", DuelTest::CampText(9, 0));
    DuelState s(rng, store);
    s.ForceBlink = true;
    s.NewGame();
    const auto blinker =
        std::find_if(s.robbers.begin(), s.robbers.end(), [](const ThiefPtr& t) { return t->blink; });
    ASSERT_NE(blinker, s.robbers.end());
    EXPECT_EQ((*blinker)->blinkCd, 3);
  }
  BareRoom room;
  const ThiefPtr t = room.Add(0, 4);  // nine steps from the door
  t->blink = true;
  t->blinkCd = 3;
  std::vector<int> blinks;
  for (int step = 1; step <= 6 && !room.s.over; ++step) {
    room.s.RobberTick();
    for (const std::string& kind : room.EventKinds()) {
      if (kind == "blinkOut") blinks.push_back(step);
    }
  }
  EXPECT_EQ(blinks, (std::vector<int>{3, 6}));
}

// The warehouse boss leaves smoke on every cell it walks from, and the smoke of only its last five.
TEST(DuelNumbers, TheWarehouseBossTrailsSmokeOverItsLastFiveCells) {
  BareRoom room(3, 0);
  DuelState& s = room.s;
  const ThiefPtr boss = room.Add(7, 7);
  boss->boss = true;
  boss->hp = 5;
  std::vector<Cell> left;
  for (int step = 1; step <= 7; ++step) {
    const Cell from = boss->cell();
    s.RobberTick();
    ASSERT_NE(boss->cell(), from) << "the boss stood still on step " << step;
    left.push_back(from);
  }
  const std::vector<Cell> lastFive(left.end() - 5, left.end());
  EXPECT_EQ(s.bossTrail, lastFive);
  EXPECT_EQ(s.fog, lastFive);
}

// The first draw of a draft decides its third card: below 0.3 a rare card, below 0.45 a curse, else a
// third common one.
TEST(DuelNumbers, TheDraftsFirstDrawPicksARareCardOrACurse) {
  struct Row {
    double draw;
    std::string_view third;
  };
  for (const Row& row : {Row{0.0, "rare"}, Row{0.29, "rare"}, Row{0.3, "curse"}, Row{0.44, "curse"},
                         Row{0.45, ""}, Row{0.99, ""}}) {
    SCOPED_TRACE(row.draw);
    DuelTest::ScriptRng rng({row.draw, 0.5});
    MemoryStore store;
    DuelState s(rng, store);
    std::vector<std::string_view> rarities;
    for (const UpgradeDef* card : s.DraftUpgrades()) rarities.push_back(card->rarity);
    std::sort(rarities.begin(), rarities.end());
    EXPECT_EQ(rarities, (std::vector<std::string_view>{"", "", row.third}));
  }
}

// How cleverly thieves dodge: fixed in the time attack and the other modes; in the campaign the stage's
// base (0.15 rising by 0.14 a stage to 0.71, then 0.76 rising by 0.06 to 1.00), 0.02 a level and the
// challenge's share, capped at 1.25, or at 1.0 on the assassin stage.
TEST(DuelNumbers, EvasionByModeStageLevelAndChallenge) {
  const ChallengeDef slick{.id = "slick", .step = 0, .ev = 0.5, .rewardMul = 2};
  struct Row {
    const char* mode;
    int stage, level;
    bool assassin, challenge;
    double evasion;
  };
  const Row rows[] = {
      {"rush", 3, 4, false, false, 0.65},   {"basket", 3, 4, false, false, 0.35},
      {"normal", 0, 0, false, false, 0.15}, {"normal", 4, 9, false, false, 0.89},
      {"normal", 5, 0, false, false, 0.76}, {"normal", 9, 9, false, false, 1.18},
      {"normal", 3, 0, false, true, 1.07},  {"normal", 9, 9, false, true, 1.25},
      {"normal", 8, 9, true, false, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.mode) + " " + std::to_string(row.stage) + "/" + std::to_string(row.level));
    BareRoom room(row.stage, row.level);
    room.s.mode = row.mode;
    room.s.assassinMode = row.assassin;
    if (row.challenge) room.s.CHAL = slick;
    EXPECT_NEAR(room.s.Evasion(), row.evasion, 1e-9);
  }
}

// A civilian or guard keeps its cell when its draw falls below 0.25, and otherwise steps.
TEST(DuelNumbers, AWalkerStaysPutOnADrawBelowAQuarter) {
  for (const double draw : {0.0, 0.2499, 0.25, 0.9}) {
    SCOPED_TRACE(draw);
    DuelTest::ScriptRng rng({draw, 0.5});
    MemoryStore store;
    DuelState s(rng, store);
    s.civilians = {{3, 3}};
    s.NpcTick();
    EXPECT_EQ(s.civilians.front() == (Cell{3, 3}), draw < 0.25);
  }
}

}  // namespace
}  // namespace Tessivar::Core
