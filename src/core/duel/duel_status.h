// The colours of the status line that the duel rules report with a result.
#pragma once

#include <string_view>

namespace Tessivar::Core::DuelStatus {

constexpr std::string_view RED = "#E24B4A";  // bad news: thieves out, a fine, the emitter down, a raging boss
constexpr std::string_view ORANGE = "#ff8c42";  // a bomb or a trap went off
constexpr std::string_view GOLD = "#ffd23d";    // the boss was hit
constexpr std::string_view PURPLE = "#c084fc";  // a decoy or a split thief
constexpr std::string_view GREEN = "#22c493";   // an arrest

}  // namespace Tessivar::Core::DuelStatus
