// Stored settings: integers, floats and texts by key, kept as one JSON document in the host's
// storage. A value of the wrong type reads as absent.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/host.h"

namespace Tessivar::Runtime {

class Settings {
 public:
  using Value = std::variant<long long, double, std::string>;

  // Reads the saved document; content that cannot be understood is set aside and logged once.
  Settings(Storage& storage, std::function<void(std::string_view)> log);

  bool HasKey(std::string_view key) const;
  std::optional<int> GetInt(std::string_view key) const;
  std::optional<float> GetFloat(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;
  int GetInt(std::string_view key, int fallback) const { return GetInt(key).value_or(fallback); }
  float GetFloat(std::string_view key, float fallback) const { return GetFloat(key).value_or(fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Writes every value; false when the storage refused, the values in memory stay and the next
  // Save writes them. The first refusal of a run is logged, and the save that ends it.
  bool Save();
  bool Dirty() const { return dirty_; }

 private:
  Storage& storage_;
  std::function<void(std::string_view)> log_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool failing_ = false;  // the last save was refused
};

}  // namespace Tessivar::Runtime
