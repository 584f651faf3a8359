/*
 * Saves changed settings at exit and puts the outcome into words for the log.
 */
#include "hosts/desktop/exit_save.h"

namespace Tessivar::Desktop {

ExitSave SaveBeforeExit(Runtime::Settings& settings) {
  if (!settings.Dirty()) return ExitSave::NothingToSave;
  return settings.Save() ? ExitSave::Saved : ExitSave::Failed;
}

std::string_view StoppedBySignalLine(ExitSave save) {
  switch (save) {
    case ExitSave::Saved:
      return "[Quorvane] stopped by a signal; settings saved";
    case ExitSave::NothingToSave:
      return "[Quorvane] stopped by a signal; nothing to save";
    case ExitSave::Failed:
      break;
  }
  // Failed breaks out of the switch to this line, which also answers for a value outside the enum.
  return "[Quorvane] stopped by a signal; the settings could not be saved";
}

}  // namespace Tessivar::Desktop
