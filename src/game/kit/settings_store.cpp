#include "game/kit/settings_store.h"

namespace Tessivar::Game {

std::optional<std::string> SettingsStore::Get(std::string_view key) { return settings_.GetString(key); }

void SettingsStore::Set(std::string_view key, std::string_view value) {
  settings_.SetString(key, value);
  settings_.Save();  // a failed save is logged by Settings and made good by the next one
}

}  // namespace Tessivar::Game
