#include "game/kit/ads.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tessivar::Game {
namespace {

// An ad service driven by the test: it records every request and answers only when told.
class ScriptedAds final : public Runtime::AdService {
 public:
  struct Shown {
    std::function<void()> rewarded, closed, failed;
  };
  std::vector<std::function<void()>> initializing;
  std::vector<std::pair<std::string, std::function<void(bool)>>> loads;
  std::vector<Shown> shows;
  bool canShow = true;

  void Initialize(std::function<void()> done) override { initializing.push_back(std::move(done)); }
  void Load(std::string_view unitId, std::function<void(bool)> loaded) override {
    loads.emplace_back(std::string(unitId), std::move(loaded));
  }
  bool CanShow() override { return canShow; }
  void Show(std::function<void()> rewarded, std::function<void()> closed,
            std::function<void()> failed) override {
    shows.push_back({std::move(rewarded), std::move(closed), std::move(failed)});
  }

  void AnswerLastLoad(bool ok) { loads.back().second(ok); }
};

struct AdsTest : ::testing::Test {
  ScriptedAds service;
  Ads ads{service, "unit-7"};
  int done = 0;
  std::function<void()> Done() {
    return [this] { ++done; };
  }
  void StartAndLoad() {
    ads.Init();
    ASSERT_EQ(service.initializing.size(), 1u);
    service.initializing[0]();
    ASSERT_EQ(service.loads.size(), 1u);
    service.AnswerLastLoad(true);
    ASSERT_TRUE(ads.Ready());
  }
};

TEST_F(AdsTest, StartsOnceAndRequestsTheFirstAdWhenReady) {
  ads.Load();  // before the service is ready: nothing
  EXPECT_TRUE(service.loads.empty());
  ads.Init();
  ads.Init();
  EXPECT_TRUE(ads.InitStarted());
  EXPECT_FALSE(ads.InitDone());
  ASSERT_EQ(service.initializing.size(), 1u);
  service.initializing[0]();
  EXPECT_TRUE(ads.InitDone());
  ASSERT_EQ(service.loads.size(), 1u);
  EXPECT_EQ(service.loads[0].first, "unit-7");
  EXPECT_FALSE(ads.Ready());
  service.AnswerLastLoad(true);
  EXPECT_TRUE(ads.Ready());
  service.canShow = false;
  EXPECT_FALSE(ads.Ready());
}

TEST_F(AdsTest, WithoutAnAdTheCallerIsDoneAtOnce) {
  // Not started yet, a request never answered, a failed request: each completes at once.
  ads.ShowRewarded(Done());
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(service.loads.empty());

  ads.Init();
  service.initializing[0]();
  ads.ShowRewarded(Done());
  EXPECT_EQ(done, 2);
  EXPECT_EQ(service.loads.size(), 2u);  // and a new ad is requested

  service.AnswerLastLoad(false);
  EXPECT_FALSE(ads.Ready());
  EXPECT_EQ(service.loads.size(), 2u);  // a failure is not retried by itself
  ads.ShowRewarded(Done());
  EXPECT_EQ(done, 3);
  EXPECT_EQ(service.loads.size(), 3u);
  EXPECT_TRUE(service.shows.empty());
  ads.ShowRewarded(nullptr);  // no callback is no harm
}

TEST_F(AdsTest, AShownAdCompletesOnceWhateverTheServiceReports) {
  enum Report { CLOSED, FAILED };
  const std::vector<std::vector<Report>> scripts = {
      {CLOSED}, {FAILED}, {CLOSED, FAILED}, {FAILED, CLOSED}, {CLOSED, CLOSED}};
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    const std::vector<Report>& script = scripts[i];
    SCOPED_TRACE(i);
    ScriptedAds fresh;
    Ads local(fresh, "u");
    int calls = 0;
    local.Init();
    fresh.initializing[0]();
    fresh.AnswerLastLoad(true);
    ASSERT_TRUE(local.Ready());
    local.ShowRewarded([&calls] { ++calls; });
    ASSERT_EQ(fresh.shows.size(), 1u);
    EXPECT_FALSE(local.Ready());  // the ad is used
    EXPECT_EQ(calls, 0);
    fresh.shows[0].rewarded();
    EXPECT_EQ(calls, 0);  // the reward alone does not end it
    std::size_t loads = fresh.loads.size();
    for (const Report r : script) {
      (r == CLOSED ? fresh.shows[0].closed : fresh.shows[0].failed)();
      EXPECT_EQ(calls, 1);
      EXPECT_EQ(fresh.loads.size(), ++loads);  // each end asks for the next ad
    }
    fresh.AnswerLastLoad(true);
    EXPECT_TRUE(local.Ready());
  }
}

TEST_F(AdsTest, AServiceThatNeverAnswersLeavesTheCallerWaiting) {
  StartAndLoad();
  ads.ShowRewarded(Done());
  ASSERT_EQ(service.shows.size(), 1u);
  EXPECT_EQ(done, 0);  // the room flow gives up on its own after a while
  // Meanwhile another request finds no ad and completes at once; the first stays pending.
  ads.ShowRewarded(Done());
  EXPECT_EQ(done, 1);
  service.shows[0].closed();
  EXPECT_EQ(done, 2);
}

TEST_F(AdsTest, ReportsAfterTheWrapperIsGoneStillCompleteTheCaller) {
  ScriptedAds fresh;
  int calls = 0;
  {
    Ads local(fresh, "u");
    local.Init();
    fresh.initializing[0]();
    fresh.AnswerLastLoad(true);
    local.ShowRewarded([&calls] { ++calls; });
  }
  fresh.shows[0].failed();
  fresh.shows[0].closed();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fresh.loads.size(), 1u);  // nothing is requested for a wrapper that is gone
}

}  // namespace
}  // namespace Tessivar::Game
