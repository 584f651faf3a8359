// The campaign's numbers as the player meets them, written out by hand, so that a changed price, chance
// or card is a failure here rather than a quiet change of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/loc.h"
#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;

TEST(DuelTables, Constants) {
  // Cells run from 0 to N - 1, so the 7s in hand-written positions, such as the door at (7, 6),
  // mean the last column or row. A change of N would leave them inside the board.
  EXPECT_EQ(DuelData::N, 8);
  EXPECT_EQ(DuelData::STEP_MS, 2800);
  EXPECT_EQ(DuelData::REWARD, 80);
  EXPECT_EQ(DuelData::REWARD_SLOPE, 15);
  EXPECT_EQ(DuelData::REROLL_BASE, 120);
  EXPECT_EQ(DuelData::BELT_MS, 700);
  EXPECT_EQ(DuelData::SHUTTER_MS, 1500);
  EXPECT_EQ(DuelData::CHAM_MS, 1200);
  EXPECT_EQ(DuelData::NPC_MS, 1000);
  EXPECT_EQ(DuelData::SPIN_MS, 450);
  EXPECT_EQ(DuelData::PIECE_KINDS, 10);
  // A stage below 0 is paid like stage 0.
  EXPECT_EQ(DuelData::StageClearBonus(-1), 500);
  EXPECT_EQ(DuelData::StageClearBonus(0), 500);
  EXPECT_EQ(DuelData::StageClearBonus(9), 1400);
  // The order counts as well as the content, since arrays compare element by element. With rows
  // growing downwards this is right, down, left, up, so the next entry is a quarter turn
  // clockwise.
  EXPECT_EQ(DuelData::DIRS, (std::array<Dir, 4>{Dir{1, 0}, Dir{0, 1}, Dir{-1, 0}, Dir{0, -1}}));
  EXPECT_EQ(DuelData::BOSS_WEAPON.id, "artifact");
  EXPECT_EQ(DuelData::BOSS_WEAPON.price, 0);
}

// The rules' own numbers that live beside the tables: the opening wallet, the lit smoke, ice, the heavy
// gun, blinking, the boss's hits, and the chances of a challenge, a shield, a walker staying, the
// draft's rare and cursed draws and the evasion outside the campaign. Some of them (the fallback
// shield rate) no room of the tables reaches, so only this table holds them.
TEST(DuelTables, RuleNumbers) {
  using namespace DuelData;
  // Deducing std::array from its elements needs them all to be of one type. That is why the int
  // constants, the double chances and the unsigned ICE_MAX are compared in separate checks; a
  // constant whose type changes stops the group from compiling.
  EXPECT_EQ((std::array{OPENING_WALLET, FOG_LIT_MS, FOG_LIT_CARGO_MS, ICE_STEPS, HEAVY_BURN, BLINK_STEPS}),
            (std::array{300, 1600, 2600, 3, 2, 3}));
  EXPECT_EQ(ICE_MAX, 2U);
  EXPECT_EQ((std::array{BOSS_SMOKE, BOSS_SMOKE_LAST, BOSS_SHUTTERS, BOSS_SHUTTERS_FAB, BOSS_TRAIL}),
            (std::array{6, 10, 2, 4, 5}));
  // Doubles are compared exactly here, which works because both sides come from the same decimal
  // literals with no arithmetic between them.
  EXPECT_EQ((std::array{CHALLENGE_CHANCE, SHIELD_CHANCE, WANDER_STAY, DRAFT_RARE_BELOW, DRAFT_CURSE_BELOW,
                        RUSH_EVASION, MODE_EVASION}),
            (std::array{0.3, 0.15, 0.25, 0.3, 0.45, 0.65, 0.35}));
}

TEST(DuelTables, RoomConstantsAndItemTexts) {
  using S = DuelState;
  EXPECT_EQ((std::array{S::RAPID_SHOTS, S::BOMB_TTL, S::BOMB_STUN, S::TRAP_STUN, S::EARLY_LANE_TICKS,
                        S::STEP_SLOW_MAX, S::STOCK_MAX}),
            (std::array{10, 2, 3, 2, 3, 500, 5}));
  EXPECT_EQ((std::array{S::EV_MAX, S::EV_MAX_ASSASSIN, S::JITTER_BASE}), (std::array{1.25, 1.0, 5.0}));
  // The sequence is part of the check: the same four colours in another order fail.
  EXPECT_EQ(S::BEAMCYCLE, (std::array<Color, 4>{'W', 'R', 'G', 'B'}));
  EXPECT_EQ(S::WALLS0, (std::array<Cell, 8>{Cell{2, 4}, Cell{1, 5}, Cell{3, 5}, Cell{4, 6}, Cell{5, 4},
                                            Cell{6, 6}, Cell{4, 2}, Cell{6, 3}}));
  // Not one of the walls above, though (2, 4), (1, 5) and (3, 5) close it in on three sides.
  EXPECT_EQ(S::START, (Cell{2, 5}));
  // The shop's descriptions state the rapid shots, the bomb's fuse and stun and the trap's stun.
  Loc::Set("en");
  const auto& items = DuelData::ITEMS();
  // The arguments are the literals checked above, in the order the text takes them: for the bomb
  // the fuse of 2 comes before the stun of 3. A constant changed without its description, or the
  // other way round, fails in this test.
  EXPECT_EQ(items[0].desc(), Loc::T("item.rapid.desc", {10}));
  EXPECT_EQ(items[1].desc(), Loc::T("item.bomb.desc", {2, 3}));
  EXPECT_EQ(items[2].desc(), Loc::T("item.trap.desc", {2}));
  EXPECT_EQ(items[3].desc(), Loc::T("item.ice.desc"));
}

TEST(DuelTables, Stages) {
  // Unlisted chances are 0; every stage's theme is its id.
  const StageDef expected[] = {
      {.id = "museum",
       .civ = 0.8,
       .sec = 0.1,
       .gang = 1,
       .shield = 0.05,
       .relic = 0.85,
       .prism = 0.3,
       .blocker = 0.15},
      {.id = "office",
       .civ = 0.55,
       .sec = 0.3,
       .gang = 1,
       .shield = 0.1,
       .gate = 0.9,
       .prism = 0.2,
       .glass = 0.45,
       .blocker = 0.3},
      {.id = "vault",
       .civ = 0.1,
       .sec = 0.7,
       .gang = 2,
       .shield = 0.65,
       .gate = 0.35,
       .prism = 0.25,
       .shutter = 0.35,
       .blocker = 0.35,
       .dual = 0.15},
      {.id = "warehouse",
       .civ = 0.3,
       .sec = 0.45,
       .gang = 2,
       .shield = 0.2,
       .prism = 0.3,
       .fog = 0.6,
       .blocker = 0.25,
       .dual = 0.2},
      {.id = "ruins",
       .civ = 0.2,
       .sec = 0.3,
       .gang = 2,
       .shield = 0.15,
       .prism = 0.2,
       .reflect = 0.4,
       .fog = 0.25,
       .portal = 0.85,
       .blocker = 0.2,
       .dual = 0.2},
      {.id = "school",
       .civ = 0.7,
       .sec = 0.25,
       .gang = 2,
       .shield = 0.1,
       .prism = 0.35,
       .glass = 0.35,
       .split = 0.85,
       .blocker = 0.3,
       .dual = 0.25},
      {.id = "tech",
       .civ = 0.4,
       .sec = 0.5,
       .gang = 3,
       .shield = 0.3,
       .color = 0.6,
       .prism = 0.45,
       .glass = 0.3,
       .portal = 0.3,
       .shutter = 0.25,
       .chameleon = 0.3,
       .blocker = 0.25,
       .dual = 0.3,
       .decoy = 1},
      {.id = "fab",
       .civ = 0.15,
       .sec = 0.8,
       .gang = 3,
       .shield = 0.5,
       .prism = 0.3,
       .portal = 0.3,
       .shutter = 0.9,
       .chameleon = 0.45,
       .blocker = 0.4,
       .dual = 0.3,
       .decoy = 2},
      {.id = "summit",
       .civ = 0.6,
       .sec = 0.75,
       .gang = 1,
       .shield = 0.2,
       .prism = 0.15,
       .glass = 0.35,
       .blocker = 0.3,
       .special = "assassin"},
      {.id = "lair",
       .civ = 0.1,
       .sec = 0.7,
       .gang = 4,
       .shield = 0.5,
       .gate = 0.3,
       .blink = 0.3,
       .prism = 0.4,
       .split = 0.3,
       .fog = 0.3,
       .blocker = 0.35,
       .dual = 0.35,
       .decoy = 1,
       .boss = true},
  };
  const auto& stages = DuelData::STAGES();
  // Has to stop the test, because the loop runs over the game's table and uses the same index in
  // expected; an extra stage would read past its end.
  ASSERT_EQ(stages.size(), std::size(expected));
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const StageDef& got = stages[i];
    const StageDef& want = expected[i];
    // Adds the stage id to the failures below, which would otherwise show bare numbers.
    SCOPED_TRACE(want.id);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.theme, want.id);
    // Each pair is the game's value, then the expected one. A failure prints the position in this
    // list, counted from 0, so 4 is relic and 16 is dual. A chance added to StageDef is not
    // checked until it gets a pair here.
    const std::pair<double, double> chances[] = {
        {got.civ, want.civ},         {got.sec, want.sec},         {got.shield, want.shield},
        {got.gate, want.gate},       {got.relic, want.relic},     {got.color, want.color},
        {got.blink, want.blink},     {got.prism, want.prism},     {got.reflect, want.reflect},
        {got.glass, want.glass},     {got.split, want.split},     {got.fog, want.fog},
        {got.portal, want.portal},   {got.shutter, want.shutter}, {got.chameleon, want.chameleon},
        {got.blocker, want.blocker}, {got.dual, want.dual},
    };
    // Chances left out of a row above are compared too, as 0, so a feature that turns up in a
    // stage where it does not belong fails.
    for (std::size_t k = 0; k < std::size(chances); ++k) EXPECT_EQ(chances[k].first, chances[k].second) << k;
    EXPECT_EQ(got.gang, want.gang);
    EXPECT_EQ(got.decoy, want.decoy);
    EXPECT_EQ(got.special, want.special);
    EXPECT_EQ(got.boss, want.boss);
  }
}

TEST(DuelTables, WeaponsItemsChallengesAndBossWeapons) {
  const WeaponDef weapons[] = {
      {.id = "pistol", .price = 0, .unlock = 0},
      {.id = "shotgun", .price = 450, .unlock = 1},
      {.id = "heavy", .price = 1100, .unlock = 4},
  };
  // The sizes must match before the rows are compared, or the loop could index past the end of the
  // game's table, and a weapon added there would go unnoticed.
  ASSERT_EQ(DuelData::WEAPONS().size(), std::size(weapons));
  for (std::size_t i = 0; i < std::size(weapons); ++i) {
    const WeaponDef& got = DuelData::WEAPONS()[i];
    EXPECT_EQ(got.id, weapons[i].id);
    EXPECT_EQ(got.price, weapons[i].price) << got.id;
    EXPECT_EQ(got.unlock, weapons[i].unlock) << got.id;
  }

  const ItemDef items[] = {
      {.id = "rapid", .icon = "\U0001F52B", .price = 700},
      {.id = "bomb", .icon = "\U0001F4A3", .price = 550},
      {.id = "trap", .icon = "\U0001FAA4", .price = 420},
      {.id = "ice", .icon = "\U0001F9CA", .price = 350},
  };
  ASSERT_EQ(DuelData::ITEMS().size(), std::size(items));
  for (std::size_t i = 0; i < std::size(items); ++i) {
    const ItemDef& got = DuelData::ITEMS()[i];
    EXPECT_EQ(got.id, items[i].id);
    EXPECT_EQ(got.icon, items[i].icon) << got.id;
    EXPECT_EQ(got.price, items[i].price) << got.id;
  }

  // The repeated rows belong to the table: dash and slick stand twice and bounty once. Merging the
  // repeats fails the size check and moves the rows that other tests pick by index, such as the
  // dash at 0.
  const ChallengeDef challenges[] = {
      {.id = "dash", .step = -650, .ev = 0, .rewardMul = 2},
      {.id = "dash", .step = -650, .ev = 0, .rewardMul = 2},
      {.id = "slick", .step = 0, .ev = 0.5, .rewardMul = 2},
      {.id = "slick", .step = 0, .ev = 0.5, .rewardMul = 2},
      {.id = "bounty", .step = 0, .ev = 0, .rewardMul = 3},
  };
  ASSERT_EQ(DuelData::CHALLENGES().size(), std::size(challenges));
  for (std::size_t i = 0; i < std::size(challenges); ++i) {
    const ChallengeDef& got = DuelData::CHALLENGES()[i];
    // Labelled with the row number, since an id that appears twice would not tell which row
    // failed.
    EXPECT_EQ(got.id, challenges[i].id) << i;
    EXPECT_EQ(got.step, challenges[i].step) << i;
    EXPECT_EQ(got.ev, challenges[i].ev) << i;
    EXPECT_EQ(got.rewardMul, challenges[i].rewardMul) << i;
  }

  // Needs an entry for each stage, because the loop below indexes it up to STAGE_COUNT.
  const std::string_view fx[] = {"blast", "rapid",    "stun", "cargo",    "reflect",
                                 "wide",  "spectrum", "euv",  "guardian", "all"};
  for (int i = 0; i < DuelData::STAGE_COUNT; ++i) {
    // The stored idx must equal the row's own position, so rows cannot be reordered without
    // renumbering them.
    EXPECT_EQ(DuelData::BOSS_WEAPONS()[i].idx, i);
    EXPECT_EQ(DuelData::BOSS_WEAPONS()[i].fx, fx[i]) << i;
  }
  // Stages outside the table take the nearest row: 12 gets the last one and -3 the first.
  EXPECT_EQ(DuelData::BossWeaponOf(12).fx, "all");
  EXPECT_EQ(DuelData::BossWeaponOf(-3).fx, "blast");
}

// What one card does to a fresh run and to the wallet.
struct CardRow {
  std::string_view key;
  // Set in the rare and curse rows only.
  std::string_view rarity;
  bool slows = false;
  // The whole run is compared, so a card that also touches a field it should leave alone fails.
  RunState after;
  int wallet = 0;  // added to the 1000 of the room
};

// blastR and inv are not parameters and keep their defaults, which means no card in these tables
// may change them.
RunState With(int mirror, int step, double reward, int freeze = 0, int autoIce = 0, int bonus = 0) {
  RunState run;
  run.mirror = mirror;
  run.step = step;
  run.reward = reward;
  run.freeze = freeze;
  run.autoIce = autoIce;
  run.bonus = bonus;
  return run;
}

TEST(DuelTables, UpgradeCardsAndWhatEachDoes) {
  // A positive step lengthens the interval that StepEff gives, and slows marks the cards that do
  // this. The fourth argument of With is freeze, so up.freeze leaves one freeze in the run.
  const std::vector<CardRow> commons = {
      {.key = "up.mirror1", .after = With(1, 0, 1.0)},
      {.key = "up.slow", .slows = true, .after = With(0, 400, 1.0)},
      {.key = "up.reward50", .after = With(0, 0, 1.5)},
      {.key = "up.freeze", .after = With(0, 0, 1.0, 1)},
      {.key = "up.cash200", .after = With(0, 0, 1.0), .wallet = 200},
  };
  // up.slowbig stores its full 900 in the run although StepEff counts at most 500 of slowing; the
  // cap belongs to the reading, not to the card.
  const std::vector<CardRow> rares = {
      {.key = "up.mirror2", .rarity = "rare", .after = With(2, 0, 1.0)},
      {.key = "up.reward2x", .rarity = "rare", .after = With(0, 0, 2.0)},
      {.key = "up.slowbig", .rarity = "rare", .slows = true, .after = With(0, 900, 1.0)},
      {.key = "up.autoice", .rarity = "rare", .after = With(0, 0, 1.0, 0, 1)},
      {.key = "up.bonus100", .rarity = "rare", .after = With(0, 0, 1.0, 0, 0, 100)},
      {.key = "up.cash500", .rarity = "rare", .after = With(0, 0, 1.0), .wallet = 500},
  };
  // The rush curses have a negative step, which shortens the interval, so slows stays false for
  // them. Both mirror curses leave the same run, and only the wallet, 600 against 1400, tells
  // their effects apart.
  const std::vector<CardRow> curses = {
      {.key = "up.curse.rush", .rarity = "curse", .after = With(0, -500, 3.0)},
      {.key = "up.curse.mirror1", .rarity = "curse", .after = With(-1, 0, 1.0), .wallet = 600},
      {.key = "up.curse.rush2", .rarity = "curse", .after = With(0, -900, 4.0)},
      {.key = "up.curse.mirror2", .rarity = "curse", .after = With(-1, 0, 1.0), .wallet = 1400},
  };
  // The rows are held by pointer, so the three vectors are not copied and must outlive the loop.
  const std::pair<std::span<const UpgradeDef>, const std::vector<CardRow>*> tables[] = {
      {DuelData::UP_COMMON(), &commons}, {DuelData::UP_RARE(), &rares}, {DuelData::UP_CURSE(), &curses}};
  for (const auto& [cards, rows] : tables) {
    ASSERT_EQ(cards.size(), rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const CardRow& want = (*rows)[i];
      const UpgradeDef& card = cards[i];
      SCOPED_TRACE(want.key);
      EXPECT_EQ(card.key, want.key);
      EXPECT_EQ(card.rarity, want.rarity);
      EXPECT_EQ(card.slows, want.slows);
      // A new room for each card gives a default run and 1000 in the wallet; in a shared room the
      // effects would add up and the rows would depend on their order.
      BareRoom room;
      room.s.ApplyUpgrade(card);
      EXPECT_EQ(room.s.Run, want.after);
      EXPECT_EQ(room.s.LoadRun(), want.after);  // taking a card stores the run
      EXPECT_EQ(room.s.Money(), 1000 + want.wallet);
    }
  }
  // A curse never takes the mirrors below -1, and its money still comes.
  BareRoom room;
  // Row 3 is up.curse.mirror2, as the loop above has just checked; a reordered table needs this
  // index changed too.
  const UpgradeDef& mirror2 = DuelData::UP_CURSE()[3];
  room.s.ApplyUpgrade(mirror2);
  room.s.ApplyUpgrade(mirror2);
  EXPECT_EQ(room.s.Run.mirror, -1);
  // Both payments of 1400 arrive, although the second card could take no further mirror.
  EXPECT_EQ(room.s.Money(), 1000 + 2800);
}

}  // namespace
}  // namespace Tessivar::Core
