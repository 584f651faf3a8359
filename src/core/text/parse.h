// Locale-free parsing of stored numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Core {

// A decimal integer with optional surrounding blanks and sign; none when the text is anything else
// or out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);

// The pieces of `text` between the separators, empty ones kept: "a,,b" gives "a", "", "b".
std::vector<std::string> Split(std::string_view text, char sep);

}  // namespace Tessivar::Core
