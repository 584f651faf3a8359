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

}  // namespace
}  // namespace Tessivar::Core
