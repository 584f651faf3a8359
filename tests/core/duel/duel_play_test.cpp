/*
 * Sets up one situation of the duel per check: a test opens a BareRoom, writes thieves, cover or
 * bystanders straight into its DuelState, calls a rule such as Fire, HitThief or RobberTick, then
 * compares the returned result with the state left behind. The wallet, the campaign and the owned
 * weapons go through the room's store, so those writes must come before the rule that reads them.
 * Tests that set no money rely on a wallet of 1000: a fine of 200 must leave 800. Fire takes the
 * time in milliseconds as an argument, so reloads are tested without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/loc.h"
#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;

bool Has(const std::vector<std::string>& kinds, std::string_view k) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// ---- the shot ----

TEST(DuelShot, AHostageOnTheBeamEndsTheRoomAndNothingElse) {
  BareRoom room;
  DuelState& s = room.s;
  room.Add(3, 1);
  // The beam runs along row 1 and meets the thief at column 3, the hostage at 5 and the cover at
  // 6. The guard on row 3 is out of its way and must cost nothing.
  s.guards = {{7, 3}};
  s.hostages = {{5, 1}};
  s.WALLS = {{6, 1}};
  const auto result = s.Fire(0);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->hostageDown);
  EXPECT_TRUE(s.over);
  EXPECT_EQ(result->hostFine, 200);
  EXPECT_EQ(s.Money(), 800);
  EXPECT_EQ(s.robbers.size(), 1u);  // the thief before it on the beam is not taken
  EXPECT_EQ(s.WALLS.size(), 1u);
  EXPECT_EQ(result->status, Loc::T("st.hostage", {200}));
  EXPECT_FALSE(s.Fire(5000));  // the room is over
}

// Every body a beam wrongly touches costs its fine, taken from the wallet and reported in the result,
// each fine capped by what the wallet holds.
TEST(DuelShot, EachWrongTargetIsFinedFromTheWallet) {
  enum class Who { Guard, Civilian, Hostage, Leader };
  struct Case {
    std::string_view name;
    Who who;
    std::vector<Cell> at;  // the shotgun's three beams run along rows 0 to 2, the pistol's along row 1
    int money;
    // A pointer to member lets each row name the fine it checks, so one loop serves all the cases.
    // The leader's fine is reported in hostFine, like a hostage's.
    int FireResult::*fine;
    int expected;
  };
  // Two guards at 150 each come to 300; with only 200 in the wallet, the result must report 200
  // and the wallet must end at 0.
  const Case cases[] = {
      {"a guard (friendly fire)", Who::Guard, {{4, 1}}, 1000, &FireResult::guardFine, 150},
      {"two guards", Who::Guard, {{4, 0}, {4, 2}}, 1000, &FireResult::guardFine, 300},
      {"two guards, a short wallet", Who::Guard, {{4, 0}, {4, 2}}, 200, &FireResult::guardFine, 200},
      {"a civilian", Who::Civilian, {{4, 1}}, 1000, &FireResult::civFine, 100},
      {"a civilian, a short wallet", Who::Civilian, {{4, 1}}, 60, &FireResult::civFine, 60},
      {"a hostage", Who::Hostage, {{4, 1}}, 1000, &FireResult::hostFine, 200},
      {"a hostage, a short wallet", Who::Hostage, {{4, 1}}, 60, &FireResult::hostFine, 60},
      {"the leader of an assassin room", Who::Leader, {{4, 1}}, 1000, &FireResult::hostFine, 100},
      {"the leader, a short wallet", Who::Leader, {{4, 1}}, 40, &FireResult::hostFine, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BareRoom room(c.who == Who::Leader ? 8 : 0);
    DuelState& s = room.s;
    // The leader counts only in an assassin room, so the case stops here if the room did not open
    // in the expected mode.
    ASSERT_EQ(s.assassinMode, c.who == Who::Leader);
    room.store.Set("duel_money", std::to_string(c.money));
    // Targets on rows 0 and 2 are missed by the pistol's single beam, so these cases need the
    // shotgun, and it must be owned before it can be selected.
    if (c.at.size() > 1) {
      room.store.Set("duel_owned", "pistol,shotgun");
      ASSERT_TRUE(s.SelectWeapon("shotgun"));
    }
    for (Cell p : c.at) {
      if (c.who == Who::Guard) s.guards.push_back(p);
      if (c.who == Who::Civilian) s.civilians.push_back(p);
      if (c.who == Who::Hostage) s.hostages.push_back(p);
      if (c.who == Who::Leader) s.LEADER = p;
    }
    const auto shot = s.Fire(0);
    ASSERT_TRUE(shot);
    EXPECT_EQ((*shot).*c.fine, c.expected);
    // The wallet must fall by exactly the reported fine, which catches a result that reports the
    // full fine while the wallet paid less.
    EXPECT_EQ(s.Money(), c.money - c.expected);
  }
}

// A lost room costs its fine, capped by the wallet: a thief out of a door, one carrying the relic
// (its fine taken first, then the escape's from what is left), a boss at the emitter. The status line
// names what was paid.
TEST(DuelSteps, ALostRoomIsFinedFromTheWallet) {
  enum class Loss { Escape, Relic, EmitterDown };
  struct Case {
    std::string_view name;
    Loss loss;
    int money;
    // The whole sum taken from the wallet, with the relic's fine included.
    int paid;
    int relicFine;
  };
  // With the relic, 1000 pays 250 and then 200, 450 in all. A wallet of 300 pays 250 and then the
  // 50 left, and one of 120 is emptied by the relic's fine, leaving nothing for the escape.
  const Case cases[] = {
      {"an escape", Loss::Escape, 1000, 200, 0},
      {"an escape, a short wallet", Loss::Escape, 120, 120, 0},
      {"an escape with the relic", Loss::Relic, 1000, 450, 250},
      {"an escape with the relic, the relic's fine and part of the escape's", Loss::Relic, 300, 300, 250},
      {"an escape with the relic, a short wallet", Loss::Relic, 120, 120, 120},
      {"the emitter down", Loss::EmitterDown, 1000, 300, 0},
      {"the emitter down, a short wallet", Loss::EmitterDown, 120, 120, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BareRoom room;
    DuelState& s = room.s;
    room.store.Set("duel_money", std::to_string(c.money));
    // A step from the door, or from the emitter at (0, 1).
    const ThiefPtr t = c.loss == Loss::EmitterDown ? room.Add(2, 1) : room.Add(6, 6);
    t->carrier = c.loss == Loss::Relic;
    t->boss = c.loss == Loss::EmitterDown;
    TickResult tr;
    // The loop stops on the step that ends the room, so tr keeps that step's result. The limit of
    // ten keeps a thief that never arrives from hanging the test.
    for (int i = 0; i < 10 && !s.over; ++i) tr = s.RobberTick();
    ASSERT_TRUE(s.over);
    EXPECT_EQ(tr.escaped, c.loss != Loss::EmitterDown);
    EXPECT_EQ(tr.relicFled, c.loss == Loss::Relic);
    EXPECT_EQ(tr.agentDown, c.loss == Loss::EmitterDown);
    EXPECT_EQ(tr.relicFine, c.relicFine);
    EXPECT_EQ(s.Money(), c.money - c.paid);
    const char* key = c.loss == Loss::Escape  ? "st.fled"
                      : c.loss == Loss::Relic ? "st.fled.relic"
                                              : "st.emitdown";
    // The line must name the total paid, so the relic case with 1000 expects 450 and not 250.
    EXPECT_EQ(tr.status, Loc::T(key, {c.paid}));
  }
}

TEST(DuelShot, CoverBreaksAndTheHeavyWeaponBurnsTwo) {
  BareRoom room;
  DuelState& s = room.s;
  s.WALLS = {{3, 1}, {4, 1}, {5, 1}};
  // The pistol's beam stops at the first cover it meets, so one of the three pieces goes and two
  // stay.
  auto miss = s.Fire(0);
  ASSERT_TRUE(miss);
  EXPECT_TRUE(miss->broke);
  EXPECT_EQ(miss->status, Loc::T("st.broke"));
  EXPECT_EQ(s.WALLS.size(), 2u);
  EXPECT_FALSE(s.Fire(1000));  // still reloading
  // The shot at 0 set the next one for 2000, and the refused press at 1000 must not push that time
  // back.
  EXPECT_DOUBLE_EQ(s.fireReadyAt, 2000);

  s.WALLS = {{3, 1}, {4, 1}, {5, 1}};
  s.weapon = "heavy";
  // Called for its effect: the first shot's events are taken away here, so that the blasts counted
  // below belong to the heavy shot alone.
  room.EventKinds();
  auto heavy = s.Fire(5000);
  ASSERT_TRUE(heavy);
  EXPECT_EQ(s.WALLS, (std::vector<Cell>{{5, 1}}));
  const std::vector<std::string> kinds = room.EventKinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "blast"), 2);
  // The beam burns (3, 1) and (4, 1) and ends on the third piece, which still stands. A path
  // therefore includes the cell that stopped the beam.
  EXPECT_EQ(heavy->sim.beams[0].path.back(), (Cell{5, 1}));
}

TEST(DuelShot, OneShotgunShellAndFinesCappedByTheWallet) {
  BareRoom room;
  DuelState& s = room.s;
  room.store.Set("duel_owned", "pistol,shotgun");
  ASSERT_TRUE(s.SelectWeapon("shotgun"));
  // The civilians stand on the rows of the two outer beams. Their fines would be 200 together, but
  // the wallet holds 150, so 150 is reported and nothing is left.
  s.civilians = {{4, 0}, {4, 2}};
  room.store.Set("duel_money", "150");
  auto shot = s.Fire(0);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->sim.beams.size(), 3u);
  EXPECT_EQ(shot->civKilled, 2);
  EXPECT_EQ(shot->civFine, 150);
  EXPECT_EQ(s.Money(), 0);
  EXPECT_EQ(shot->status, Loc::T("st.civdead", {150}));
  // The shot used the only shell: the weapon falls back to the pistol, and the shotgun can't be
  // selected again.
  EXPECT_EQ(s.weapon, "pistol");
  EXPECT_FALSE(s.SelectWeapon("shotgun"));
}

TEST(DuelShot, MissLinesNameTheColourOrTheMirror) {
  BareRoom room;
  DuelState& s = room.s;
  const ThiefPtr red = room.Add(4, 1);
  // The beam does not start out red, so the first shot passes over this thief and the result names
  // the colour that was missing.
  red->color = 'R';
  auto miss = s.Fire(0);
  ASSERT_TRUE(miss);
  EXPECT_EQ(miss->colorMiss, 'R');
  EXPECT_EQ(miss->status, Loc::T("st.colormiss", {DuelState::COLORNAME('R')}));
  EXPECT_EQ(miss->statusColor, "#ffb454");
  s.beamColor = 'R';
  // The time is well past the reload, so only the beam's new colour makes the difference. The
  // room's one thief is taken, which clears the level.
  auto hit = s.Fire(10000);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->levelCleared);
}

TEST(DuelShot, RapidFireGivesTenQuickShots) {
  BareRoom room;
  DuelState& s = room.s;
  s.Run.inv = {"rapid"};
  ASSERT_EQ(s.UseRapid(), DuelState::ItemResult::Used);
  // While rapid fire is running, a second use is refused with BadCell.
  EXPECT_EQ(s.UseRapid(), DuelState::ItemResult::BadCell);
  double now = 0;
  for (int shot = 1; shot <= 10; ++shot) {
    ASSERT_TRUE(s.Fire(now)) << shot;
    // Nine shots set a wait of 350 and the tenth goes back to 2000. Each shot is fired exactly at
    // fireReadyAt, so the tenth comes at 3150, and that very moment must already count as ready.
    EXPECT_DOUBLE_EQ(s.fireReadyAt - now, shot < 10 ? 350 : 2000) << shot;
    now = s.fireReadyAt;
  }
  EXPECT_FALSE(s.rapidFire);
}

// ---- hits, bosses and clears ----

TEST(DuelHits, ABossSoaksFiveHitsThroughItsPhases) {
  BareRoom room(5, 9);
  DuelState& s = room.s;
  s.bossActive = true;
  const ThiefPtr boss = room.Add(3, 3);
  boss->hp = 5;
  boss->boss = true;
  FireResult fr;
  EXPECT_FALSE(s.HitThief(boss, nullptr, &fr));  // 4 left: six cells of smoke and, on this stage, a minion
  EXPECT_EQ(s.robbers.size(), 2u);
  // With the emitter at (0, 1), the start at (3, 3) is 3 + 2 = 5 steps away, so a distance above 5
  // means the hit made the boss jump.
  EXPECT_GT(std::abs(boss->c - s.EMIT.c) + std::abs(boss->r - s.EMIT.r), 5);
  EXPECT_EQ(s.fog.size(), 6u);
  EXPECT_EQ(fr.status, Loc::T("st.boss.smoke", {4, Loc::T("st.boss.minion")}));
  EXPECT_FALSE(s.HitThief(boss, nullptr, &fr));  // 3 left: six more, and two shutters
  EXPECT_EQ(s.fog.size(), 12u);
  EXPECT_EQ(s.shutters.size(), 2u);
  EXPECT_FALSE(s.HitThief(boss, nullptr, &fr));  // 2 left: ten more
  EXPECT_EQ(s.fog.size(), 22u);
  EXPECT_FALSE(s.HitThief(boss, nullptr, &fr));  // 1 left: the charge
  EXPECT_TRUE(boss->frenzy);
  EXPECT_EQ(fr.status, Loc::T("st.boss.frenzy"));
  // HitThief returns true only when the hit really takes the thief; the four hits before this one
  // returned false.
  EXPECT_TRUE(s.HitThief(boss, nullptr, &fr));
  EXPECT_TRUE(Has(room.EventKinds(), "capture"));

  // The fab's boss lowers four shutters.
  BareRoom fab(7, 9);
  const ThiefPtr fabBoss = fab.Add(3, 3);
  // Starting at 4, a single hit brings this boss to 3, the phase that lowers the shutters, with no
  // need to play the earlier one.
  fabBoss->hp = 4;
  fabBoss->boss = true;
  EXPECT_FALSE(fab.s.HitThief(fabBoss, nullptr, &fr));
  EXPECT_EQ(fab.s.shutters.size(), 4u);
}

TEST(DuelHits, SplitsDecoysAndRewards) {
  BareRoom room(1, 3);
  DuelState& s = room.s;
  const ThiefPtr splitter = room.Add(3, 3);
  splitter->splits = 2;
  FireResult fr;
  // A thief with splits left is not taken: the hit leaves one at (3, 3) and one beside it, and the
  // second has one split fewer.
  EXPECT_FALSE(s.HitThief(splitter, nullptr, &fr));
  ASSERT_EQ(s.robbers.size(), 2u);
  EXPECT_EQ(s.robbers[0]->cell(), (Cell{3, 3}));
  EXPECT_EQ(s.robbers[1]->cell(), (Cell{4, 3}));
  EXPECT_EQ(s.robbers[1]->splits, 1);

  const ThiefPtr decoy = room.Add(1, 1);
  decoy->decoy = true;
  EXPECT_FALSE(s.HitThief(decoy, nullptr, &fr));
  // The decoy made three; the hit removes it, yet returns false because a decoy is no capture.
  EXPECT_EQ(s.robbers.size(), 2u);

  s.robbers.clear();
  s.Run.reward = 1.5;
  TickResult tr;
  // A capture can be reported into a step's result or a shot's, with null for the other. With no
  // thieves left it also clears the level, so the campaign moves from 3 to 4.
  s.DoCapture(&tr, nullptr);
  EXPECT_EQ(tr.reward, 142);  // 1.5 × 95 ends in a half and rounds to even
  EXPECT_EQ(s.Money(), 1142);
  EXPECT_EQ(s.Camp().level, 4);
}

TEST(DuelHits, ClearingAStageSettlesTheWalletAndABossFailRemembersItsLevel) {
  BareRoom room(0, 9);
  DuelState& s = room.s;
  FireResult fr;
  s.DoCapture(nullptr, &fr);
  // An ordinary clear adds its reward to the wallet, but clearing the stage's level 9 settles it
  // at 500 here, and the status line must end with that sum.
  EXPECT_EQ(s.Money(), 500);
  EXPECT_EQ(s.Camp().stage, 1);
  EXPECT_EQ(s.Camp().loot, std::vector<std::string>{"stage.museum.loot"});
  EXPECT_EQ(s.MaxStage(), 1);
  EXPECT_TRUE(fr.status->ends_with(Loc::T("st.settle", {500})));

  room.store.Set("duel_campaign", DuelTest::CampText(2, 9));
  s.bossFailed = false;
  s.BossFail();
  // The campaign is moved to level 4 before the second fail. As bossFailed is already set by then,
  // that call must leave the remembered level at 9, and the retry then goes back to 9 and not 4.
  room.store.Set("duel_campaign", DuelTest::CampText(2, 4));
  s.BossFail();
  EXPECT_EQ(s.bossRetryLevel, 9);
  s.BossRetryWithAd();
  EXPECT_EQ(s.Camp().level, 9);
}

// ---- items, shop and throws ----

TEST(DuelItems, ShopLimitsAndPlacementRules) {
  BareRoom room(0, 3);
  DuelState& s = room.s;
  // Enough money that no purchase below can be refused for its price.
  room.store.Set("duel_money", "9000");
  s.Run.inv = {"bomb", "bomb", "bomb", "bomb", "bomb"};
  EXPECT_EQ(s.BuyItemForNext("bomb"), DuelState::ShopResult::LimitReached);
  EXPECT_EQ(s.BuyItemForNext("trap"), DuelState::ShopResult::Bought);
  // Only the trap's 420 is gone, so the refused bomb cost nothing.
  EXPECT_EQ(s.Money(), 9000 - 420);
  EXPECT_EQ(s.UseItemAt("trap", 7, 5), DuelState::ItemResult::BadCell);  // next to the door
  EXPECT_EQ(s.UseItemAt("trap", 3, 3), DuelState::ItemResult::Used);
  EXPECT_EQ(s.UseItemAt("trap", 3, 4), DuelState::ItemResult::NoStock);
  EXPECT_EQ(s.UseItemAt("bomb", 2, 2), DuelState::ItemResult::Used);
  EXPECT_EQ(s.UseItemAt("bomb", 2, 4), DuelState::ItemResult::BadCell);
  // Five bombs and the bought trap make six, and two were used. The refused uses must not take
  // anything from the stock.
  EXPECT_EQ(s.LoadRun().inv.size(), 4u);

  room.store.Set("duel_campaign", DuelTest::CampText(0, 9));
  EXPECT_EQ(s.BuyItemForNext("ice"), DuelState::ShopResult::BossNext);

  EXPECT_EQ(s.RerollCost(), 120);
  ASSERT_TRUE(s.Reroll());
  EXPECT_EQ(s.RerollCost(), 240);
  // The highest stage reached decides which weapons are on sale: at 3 the shotgun can be bought
  // while the heavy one stays locked.
  room.store.Set("duel_maxstage", "3");
  EXPECT_EQ(s.BuyWeapon("heavy"), DuelState::BuyResult::Locked);
  EXPECT_EQ(s.BuyWeapon("shotgun"), DuelState::BuyResult::Bought);
  EXPECT_EQ(s.BuyWeapon("shotgun"), DuelState::BuyResult::AlreadyOwned);
}

TEST(DuelItems, DraftLeavesOutSlowingCardsOnceTheStepBonusIsFull) {
  BareRoom room;
  DuelState& s = room.s;
  s.Run.step = 500;
  // The draft is drawn at random, so many draws are needed to give a wrongly offered card a chance
  // to show.
  for (int i = 0; i < 200; ++i) {
    for (const UpgradeDef* card : s.DraftUpgrades()) EXPECT_FALSE(card->slows) << card->key;
  }
}

TEST(DuelItems, ThrowsLandBeforeCover) {
  BareRoom room;
  DuelState& s = room.s;
  s.WALLS = {{4, 1}};
  // Thrown to the right along row 1, the item would meet the cover at (4, 1), so it lands one cell
  // short of it.
  EXPECT_EQ(s.ThrowPreview(1, 0), (Cell{3, 1}));
  const auto thrown = s.ThrowPlace("ice", 1, 0, 0);
  EXPECT_TRUE(thrown.ok);
  EXPECT_EQ(s.iceWalls.size(), 1u);
  // At 99999 the wait after the ice throw is over, so this refusal comes from the direction (0,
  // 0). The next line uses a real direction at time 0 and is refused for the wait.
  EXPECT_EQ(s.ThrowPlace("trap", 0, 0, 99999).fail, "bad");
  EXPECT_EQ(s.ThrowPlace("trap", 1, 1, 0).fail, "cd");
}

// ---- the thieves' step ----

TEST(DuelSteps, BombsGuardsAndColourChanges) {
  BareRoom room;
  DuelState& s = room.s;
  const ThiefPtr t = room.Add(3, 4);
  t->stun = 5;  // keeps it in place for the checks
  const ThiefPtr u = room.Add(2, 3);
  u->stun = 1;  // stands still on the first step; the blast then stuns it for three
  // Around the bomb at (3, 4), the first piece is diagonal to it and so is the second; both must
  // go. The third is out of reach and must stay.
  s.WALLS = {{2, 4}, {4, 5}, {6, 6}};
  // With ttl 2 the bomb is still there after the first step and goes off on the second.
  s.bombs = {{.c = 3, .r = 4, .ttl = 2}};
  s.RobberTick();
  EXPECT_EQ(s.bombs.size(), 1u);
  const TickResult second = s.RobberTick();
  EXPECT_TRUE(s.bombs.empty());
  EXPECT_EQ(s.WALLS, (std::vector<Cell>{{6, 6}}));
  EXPECT_TRUE(t->limp);
  EXPECT_EQ(u->stun, 2) << "three from the blast, one spent on the same step";
  EXPECT_EQ(second.status, Loc::T("st.bomb"));

  t->stun = 3;
  // The guard stands right beside the thief. One step alone would bring the stun from 3 to 2, so
  // the 1 expected below can only come from the kill.
  s.guards = {{3, 3}};
  s.RobberTick();
  EXPECT_EQ(t->stun, 1);  // killing the guard sets the stun to exactly 1
  EXPECT_TRUE(s.guards.empty());
  EXPECT_EQ(s.corpses, (std::vector<Cell>{{3, 3}}));

  t->chameleon = true;
  t->color = 'W';
  s.ChamTick();
  EXPECT_EQ(t->color, 'R');
  s.ChamTick();
  EXPECT_EQ(t->color, 'G');
}

TEST(DuelSteps, EarlyStepsKeepOffTheLaneAndEscapesEndTheRoom) {
  BareRoom room;
  DuelState& s = room.s;
  // The thief stands just below the emitter's row; the only way on is along that row.
  s.WALLS = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {2, 2}, {0, 2}};
  const ThiefPtr t = room.Add(1, 2);
  // Row 3 is closed from side to side, so the door is put on the thief's side of it, within reach
  // once the thief may cross the lane.
  s.doors = {Cell{7, 0}};
  for (int i = 0; i < 3; ++i) s.RobberTick();
  EXPECT_EQ(t->cell(), (Cell{1, 2}));  // (1, 1) is on the lane: it waits
  TickResult tr;
  // The wait must end after the early steps: within twenty more the thief has to walk the lane and
  // get out.
  for (int i = 0; i < 20 && !s.over; ++i) tr = s.RobberTick();
  EXPECT_TRUE(tr.escaped);
  EXPECT_EQ(tr.status, Loc::T("st.fled", {200}));
  EXPECT_EQ(s.Money(), 800);
}

TEST(DuelSteps, BeltsCarryThievesButOnlyWalkingEscapes) {
  BareRoom room;
  DuelState& s = room.s;
  s.belts = {{.r = 6, .dir = 1, .c0 = 0, .c1 = 7}};
  const ThiefPtr t = room.Add(6, 6);
  // The belt moves the thief one cell without ending the room. In the lost-room test a thief
  // starting from the same (6, 6) escapes, because there RobberTick walks it.
  s.BeltTick();
  EXPECT_EQ(t->cell(), (Cell{7, 6}));
  EXPECT_FALSE(s.over);
}

}  // namespace
}  // namespace Tessivar::Core

namespace Tessivar::Core {
namespace {

TEST(DuelItems, UncalledTrapRoutines) {
  DuelTest::BareRoom room;
  DuelState& s = room.s;
  EXPECT_FALSE(s.TrapShotBlocked());
  ASSERT_TRUE(s.PlaceMirrorToggle(3, 1));
  EXPECT_TRUE(s.TrapShotBlocked()) << "the beam along row 1 meets the player's mirror";
  // Mirrors and pending events are cleared so that the single event expected below can only come
  // from the trap.
  s.pm.Clear();
  s.DrainEvents();

  // The first segment ends beside the door and is passed over; the second ends at (3,3) on the board.
  const std::vector<Beam> beams = {{.path = {{6, 6}, {7, 5}}}, {.path = {{1, 3}, {2, 3}, {3, 3}, {-1, 3}}}};
  FireResult fr;
  // The last cell of the second path is off the board at column -1, so the trap goes on the last
  // one that is still on it.
  EXPECT_EQ(s.PlaceTraps(beams, &fr), 1);
  EXPECT_EQ(fr.trapsPlaced, 1);
  ASSERT_EQ(s.traps.size(), 1u);
  EXPECT_EQ(s.traps[0], Cell(3, 3));
  const auto events = s.DrainEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "trapSet");
  EXPECT_EQ(s.PlaceTraps(beams, &fr), 0) << "one trap on a cell at most";
}

}  // namespace
}  // namespace Tessivar::Core
