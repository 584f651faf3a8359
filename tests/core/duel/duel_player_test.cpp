/*
 * Lets the test player run the whole campaign on the real rules with a fixed seed, so each run
 * draws the same numbers, and checks after each reported rules call that the wallet stays at 0 or
 * above and no two thieves share a cell.
 */
#include "duel_player.h"

#include <gtest/gtest.h>

#include "core/text/parse.h"
#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

TEST(DuelPlayer, FinishesTheWholeCampaignFromAnEmptyStore) {
  SeededRng rng(20240611);
  MemoryStore store;
  DuelTest::RulesActions actions(rng, store);
  // Starts far above any expected sum, so the first wallet seen replaces it.
  int lowestWallet = 1 << 30;
  bool sharedCell = false;
  actions.afterEach = [&](const DuelState& s) {
    // Text that is no number counts as -1, which fails the wallet check at the end.
    if (const auto text = store.Get("duel_money"))
      lowestWallet = std::min(lowestWallet, ParseInt(*text).value_or(-1));
    for (std::size_t i = 0; i < s.robbers.size(); ++i) {
      for (std::size_t j = i + 1; j < s.robbers.size(); ++j) {
        if (s.robbers[i]->cell() == s.robbers[j]->cell()) sharedCell = true;
      }
    }
  };
  DuelTest::DuelPlayer player(actions);
  const DuelTest::PlayReport report = player.PlayCampaign(400);
  RecordProperty("attempts", report.attempts);
  std::printf("attempts %d, shots %d, boss retries %d, cards %d, items %d\n", report.attempts, report.shots,
              report.bossRetries, report.cardsTaken, report.itemsBought);
  EXPECT_TRUE(report.finished) << "stopped at " << actions.View().Camp().stage << "/"
                               << actions.View().Camp().level;
  EXPECT_GE(report.cardsTaken, 90);  // a card after every cleared level but the last
  EXPECT_GE(report.itemsBought, 1);
  EXPECT_GE(lowestWallet, 0);
  EXPECT_FALSE(sharedCell);
}

}  // namespace
}  // namespace Tessivar::Core
