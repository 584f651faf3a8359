// The whole campaign, title to finale, played through the screen: the rules' test player decides,
// and every one of its actions is a touch on a button or on a board cell under the camera.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "screen_actions.h"

namespace Tessivar::Game::Flows {
namespace {

using Core::DuelTest::DuelActions;

TEST(CampaignFlow, TitleToFinaleThroughTheScreen) {
  const auto start = std::chrono::steady_clock::now();
  FlowGame g(std::nullopt, 20240611);
  ScreenActions actions(g);
  Core::DuelTest::DuelPlayer player(actions);
  const Core::DuelTest::PlayReport report = player.PlayCampaign(400);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto& n = actions.counts;
  std::printf(
      "rooms %d, shots %d, boss retries %d, cards %d, items %d, rerolls %d, briefings %d, showcases %d, "
      "rapid %d, game time %.0f s, wall %.1f s\n",
      report.attempts, report.shots, report.bossRetries, report.cardsTaken, report.itemsBought, n.rerolls,
      n.briefingsDismissed, n.showcases, n.rapidUsed, g.F().nowMs / 1000, wall);
  RecordProperty("wall_seconds", static_cast<int>(wall));
  ASSERT_TRUE(report.finished) << "stopped at " << g.S().Camp().stage << "/" << g.S().Camp().level;
  EXPECT_TRUE(g.S().Camp().done);
  EXPECT_GE(report.cardsTaken, 90);
  EXPECT_GE(n.bought, 1);
  EXPECT_GE(n.rerolls, 1);
  EXPECT_GE(n.rapidUsed, 1);
  EXPECT_GE(n.briefingsDismissed, 9);
  EXPECT_GE(n.showcases, 90);
  EXPECT_EQ(n.weaponsBought, 1);
  EXPECT_EQ(n.missedTaps, 0);
  // The finale's end button restarts the campaign.
  g.Seconds(1);
  ASSERT_TRUE(g.F().endButton);
  ASSERT_TRUE(g.TapNode(g.H().dEnd));
  EXPECT_FALSE(g.S().Camp().done);
  EXPECT_EQ(g.S().Camp().stage, 0);
}

}  // namespace
}  // namespace Tessivar::Game::Flows
