// A lost boss fight and its end buttons: the rewarded-ad retry with an ad that plays, none to show, one
// that fails, one that never answers, and the retry declined.
#include <functional>
#include <vector>

#include "core/duel/duel_data.h"
#include "core/text/loc.h"
#include "flow_game.h"

namespace Tessivar::Game::Flows {
namespace {

using Core::Loc::T;

// An ad network whose every answer the test scripts; answers to Show wait until the test gives them,
// as they would arrive on a later frame.
class ScriptedAds : public Runtime::AdService {
 public:
  enum class Kind { Plays, Absent, FailsToShow, NeverAnswers };
  explicit ScriptedAds(Kind k) : kind(k) {}

  Kind kind;
  int loads = 0, shows = 0;
  std::function<void()> closed, failed;

  void Initialize(std::function<void()> done) override { done(); }
  void Load(std::string_view, std::function<void(bool)> loaded) override {
    ++loads;
    loaded(kind != Kind::Absent);
  }
  bool CanShow() override { return kind != Kind::Absent; }
  void Show(std::function<void()>, std::function<void()> onClosed, std::function<void()> onFailed) override {
    ++shows;
    closed = std::move(onClosed);
    failed = std::move(onFailed);
  }
};

// The first boss fight, lost by letting its thieves run.
constexpr std::string_view AT_THE_BOSS = R"({"duel_campaign":"stage=0;level=9;done=0;loot=;story=0"})";

void LoseTheBoss(FlowGame& g) {
  ASSERT_TRUE(g.TapNode(g.H().tStart));
  g.Live();
  ASSERT_TRUE(g.S().bossActive);
  for (int i = 0; i < 300 && !g.F().endButton; ++i) g.Seconds(1);
  ASSERT_TRUE(g.F().endButton) << "the boss's thieves never got away";
  ASSERT_TRUE(g.S().bossFailed);
  EXPECT_EQ(*g.F().endButton, T("btn.adretry"));
  ASSERT_TRUE(FlowGame::Shown(g.H().dEnd2));
  EXPECT_EQ(Ui::BtnLabel(*g.H().dEnd2)->Label()->text,
            Ui::Safe(T("btn.noad", {Core::DuelData::STAGES()[0].title()})));
}

// A free cell takes a mirror at the first tap: the room answers the board again.
void BoardAnswers(FlowGame& g) {
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      if (g.S().MirrorBlockAt(c, r) != Core::DuelState::MirrorBlock::Ok) continue;
      g.TapCell(c, r);
      EXPECT_TRUE(g.S().pm.Has(Core::Cell{c, r})) << "a tap on " << c << "," << r << " after the retry";
      return;
    }
  }
  ADD_FAILURE() << "no free cell";
}

void ExpectBossAgain(FlowGame& g) {
  EXPECT_LT(g.F().adUntil, 0);
  EXPECT_TRUE(g.S().bossActive);
  EXPECT_FALSE(g.S().over);
  EXPECT_EQ(g.S().Camp().level, 9);
  EXPECT_FALSE(g.F().endButton);
  EXPECT_EQ(g.F().status, T("ad.done"));
  g.engine.Frames(4);
  BoardAnswers(g);
}

TEST(AdFlow, RetryWhateverTheAdDoes) {
  struct Case {
    const char* name;
    ScriptedAds::Kind kind;
    double answerAfter;  // seconds until the ad answers; 0 none
  };
  const Case cases[] = {
      {"plays", ScriptedAds::Kind::Plays, 20},
      {"absent", ScriptedAds::Kind::Absent, 0},
      {"fails to show", ScriptedAds::Kind::FailsToShow, 1},
      {"never answers", ScriptedAds::Kind::NeverAnswers, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScriptedAds ads(k.kind);
    FlowGame g(std::string(AT_THE_BOSS), 7, &ads);
    LoseTheBoss(g);
    if (HasFatalFailure()) return;
    const int loadsBefore = ads.loads;
    ASSERT_TRUE(g.TapNode(g.H().dEnd));

    if (k.kind == ScriptedAds::Kind::Absent) {
      EXPECT_EQ(ads.shows, 0);
      EXPECT_GT(ads.loads, loadsBefore) << "a missing ad asks for the next one";
      ExpectBossAgain(g);
      continue;
    }
    ASSERT_EQ(ads.shows, 1);
    ASSERT_GT(g.F().adUntil, 0);
    EXPECT_EQ(*g.F().endButton, T("ad.playing"));
    EXPECT_EQ(g.F().status, T("ad.prompt"));
    // While the ad plays, neither end button does anything.
    g.TapNode(g.H().dEnd);
    g.TapNode(g.H().dEnd2);
    EXPECT_GT(g.F().adUntil, 0);
    EXPECT_EQ(ads.shows, 1);

    if (k.kind == ScriptedAds::Kind::NeverAnswers) {
      g.Seconds(88);
      EXPECT_GT(g.F().adUntil, 0) << "still waiting before the limit";
      g.Seconds(2.5);
      ExpectBossAgain(g);
      continue;
    }
    g.Seconds(k.answerAfter);
    EXPECT_GT(g.F().adUntil, 0);
    // Both ends may be reported; the retry comes once.
    if (k.kind == ScriptedAds::Kind::Plays) {
      ads.closed();
      ads.failed();
    } else {
      ads.failed();
      ads.closed();
    }
    g.engine.Frame();
    ExpectBossAgain(g);
    EXPECT_GT(ads.loads, loadsBefore) << "the next ad is fetched";
  }
}

TEST(AdFlow, DeclinedGoesBackToTheStagesFirstRoom) {
  ScriptedAds ads(ScriptedAds::Kind::Plays);
  FlowGame g(std::string(AT_THE_BOSS), 7, &ads);
  LoseTheBoss(g);
  ASSERT_TRUE(g.TapNode(g.H().dEnd2));
  EXPECT_EQ(ads.shows, 0);
  EXPECT_FALSE(g.F().endButton);
  EXPECT_FALSE(g.S().bossActive);
  EXPECT_EQ(g.S().Camp().level, 0);
  EXPECT_EQ(g.S().Camp().stage, 0);
  g.Live();
  BoardAnswers(g);
}

}  // namespace
}  // namespace Tessivar::Game::Flows
