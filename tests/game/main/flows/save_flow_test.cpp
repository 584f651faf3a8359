// Leaving and coming back: the exit button and a restart of the program resume the campaign and the
// tutorial where the player left them; the wipe clears the campaign and nothing else; the language
// button walks through all ten languages.
#include "core/text/loc.h"
#include "game/kit/lang_boot.h"
#include "screen_actions.h"

namespace Tessivar::Game::Flows {
namespace {

using Core::Loc::T;

struct Progress {
  Core::CampaignState camp;
  int money = 0;
  std::vector<std::string> owned;
  int tutorial = 0;
};

Progress ProgressOf(const FlowGame& g) {
  return {
      .camp = g.S().Camp(), .money = g.S().Money(), .owned = g.S().Owned(), .tutorial = g.TS().LevelIdx()};
}

// A player who has looked into the tutorial and cleared a few rooms, then left by the exit button.
std::string PlayAndExit(Progress& at) {
  FlowGame g(std::nullopt, 99);
  EXPECT_TRUE(g.TapNode(g.H().tTutorial));
  EXPECT_TRUE(g.TapNode(g.H().uExit));  // into the campaign from the tutorial
  ScreenActions actions(g);
  Core::DuelTest::DuelPlayer player(actions);
  player.PlayCampaign(6);
  g.Live();
  EXPECT_GT(g.S().Camp().level + 9 * g.S().Camp().stage, 0) << "no room was cleared";
  at = ProgressOf(g);
  EXPECT_TRUE(g.TapNode(g.H().dExitBtn));
  EXPECT_TRUE(g.F().titleMode) << "the exit reloads the scene at its title";
  EXPECT_EQ(g.engine.host.lockedOrientation, Runtime::Orientation::Portrait);
  EXPECT_EQ(ProgressOf(g).camp.level, at.camp.level);
  return g.engine.host.storage.text.value_or("");
}

TEST(SaveFlow, ExitAndARestartResume) {
  Progress at;
  const std::string saved = PlayAndExit(at);
  ASSERT_FALSE(saved.empty());

  FlowGame again(saved, 5);
  EXPECT_TRUE(again.F().titleMode);
  const Progress now = ProgressOf(again);
  EXPECT_EQ(now.camp.stage, at.camp.stage);
  EXPECT_EQ(now.camp.level, at.camp.level);
  EXPECT_EQ(now.camp.loot, at.camp.loot);
  EXPECT_EQ(now.money, at.money);
  EXPECT_EQ(now.owned, at.owned);
  ASSERT_TRUE(again.TapNode(again.H().tStart));
  again.Live();
  EXPECT_EQ(again.S().Camp().level, at.camp.level) << "the start button opens the room the player was at";
  EXPECT_FALSE(again.F().endButton);
}

TEST(SaveFlow, TutorialProgressSurvivesARestart) {
  std::string saved;
  {
    FlowGame g;
    ASSERT_TRUE(g.TapNode(g.H().tTutorial));
    g.TapTutorialCell(1, 1);
    g.TapTutorialCell(1, 1);
    g.TapTutorialCell(1, 3);
    g.TapTutorialCell(1, 3);
    ASSERT_TRUE(g.TapNode(g.H().uFire));
    g.Seconds(1);
    ASSERT_TRUE(g.TS().solved);
    ASSERT_TRUE(g.TapNode(g.H().uFire));
    ASSERT_EQ(g.TS().LevelIdx(), 1);
    saved = g.engine.host.storage.text.value_or("");
  }
  FlowGame again(saved);
  ASSERT_TRUE(again.TapNode(again.H().tTutorial));
  EXPECT_EQ(again.TS().LevelIdx(), 1);
}

TEST(SaveFlow, WipeClearsTheCampaignAndKeepsTheRest) {
  const int freshWallet = FlowGame().S().Money();
  Progress at;
  std::string saved = PlayAndExit(at);
  FlowGame g(saved);
  g.engine.settings->SetString("duel_tutorial", "4");
  // The language and the view are the player's, not the campaign's.
  ASSERT_TRUE(g.TapNode(g.H().tLang));
  const std::string lang(Core::Loc::Lang());
  ASSERT_TRUE(g.TapNode(g.H().tWipe));
  EXPECT_TRUE(g.F().wipeArmed);
  EXPECT_EQ(Ui::BtnLabel(*g.H().tWipe)->Label()->text, Ui::Safe(T("btn.confirm")));
  EXPECT_EQ(g.S().Camp().level, at.camp.level) << "one tap wipes nothing";
  ASSERT_TRUE(g.TapNode(g.H().tWipe));
  EXPECT_TRUE(g.F().titleMode);
  EXPECT_FALSE(g.F().wipeArmed);
  EXPECT_EQ(g.S().Camp().stage, 0);
  EXPECT_EQ(g.S().Camp().level, 0);
  EXPECT_TRUE(g.S().Camp().storySeen.empty()) << "the briefings come again";
  EXPECT_EQ(g.S().Money(), freshWallet);
  EXPECT_EQ(g.S().Owned(), std::vector<std::string>{"pistol"});
  EXPECT_EQ(g.S().MaxStage(), 0);
  EXPECT_FALSE(g.engine.settings->HasKey("duel_run"));
  EXPECT_EQ(g.engine.settings->GetString("lang", ""), lang);
  EXPECT_EQ(std::string(Core::Loc::Lang()), lang);
  EXPECT_EQ(g.engine.settings->GetString("duel_tutorial", ""), "4");
  // The wiped campaign opens with its first briefing.
  ASSERT_TRUE(g.TapNode(g.H().tStart));
  EXPECT_TRUE(g.F().storyText);
  Core::Loc::Set("en");
}

TEST(SaveFlow, LanguageButtonWalksTheTenLanguages) {
  std::string saved;
  {
    FlowGame g;
    ASSERT_EQ(std::string(Core::Loc::Lang()), "en");
    g.TapNode(g.H().tWipe);  // armed, then disarmed by the language button
    for (std::size_t i = 1; i <= Core::Loc::CODES.size(); ++i) {
      const std::string_view want = Core::Loc::CODES[(1 + i) % Core::Loc::CODES.size()];
      SCOPED_TRACE(std::string(want));
      ASSERT_TRUE(g.TapNode(g.H().tLang));
      EXPECT_FALSE(g.F().wipeArmed);
      EXPECT_EQ(Core::Loc::Lang(), want);
      EXPECT_EQ(g.engine.settings->GetString("lang", ""), want);
      // The whole title is read again in the new language.
      EXPECT_EQ(Ui::BtnLabel(*g.H().tStart)->Label()->text, Ui::Safe(T("title.start")));
      EXPECT_EQ(Ui::BtnLabel(*g.H().tLang)->Label()->text,
                Ui::Safe(T("title.lang", {LangBoot::NativeName()})));
      EXPECT_EQ(Ui::BtnLabel(*g.H().tWipe)->Label()->text, Ui::Safe(T("title.wipe")));
      EXPECT_EQ(g.engine.context->ui.CanvasCount(), 1u);
    }
    EXPECT_EQ(std::string(Core::Loc::Lang()), "en") << "ten taps come round again";
    ASSERT_TRUE(g.TapNode(g.H().tLang));
    EXPECT_EQ(std::string(Core::Loc::Lang()), "ja");
    // The duel screen speaks it too.
    ASSERT_TRUE(g.TapNode(g.H().tStart));
    g.Live();
    EXPECT_EQ(Ui::BtnLabel(*g.H().dFire)->Label()->text, Ui::Safe(T("btn.fire")));
    g.TapNode(g.H().dExitBtn);
    saved = g.engine.host.storage.text.value_or("");
  }
  Core::Loc::Set("en");
  FlowGame again(saved);
  EXPECT_EQ(std::string(Core::Loc::Lang()), "ja") << "the chosen language outlives a restart";
  EXPECT_EQ(Ui::BtnLabel(*again.H().tStart)->Label()->text, Ui::Safe(T("title.start")));
  Core::Loc::Set("en");
}

}  // namespace
}  // namespace Tessivar::Game::Flows
