// The rules' key/value store over the platform's stored settings. Every write is saved at once,
// so progress is durable the moment the rules record it.
#pragma once

#include "core/store.h"
#include "runtime/settings.h"

namespace Tessivar::Game {

class SettingsStore final : public Core::IStore {
 public:
  explicit SettingsStore(Runtime::Settings& settings) : settings_(settings) {}

  // The stored text, or none when the key is absent or holds a number.
  std::optional<std::string> Get(std::string_view key) override;
  // Stores the text and saves all the settings, including values set without a save before.
  void Set(std::string_view key, std::string_view value) override;

 private:
  Runtime::Settings& settings_;
};

}  // namespace Tessivar::Game
