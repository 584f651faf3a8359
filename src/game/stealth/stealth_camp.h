// The stealth campaign in the stored settings: building, room, supplies, score and perk levels
// under the "st_…" keys, written together and saved at once. Damaged values are held to ranges the
// rules can play, so a bad file can neither crash a start nor make an empty room.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/stealth/stealth_types.h"
#include "runtime/settings.h"

namespace Tessivar::Game::Stealth {

constexpr int MAX_BUILDING = 10;  // one past the last building: the campaign just finished
constexpr int MAX_SUPPLY = 9999;
constexpr int MAX_TOTAL = 1000000000;
constexpr int MAX_PERK_LEVEL = 9;

using PerkLevels = std::vector<std::pair<std::string, int>>;

// "id:level" items joined by commas, in the map's order.
std::string FormatPerks(const PerkLevels& perks);
// Skips empty items, items without exactly one colon and levels that do not parse; a repeated id
// takes the later level in its first place. Levels are held to 0 … 9.
PerkLevels ParsePerks(std::string_view text);

// Fills `camp` from the settings; the bombs keep what the camp holds.
void LoadCamp(const Runtime::Settings& settings, Core::StealthCamp& camp);
void SaveCamp(Runtime::Settings& settings, const Core::StealthCamp& camp);

}  // namespace Tessivar::Game::Stealth
