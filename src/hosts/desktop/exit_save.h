// The save the program makes as it ends, and the line that tells a signal's sender how it went.
#pragma once

#include <string_view>

#include "runtime/settings.h"

namespace Tessivar::Desktop {

enum class ExitSave { Saved, NothingToSave, Failed };

// Saves the settings when something changed since the last save, and says which of the three
// happened; a refused save keeps its values in memory, so nothing is lost before the exit.
ExitSave SaveBeforeExit(Runtime::Settings& settings);

// The line logged after a signal stopped the program.
std::string_view StoppedBySignalLine(ExitSave save);

}  // namespace Tessivar::Desktop
