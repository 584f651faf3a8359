/*
 * Checks that the ad service without ads holds its callbacks until polled.
 */
#include "runtime/no_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tessivar::Runtime {
namespace {

TEST(NoAds, StartsAtOnceNeverHasAnAdAndAnswersOnTheNextPoll) {
  NoAds ads;
  std::vector<std::string> events;
  ads.Initialize([&] {
    events.push_back("ready");
    // Asked for from inside a running callback, so the answer must wait for the second RunPending
    // instead of joining the first.
    ads.Load("unit", [&](bool loaded) { events.push_back(loaded ? "loaded" : "no ad"); });
  });
  EXPECT_TRUE(events.empty()) << "no callback runs inside the call that asked for it";
  ads.RunPending();
  EXPECT_EQ(events, std::vector<std::string>{"ready"});
  ads.RunPending();
  EXPECT_EQ(events, (std::vector<std::string>{"ready", "no ad"}));
  EXPECT_FALSE(ads.CanShow());
}

}  // namespace
}  // namespace Tessivar::Runtime
