#include "runtime/settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Tessivar::Runtime {
namespace {

// Floats are stored in single precision, so a value written as "0.1" reads back as the same float
// and the document shows the short form. The serializer writes numbers with its own locale-free
// digits and marks a whole float with ".0", which keeps integers and floats apart on reading.
using Document =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

std::optional<Settings::Value> FromJson(const Document& item) {
  switch (item.type()) {
    case Document::value_t::number_integer:
      return Settings::Value{static_cast<long long>(item.get<std::int64_t>())};
    case Document::value_t::number_unsigned: {
      const std::uint64_t u = item.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
      return Settings::Value{static_cast<long long>(u)};
    }
    case Document::value_t::number_float:
      return Settings::Value{static_cast<double>(item.get<float>())};
    case Document::value_t::string:
      return Settings::Value{item.get<std::string>()};
    default:
      return std::nullopt;  // booleans, nulls, arrays and objects are nothing this class writes
  }
}

Document ToJson(const Settings::Value& value) {
  if (const auto* i = std::get_if<long long>(&value)) return Document(static_cast<std::int64_t>(*i));
  // A float that is not finite has no JSON form; it is written as null and reads back as absent.
  if (const auto* f = std::get_if<double>(&value)) return Document(static_cast<float>(*f));
  return Document(std::get<std::string>(value));
}

}  // namespace

Settings::Settings(Storage& storage, std::function<void(std::string_view)> log)
    : storage_(storage), log_(std::move(log)) {
  const std::optional<std::string> text = storage_.Read();
  if (!text) return;
  const Document doc = Document::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    // Never overwrite what we could not read: it may be a newer format or a repairable file.
    storage_.SetAside();
    if (log_)
      log_(fmt::format(
          "settings: the saved text ({} bytes) is not a settings document; set aside, starting fresh",
          text->size()));
    return;
  }
  for (const auto& [key, item] : doc.items()) {
    if (std::optional<Value> value = FromJson(item)) values_.emplace(key, std::move(*value));
  }
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<int> Settings::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const auto* i = std::get_if<long long>(&it->second);
  if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*i);
}

std::optional<float> Settings::GetFloat(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const auto* f = std::get_if<double>(&it->second);
  if (!f) return std::nullopt;
  return static_cast<float>(*f);
}

std::optional<std::string> Settings::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const auto* s = std::get_if<std::string>(&it->second);
  if (!s) return std::nullopt;
  return *s;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> s = GetString(key);
  return s ? std::move(*s) : std::string(fallback);
}

void Settings::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value{static_cast<long long>(value)});
  dirty_ = true;
}

void Settings::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value{static_cast<double>(value)});
  dirty_ = true;
}

void Settings::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value{std::string(value)});
  dirty_ = true;
}

void Settings::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

bool Settings::Save() {
  Document doc = Document::object();
  for (const auto& [key, value] : values_) doc[key] = ToJson(value);
  // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole save.
  const std::string text = doc.dump(1, '\t', false, Document::error_handler_t::replace);
  if (!storage_.Write(text)) {
    // Only the first failure of a run is logged: a storage that stays refused (blocked or full in a
    // browser) would otherwise fill the log at every save. The storage reports each failure's cause
    // itself, and a save that goes through ends the run, so the next failure is logged again.
    if (log_ && !failing_)
      log_("settings: could not be saved; the values are kept and the next save tries again");
    failing_ = true;
    dirty_ = true;
    return false;
  }
  if (failing_ && log_) log_("settings: saved again");
  failing_ = false;
  dirty_ = false;
  return true;
}

}  // namespace Tessivar::Runtime
