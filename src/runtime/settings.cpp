#include "runtime/settings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Tessivar::Runtime {

Settings::Settings(Storage& storage, std::function<void(std::string_view)> log)
    : storage_(storage), log_(std::move(log)) {
  const std::optional<std::string> text = storage_.Read();
  if (!text) return;
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    storage_.SetAside();
    if (log_) log_("[Quorvane] settings unreadable, set aside; starting fresh");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_number_integer()) {
      values_[key] = value.get<long long>();
    } else if (value.is_number_float()) {
      values_[key] = value.get<double>();
    } else if (value.is_string()) {
      values_[key] = value.get<std::string>();
    }
    // Anything else was not written by us and reads as absent.
  }
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<int> Settings::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const long long* value = std::get_if<long long>(&it->second);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<float> Settings::GetFloat(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const double* value = std::get_if<double>(&it->second);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<std::string> Settings::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const std::string* value = std::get_if<std::string>(&it->second);
  if (!value) return std::nullopt;
  return *value;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> value = GetString(key);
  return value ? std::move(*value) : std::string(fallback);
}

void Settings::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(static_cast<long long>(value)));
  dirty_ = true;
}

void Settings::SetFloat(std::string_view key, float value) {
  // JSON has no infinities or NaN; they would make the whole document unreadable.
  const double stored = std::isfinite(value) ? static_cast<double>(value) : 0.0;
  values_.insert_or_assign(std::string(key), Value(stored));
  dirty_ = true;
}

void Settings::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  dirty_ = true;
}

void Settings::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

bool Settings::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const long long* i = std::get_if<long long>(&value)) {
      doc[key] = *i;
    } else if (const double* d = std::get_if<double>(&value)) {
      // Keeps a whole-number float a float when read back.
      doc[key] = *d;
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  // Invalid UTF-8 in a text is replaced rather than thrown over.
  const std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  if (!storage_.Write(text)) {
    if (log_) log_("[Quorvane] settings could not be saved; will retry on the next save");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace Tessivar::Runtime
