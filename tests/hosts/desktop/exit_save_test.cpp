/*
 * Runs SaveBeforeExit on settings over an in-memory storage, with and without a change and with
 * and without refused writes, and checks its result, the line made from that result, the number of
 * writes and whether the settings stay dirty.
 */
#include <gtest/gtest.h>

#include "hosts/desktop/exit_save.h"
#include "tests/support/test_host.h"

namespace Tessivar::Desktop {
namespace {

struct ExitCase {
  const char* name;
  bool changed;
  bool refuse;
  ExitSave save;
  const char* line;
};

// The line after a signal says what the last save did, also when the storage refused it.
TEST(ExitSaveTest, TheStopLineSaysWhatTheLastSaveDid) {
  const ExitCase cases[] = {
      {"saved", true, false, ExitSave::Saved, "[Quorvane] stopped by a signal; settings saved"},
      {"nothing changed", false, false, ExitSave::NothingToSave,
       "[Quorvane] stopped by a signal; nothing to save"},
      {"refused", true, true, ExitSave::Failed,
       "[Quorvane] stopped by a signal; the settings could not be saved"},
      {"refused, nothing changed", false, true, ExitSave::NothingToSave,
       "[Quorvane] stopped by a signal; nothing to save"},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::MemoryStorage storage;
    Runtime::Settings settings(storage, nullptr);
    if (c.changed) settings.SetInt("duel_money", 4500);
    storage.failWrites = c.refuse;
    // Taken after the setup, so the difference checked below covers just the writes made by
    // SaveBeforeExit.
    const int writesBefore = storage.writes;
    const ExitSave save = SaveBeforeExit(settings);
    EXPECT_EQ(save, c.save);
    EXPECT_EQ(StoppedBySignalLine(save), c.line);
    // A refused write is not counted, so only the "saved" row expects 1; the unchanged rows expect
    // 0 whether or not the storage would refuse.
    EXPECT_EQ(storage.writes - writesBefore, c.changed && !c.refuse ? 1 : 0);
    EXPECT_EQ(settings.Dirty(), c.refuse && c.changed);  // a refused save keeps its values
  }
}

}  // namespace
}  // namespace Tessivar::Desktop
