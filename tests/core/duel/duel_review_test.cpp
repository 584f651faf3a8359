#include <gtest/gtest.h>

#include <string>

#include "core/text/loc.h"
#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;

// Restores the language a test changed.
struct LanguageGuard {
  std::string was{Loc::Lang()};
  ~LanguageGuard() { Loc::Set(was); }
};

TEST(DuelData, LevelNamesFollowTheLanguageAndEachStageKeepsItsOwn) {
  LanguageGuard guard;
  Loc::Set("en");
  const auto& stages = DuelData::STAGES();
  const auto& before = stages[0].levels();
  const std::string englishName = Loc::T("stage.museum.lv.3");
  Loc::Set("ko");
  const auto& after = stages[0].levels();
  EXPECT_EQ(after[3], Loc::T("stage.museum.lv.3"));
  EXPECT_EQ(before[3], englishName);  // taken before the change: the old texts
  EXPECT_NE(before[3], after[3]);

  // A copy of a stage row still names its own levels.
  const StageDef vault = stages[2];
  EXPECT_EQ(vault.levels()[0], Loc::T("stage.vault.lv.0"));
}

TEST(DuelSave, AnEmptyLaterPairKeepsTheListBeforeIt) {
  SeededRng rng(1);
  MemoryStore store;
  store.Set("duel_campaign", "stage=1;level=2;done=0;loot=stage.museum.loot;story=0;loot=;story=");
  store.Set("duel_run", "inv=bomb;inv=");
  DuelState s(rng, store);
  const CampaignState camp = s.Camp();
  EXPECT_EQ(camp.loot, (std::vector<std::string>{"stage.museum.loot"}));
  EXPECT_EQ(camp.storySeen, (std::vector<int>{0}));
  EXPECT_EQ(s.Run.inv, (std::vector<std::string>{"bomb"}));
}

TEST(DuelSave, RewardIsStoredInItsShortestExactForm) {
  BareRoom room;
  struct Case {
    double reward;
    std::string_view text;
  };
  for (const Case& c : {Case{0.1 + 0.7, "0.7999999999999999"}, Case{0.1 + 0.2, "0.30000000000000004"},
                        Case{1e-5, "1E-05"}, Case{1.5, "1.5"}, Case{123456.25, "123456.25"}}) {
    SCOPED_TRACE(c.text);
    room.s.Run.reward = c.reward;
    room.s.SaveRun();
    const std::string stored = *room.store.Get("duel_run");
    EXPECT_NE(stored.find(";reward=" + std::string(c.text) + ";"), std::string::npos) << stored;
    EXPECT_EQ(room.s.LoadRun().reward, c.reward);
  }
}

TEST(DuelSteps, ABlinkDoesNotLandWhereAnotherThiefStands) {
  BareRoom room;
  DuelState& s = room.s;
  // Door (7, 6). The thief stands two steps from it at (5, 6), sharing the cell with another thief;
  // every other cell two steps from the door, where a blink would rather land, is taken by a thief
  // too, so the blink has to go further afield.
  const ThiefPtr blinker = room.Add(5, 6);
  room.Add(5, 6);
  room.Add(6, 5);
  room.Add(6, 7);
  room.Add(7, 4);
  s.BlinkThief(*blinker);
  EXPECT_NE(blinker->cell(), (Cell{5, 6}));
  for (const ThiefPtr& other : s.robbers) {
    if (other == blinker) continue;
    EXPECT_NE(other->cell(), blinker->cell())
        << "landed on " << blinker->c << "," << blinker->r << ", where thief " << other->id << " stands";
  }
}

}  // namespace
}  // namespace Tessivar::Core
