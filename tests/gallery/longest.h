// The texts of the duel and the tutorial at their longest, in the current language: the stamps, the
// status lines with their placeholders filled with the longest values a room can give, and the longest
// reload that FIRE counts down. The gallery stages them on its screens for the text check.
#pragma once

#include <string>
#include <vector>

#include "core/duel/duel_state.h"

namespace Tessivar::Gallery {

// Every text the stamp over the board shows, with a placeholder filled at its longest.
std::vector<std::string> StampTexts();

// Every line the duel's status row shows, at its longest; the rules' compositions (a capture with its
// relic bonus, challenge and reward; the fines before the thieves left) as they put them together.
// The reload is `S`'s longest.
std::vector<std::string> DuelStatusLines(const Core::DuelState& S);

// Every line the tutorial's status row shows, at its longest, and each level's tip.
std::vector<std::string> TutorialStatusLines();

// Every line the item shop's row shows, at its longest.
std::vector<std::string> ShopLines();

// The most money a wallet or a reward holds.
int LongestMoney();

// The longest reload after a shot, milliseconds: the slowest weapon's in `S`'s stage. Below ten
// seconds in every stage, so the countdown is a digit, a point and a digit.
double LongestReloadMs(const Core::DuelState& S);

}  // namespace Tessivar::Gallery
