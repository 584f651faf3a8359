/*
 * Checks the small services around the game's rules against an in-memory storage, with no disk or
 * device involved. The persistence tests write through one settings object and then build a second
 * one over the same storage, so a value counts as saved only if it reached the stored text. The
 * language tests read and change the current language in Core::Loc, which is shared by the whole
 * process, so each sets the state it needs before checking it.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/duel/duel_state.h"
#include "core/random.h"
#include "core/text/loc.h"
#include "game/kit/ad_config.h"
#include "game/kit/att.h"
#include "game/kit/lang_boot.h"
#include "game/kit/settings_store.h"
#include "game/kit/system_rng.h"

namespace Tessivar::Game {
namespace {

class MemoryStorage final : public Runtime::Storage {
 public:
  std::optional<std::string> text;
  int writes = 0;
  // While true, Write reports failure and leaves the previous text in place; the attempt still
  // counts in `writes`.
  bool refuse = false;
  std::optional<std::string> Read() override { return text; }
  bool Write(std::string_view t) override {
    ++writes;
    if (refuse) return false;
    text = std::string(t);
    return true;
  }
  // Drops the text, so the next Read returns no value, as with a storage never written to.
  void SetAside() override { text.reset(); }
};

struct StoreFixture : ::testing::Test {
  // Must stay above `settings`, which is built from it: members are constructed in the order of
  // declaration and destroyed in reverse.
  MemoryStorage storage;
  Runtime::Settings settings{storage, nullptr};
};
using SettingsStoreTest = StoreFixture;

TEST_F(SettingsStoreTest, EveryWriteIsSavedWithWhatWasSetBefore) {
  SettingsStore store(settings);
  EXPECT_FALSE(store.Get("duel_money"));
  settings.SetFloat("tilt3", 0.5f);  // written by the view without a save
  store.Set("duel_money", "120");
  EXPECT_EQ(storage.writes, 1);
  EXPECT_EQ(store.Get("duel_money"), "120");

  Runtime::Settings reopened(storage, nullptr);
  EXPECT_EQ(SettingsStore(reopened).Get("duel_money"), "120");
  EXPECT_EQ(reopened.GetFloat("tilt3"), 0.5f);
  // A number under a key the rules read as text is absent to them.
  reopened.SetInt("duel_maxstage", 3);
  EXPECT_FALSE(SettingsStore(reopened).Get("duel_maxstage"));
}

TEST_F(SettingsStoreTest, AWriteThatFailsIsMadeGoodByTheNext) {
  SettingsStore store(settings);
  storage.refuse = true;
  store.Set("duel_run", "a");
  // The refused value still reads back from memory; the next accepted write then carries both keys
  // into the storage.
  EXPECT_EQ(store.Get("duel_run"), "a");
  storage.refuse = false;
  store.Set("duel_owned", "pistol");
  Runtime::Settings reopened(storage, nullptr);
  EXPECT_EQ(reopened.GetString("duel_run"), "a");
  EXPECT_EQ(reopened.GetString("duel_owned"), "pistol");
}

// The rules' stored texts pass through the settings document untouched, the loot's unit separator
// and the run's decimal point included, with every field away from its default.
TEST_F(SettingsStoreTest, TheRulesProgressSurvivesAReopen) {
  Core::RunState run;
  run.mirror = 2;
  run.step = -500;
  run.freeze = 1;
  run.autoIce = 1;
  run.bonus = 100;
  run.reward = 2.5;
  run.blastR = 2;
  run.inv = {"ice", "bomb"};
  Core::CampaignState camp;
  camp.stage = 3;
  camp.level = 9;
  camp.loot = {"stage.museum.loot", "stage.office.loot", "stage.vault.loot"};
  camp.done = true;
  camp.storySeen = {0, 1, 2, 3};
  {
    // This scope ends the first store and state before the reopen, so what is compared below can
    // come only from `storage`.
    SettingsStore store(settings);
    Core::SeededRng rng(3);
    Core::DuelState s(rng, store);
    s.Run = run;
    s.SaveRun();
    s.SaveCamp(camp);
    s.BumpMaxStage(4);
    s.SetMoney(10000);
    s.BuyWeapon("heavy");
    s.BuyWeapon("shotgun");
  }
  Runtime::Settings reopened(storage, nullptr);
  SettingsStore store(reopened);
  Core::SeededRng rng(4);
  const Core::DuelState s(rng, store);
  EXPECT_EQ(s.Run, run);
  EXPECT_EQ(s.Camp(), camp);
  // The two purchases leave 10000 - 1100 - 450 = 8450.
  EXPECT_EQ(s.Money(), 10000 - 1100 - 450);
  EXPECT_EQ(s.Owned(), (std::vector<std::string>{"pistol", "heavy", "shotgun"}));
  EXPECT_EQ(s.MaxStage(), 4);
}

TEST(SystemRng, StaysInTheUnitIntervalAndVaries) {
  SystemRng rng;
  std::set<double> seen;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double x = rng.Next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    seen.insert(x);
    sum += x;
  }
  // Allows up to nine repeats among the 10000 draws.
  EXPECT_GT(seen.size(), 9990u);
  // The mean of 10000 uniform draws has a standard deviation of about 0.29 / 100 = 0.003, so a
  // sound generator practically never strays by 0.02.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

// Only the leading language part decides, whatever its case and whether \"-\" or \"_\" follows. It
// must match whole: \"zhx\" does not count as \"zh\" and falls back to \"en\", like any
// unsupported language.
TEST(LangBoot, DeviceTagsMapToTheGamesLanguages) {
  const std::pair<const char*, const char*> table[] = {
      {"zh", "zh"},    {"zh-Hans", "zh"}, {"zh-Hant-TW", "zh"}, {"zh-CN", "zh"}, {"en-US", "en"},
      {"fr-CA", "fr"}, {"de", "de"},      {"it-IT", "it"},      {"ja-JP", "ja"}, {"ko-KR", "ko"},
      {"pt-BR", "pt"}, {"ru", "ru"},      {"es-419", "es"},     {"PT_br", "pt"}, {"de_DE.UTF-8", "de"},
      {"pl", "en"},    {"nb-NO", "en"},   {"", "en"},           {"C", "en"},     {"zhx", "en"},
  };
  for (const auto& [tag, code] : table) EXPECT_EQ(LangBoot::FromDevice(tag), code) << tag;
}

TEST_F(StoreFixture, StartUpUsesTheStoredChoiceElseTheDevice) {
  LangBoot::Apply(settings, "zh-Hant-TW");
  EXPECT_EQ(Core::Loc::Lang(), "zh");
  LangBoot::Apply(settings, "pl-PL");
  EXPECT_EQ(Core::Loc::Lang(), "en");
  EXPECT_FALSE(settings.HasKey(LangBoot::KEY));  // the device's language is not stored

  for (const char* bad : {"xx", "", "EN", "fr-FR"}) {  // an unsupported stored code is ignored
    settings.SetString(LangBoot::KEY, bad);
    // The device tag is Japanese so that using the device can be told apart from the \"en\"
    // fallback.
    LangBoot::Apply(settings, "ja-JP");
    EXPECT_EQ(Core::Loc::Lang(), "ja") << bad;
    EXPECT_EQ(settings.GetString(LangBoot::KEY), bad);
  }

  settings.SetString(LangBoot::KEY, "fr");
  LangBoot::Apply(settings, "ko-KR");
  EXPECT_EQ(Core::Loc::Lang(), "fr");
  EXPECT_EQ(LangBoot::NativeName(), "Français");
  // The language button: one press moves on to German and stores it.
  const int writes = storage.writes;
  LangBoot::Choose(settings, LangBoot::Next());
  EXPECT_EQ(Core::Loc::Lang(), "de");
  EXPECT_EQ(storage.writes, writes + 1);
  EXPECT_EQ(Runtime::Settings(storage, nullptr).GetString(LangBoot::KEY), "de");

  // An unsupported code changes neither the language nor the storage, so the write count stays
  // where the German choice left it.
  LangBoot::Choose(settings, "xx");
  EXPECT_EQ(Core::Loc::Lang(), "de");
  EXPECT_EQ(storage.writes, writes + 1);
}

TEST(LangBoot, NextCyclesThroughAllTenAndWraps) {
  // The walk has to start at the first entry of CODES, because `seen` is compared with that list
  // in order.
  Core::Loc::Set("ko");
  std::vector<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    seen.emplace_back(Core::Loc::Lang());
    Core::Loc::Set(LangBoot::Next());
  }
  EXPECT_EQ(Core::Loc::Lang(), "ko");
  EXPECT_EQ(seen, std::vector<std::string>(Core::Loc::CODES.begin(), Core::Loc::CODES.end()));
  Core::Loc::Set("it");
  EXPECT_EQ(LangBoot::Next(), "ko");
  EXPECT_EQ(LangBoot::NativeName(), "Italiano");
}

// AskThen returns a step to be called once a frame: false means call again, true means finished.
// That the first wait is over is remembered outside the returned function, so `first` needs a
// process in which nothing has asked before.
TEST(Att, WaitsOneFrameTheFirstTimeOnly) {
  EXPECT_EQ(Att::Status(), Att::UNAVAILABLE);
  int done = 0;
  const auto count = [&done] { ++done; };
  std::function<bool()> first = Att::AskThen(count);
  EXPECT_FALSE(first());
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(first());
  EXPECT_EQ(done, 1);

  std::function<bool()> again = Att::AskThen(count);
  EXPECT_TRUE(again());
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(Att::AskThen(nullptr)());
  // Null callbacks are accepted by both calls and add nothing, so `done` goes from 2 to 3 through
  // the last Fire alone.
  Att::Fire(nullptr);
  Att::Fire(count);
  EXPECT_EQ(done, 3);
}

TEST(AdConfig, HoldsNoIdentifierOfItsOwn) {
  EXPECT_TRUE(AdConfig::UseTestAds());
  EXPECT_EQ(AdConfig::AppId(), "");
  EXPECT_EQ(AdConfig::RewardedUnitId(), "");
}

}  // namespace
}  // namespace Tessivar::Game
