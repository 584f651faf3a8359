/*
 * Checks how the run, campaign, wallet, owned weapons and best stage pass through text records in
 * the store, and how campaign and run together set the step interval and the mirror limit. A
 * DuelState loads its run when it is built, and changes made to Run by hand are stored with
 * SaveRun. The campaign is looked up in the store when it is needed, so a test can swap that
 * record under a live state.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/text/loc.h"
#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;

// The record must be stored before the state is built, since that is when Run is filled. The run
// is returned as a copy because the state ends with this call.
RunState RunFrom(std::string_view text) {
  SeededRng rng(1);
  MemoryStore store;
  store.Set("duel_run", text);
  DuelState s(rng, store);
  return s.Run;
}

CampaignState CampFrom(std::string_view text) {
  SeededRng rng(1);
  MemoryStore store;
  store.Set("duel_campaign", text);
  DuelState s(rng, store);
  return s.Camp();
}

TEST(DuelSave, RunReadsPairsInAnyOrderAndDiscardsAllOnABadNumber) {
  const RunState partial = RunFrom("step=120;mirror=1");
  EXPECT_EQ(partial.mirror, 1);
  EXPECT_EQ(partial.step, 120);
  EXPECT_EQ(partial.reward, 1.0);
  EXPECT_EQ(partial.blastR, 1);

  // An empty piece between two commas stays an entry, while a value that is empty altogether gives
  // no entries.
  EXPECT_EQ(RunFrom("inv=bomb,,ice").inv, (std::vector<std::string>{"bomb", "", "ice"}));
  EXPECT_TRUE(RunFrom("inv=;mirror=2").inv.empty());
  // Outer spaces and a plus sign are accepted: had +7 been refused, the whole run would be reset
  // and reward would read 1.
  EXPECT_EQ(RunFrom("reward= 2.5 ;bonus=+7").reward, 2.5);

  // Not numbers, and numbers no play can store: each gives a whole new run.
  for (std::string_view bad :
       {"mirror=3;reward=abc", "blastR=8", "blastR=-1", "reward=nan", "reward=inf", "reward=-0.5",
        "reward=1000001", "bonus=1000001", "step=-1000001", "freeze=99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RunFrom(bad), RunState{});
  }
  // Both numbers lie on their limits and pass; a refused bonus would have put blastR back to 1.
  EXPECT_EQ(RunFrom("blastR=7;bonus=-1000000").blastR, 7);
}

TEST(DuelSave, RunRoundTripsInItsStoredForm) {
  BareRoom room;
  room.s.ResetRun();
  EXPECT_EQ(room.store.Get("duel_run"), "mirror=0;step=0;reward=1;freeze=0;blastR=1;autoIce=0;bonus=0;inv=");
  room.s.Run.reward = 2.5;
  room.s.Run.inv = {"bomb", "ice"};
  room.s.Run.step = -900;
  room.s.SaveRun();
  EXPECT_EQ(room.store.Get("duel_run"),
            "mirror=0;step=-900;reward=2.5;freeze=0;blastR=1;autoIce=0;bonus=0;inv=bomb,ice");
  EXPECT_EQ(room.s.LoadRun(), room.s.Run);
}

// Every field away from its default, so that a field written or read under a wrong name comes back
// as the default and fails.
RunState FullRun() {
  RunState run;
  run.mirror = -1;
  run.step = 400;
  run.freeze = 2;
  run.autoIce = 1;
  run.bonus = 100;
  run.reward = 3.5;
  run.blastR = 2;
  run.inv = {"bomb", "ice", "trap", "rapid"};
  return run;
}

CampaignState FullCamp() {
  CampaignState camp;
  camp.stage = 4;
  camp.level = 7;
  camp.loot = {"stage.museum.loot", "stage.office.loot"};
  camp.done = true;
  camp.storySeen = {0, 3, 4};
  return camp;
}

TEST(DuelSave, RunAndCampaignRoundTripEveryField) {
  BareRoom room;
  room.s.Run = FullRun();
  room.s.SaveRun();
  room.s.SaveCamp(FullCamp());
  SeededRng rng(2);
  // A second state over the same store, so the values compared come from the stored text and not
  // from the first state's memory.
  const DuelState reopened(rng, room.store);
  EXPECT_EQ(reopened.Run, FullRun());
  EXPECT_EQ(reopened.Camp(), FullCamp());
}

TEST(DuelSave, CampaignRepairsOldLootAndRefusesDamagedNumbers) {
  // The old text after the key is dropped and the list is filled up from the stage number: stage=3
  // gives the loot of stages 0, 1 and 2.
  const CampaignState camp =
      CampFrom("stage=3;level=4;done=0;loot=stage.museum.loot\x1fold\x1fpainting;story=0,1");
  EXPECT_EQ(camp.stage, 3);
  EXPECT_EQ(camp.level, 4);
  EXPECT_EQ(camp.loot,
            (std::vector<std::string>{"stage.museum.loot", "stage.office.loot", "stage.vault.loot"}));
  EXPECT_EQ(camp.storySeen, (std::vector<int>{0, 1}));
  for (std::string_view bad :
       {"stage=2;story=1,x", "stage=-1;level=0", "stage=2;level=10", "stage=2;level=-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(CampFrom(bad), CampaignState{});
  }
  EXPECT_EQ(CampFrom("stage=10;level=0;done=1").stage, 10);
}

TEST(DuelSave, WalletOwnedWeaponsAndBestStage) {
  BareRoom room;
  room.store.Set("duel_money", "-5");
  EXPECT_EQ(room.s.Money(), 0);
  room.store.Set("duel_money", "2147483000");
  // 2147483000 + 1000 is 353 above INT_MAX, so the wallet stops at the limit instead of wrapping.
  room.s.AddMoney(1000);
  EXPECT_EQ(room.s.Money(), INT_MAX);
  room.s.AddMoney(-5000000000LL);
  EXPECT_EQ(room.s.Money(), 0);

  room.store.Set("duel_owned", "");
  EXPECT_EQ(room.s.Owned(), std::vector<std::string>{"pistol"});
  room.store.Set("duel_owned", "pistol,heavy");
  EXPECT_EQ(room.s.Owned(), (std::vector<std::string>{"pistol", "heavy"}));

  room.store.Set("duel_maxstage", "5");
  room.s.BumpMaxStage(3);
  EXPECT_EQ(room.store.Get("duel_maxstage"), "5");
  room.s.BumpMaxStage(6);
  EXPECT_EQ(room.s.MaxStage(), 6);
}

TEST(DuelSave, BriefingOncePerStageAndStepIntervals) {
  BareRoom room;
  EXPECT_EQ(room.s.TakeStory(), DuelData::STAGES()[0].story());
  EXPECT_EQ(room.s.TakeStory(), std::nullopt);
  // Stage 1 is unseen in this record, yet at level 1 no briefing is given.
  room.store.Set("duel_campaign", DuelTest::CampText(1, 1));
  EXPECT_EQ(room.s.TakeStory(), std::nullopt);

  room.s.lvlRamp = 0;
  room.store.Set("duel_campaign", DuelTest::CampText(0, 0));
  EXPECT_EQ(room.s.StepEff(), 1650);
  room.store.Set("duel_campaign", DuelTest::CampText(9, 9));
  // 1650 - 288 - 900 is 462, so the floor of 900 decides the result.
  room.s.lvlRamp = 288;
  EXPECT_EQ(room.s.StepEff(), 900);
  room.s.CHAL = DuelData::CHALLENGES()[0];
  EXPECT_EQ(room.s.StepEff(), 900);  // a dash room never goes below the floor
  room.s.Run.step = 2000;
  room.s.CHAL.reset();
  EXPECT_EQ(room.s.StepEff(), 1650 - 288 - 900 + 500);  // the run's slowing stops at 500
  // An assassin room starts from 3200 and has its own floor of 2200; lvlRamp, still 288, plays no
  // part in it.
  room.s.assassinMode = true;
  room.s.CHAL = DuelData::CHALLENGES()[0];
  EXPECT_EQ(room.s.StepEff(), 500 + 3200 - 650);
  room.s.Run.step = -5000;
  EXPECT_EQ(room.s.StepEff(), 2200);

  room.s.mode = "basket";
  room.s.MMAX = 1;
  // Basket mode ignores the run's extra mirrors; in normal mode they are added to MMAX, 2 + 2 = 4.
  room.s.Run.mirror = 3;
  EXPECT_EQ(room.s.MmaxEff(), 1);
  room.s.mode = "normal";
  room.s.MMAX = 2;
  room.s.Run.mirror = 2;
  EXPECT_EQ(room.s.MmaxEff(), 4);
}

}  // namespace
}  // namespace Tessivar::Core
