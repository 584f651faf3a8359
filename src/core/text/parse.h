// Locale-free parsing of stored numbers.
#pragma once

#include <optional>
#include <string_view>

namespace Tessivar::Core {

// A decimal integer with optional surrounding blanks and sign; none when the text is anything else
// or out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);

}  // namespace Tessivar::Core
