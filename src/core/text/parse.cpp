/*
 * Reads integers and splits strings without consulting a locale. Both integer readers share one
 * template that trims blanks, leaves the range check to from_chars and accepts a value only if the
 * whole text was consumed, so "12a" gives none.
 */
#include "core/text/parse.h"

#include <charconv>

namespace Tessivar::Core {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars rejects a leading plus, so it is dropped here; "+-5" keeps its plus and fails, as
  // does a lone "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<long long> ParseInt64(std::string_view text) { return Parse<long long>(text); }

std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      // Also reached after a trailing separator: "a," gives "a" and an empty piece.
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace Tessivar::Core
