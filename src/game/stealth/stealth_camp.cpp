/*
 * Moves the campaign between the settings and the rules' camp, with the perk list packed into one
 * string. LoadCamp clamps each number on the way in, while SaveCamp and FormatPerks write what the
 * camp holds unchanged, so ranges are enforced on reading alone.
 */
#include "game/stealth/stealth_camp.h"

#include <algorithm>
#include <optional>

#include "core/stealth/stealth_types.h"
#include "core/text/parse.h"

namespace Tessivar::Game::Stealth {

namespace {

// The fallback goes through the clamp as well, so it has to lie within low and high to come out
// unchanged.
int Held(const Runtime::Settings& settings, std::string_view key, int fallback, int low, int high) {
  return std::clamp(settings.GetInt(key, fallback), low, high);
}

}  // namespace

// Ids must hold neither a comma nor a colon, as ParsePerks splits on both.
std::string FormatPerks(const PerkLevels& perks) {
  std::string text;
  for (const auto& [id, level] : perks) {
    if (!text.empty()) text += ',';
    text += id + ":" + std::to_string(level);
  }
  return text;
}

// For example, "a:2,b:12,a:5" gives a at 5, then b at 9: the second a overwrites the first entry
// in place, and 12 is clamped.
PerkLevels ParsePerks(std::string_view text) {
  PerkLevels perks;
  for (const std::string& item : Core::Split(text, ',')) {
    if (item.empty()) continue;
    const std::vector<std::string> parts = Core::Split(item, ':');
    const std::optional<int> level = parts.size() == 2 ? Core::ParseInt(parts[1]) : std::nullopt;
    if (!level) continue;
    const int held = std::clamp(*level, 0, MAX_PERK_LEVEL);
    const std::string& id = parts[0];
    const auto it = std::find_if(perks.begin(), perks.end(), [&id](const auto& p) { return p.first == id; });
    if (it != perks.end()) {
      it->second = held;
    } else {
      perks.emplace_back(id, held);
    }
  }
  return perks;
}

void LoadCamp(const Runtime::Settings& settings, Core::StealthCamp& camp) {
  camp.b = Held(settings, "st_b", 0, 0, MAX_BUILDING);
  camp.room = Held(settings, "st_room", 0, 0, Core::SG::ROOMS - 1);
  camp.rocks = Held(settings, "st_rocks", 3, 0, MAX_SUPPLY);
  camp.traps = Held(settings, "st_traps", 2, 0, MAX_SUPPLY);
  camp.ice = Held(settings, "st_ice", 2, 0, MAX_SUPPLY);
  camp.total = Held(settings, "st_total", 0, -MAX_TOTAL, MAX_TOTAL);
  camp.perks = ParsePerks(settings.GetString("st_perks", ""));
}

void SaveCamp(Runtime::Settings& settings, const Core::StealthCamp& camp) {
  settings.SetInt("st_b", camp.b);
  settings.SetInt("st_room", camp.room);
  settings.SetInt("st_rocks", camp.rocks);
  settings.SetInt("st_traps", camp.traps);
  settings.SetInt("st_ice", camp.ice);
  settings.SetInt("st_total", camp.total);
  settings.SetString("st_perks", FormatPerks(camp.perks));
  settings.Save();
}

}  // namespace Tessivar::Game::Stealth
