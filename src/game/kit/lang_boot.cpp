/*
 * Chooses the language at start-up and on the player's request and hands it to Loc. Apply only
 * reads the settings, while Choose stores and saves before it selects, so the subscribers that Loc
 * runs find the new choice already stored.
 */
#include "game/kit/lang_boot.h"

#include <string>

#include "core/text/loc.h"

namespace Tessivar::Game::LangBoot {

void Apply(const Runtime::Settings& settings, std::string_view deviceTag) {
  const std::string stored = settings.GetString(KEY, "");
  Core::Loc::Set(Core::Loc::Supported(stored) ? std::string_view(stored) : FromDevice(deviceTag));
}

std::string_view FromDevice(std::string_view tag) {
  // The primary language subtag decides: script and region ("Hans", "Hant", "TW") do not. Locale
  // names ("pt_BR.UTF-8") are taken the same way.
  std::string primary;
  for (const char c : tag) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    primary += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // The whole subtag has to match. The view returned is the entry in CODES, since one into the
  // local string would dangle.
  for (const std::string_view code : Core::Loc::CODES) {
    if (code == primary) return code;
  }
  return DEFAULT;
}

void Choose(Runtime::Settings& settings, std::string_view code) {
  if (!Core::Loc::Supported(code)) return;
  settings.SetString(KEY, code);
  settings.Save();
  Core::Loc::Set(code);
}

std::string_view Next() {
  const std::size_t i = static_cast<std::size_t>(Core::Loc::IndexOf(Core::Loc::Lang()));
  // From "it", the last of ten, (9 + 1) % 10 leads back to "ko".
  return Core::Loc::CODES[(i + 1) % Core::Loc::CODES.size()];
}

std::string_view NativeName() {
  return Core::Loc::NATIVE[static_cast<std::size_t>(Core::Loc::IndexOf(Core::Loc::Lang()))];
}

}  // namespace Tessivar::Game::LangBoot
