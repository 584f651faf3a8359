/*
 * Copies entries into a hash table, where a repeated key keeps its first text and trips the assert
 * when asserts are on.
 */
#include "core/text/lang.h"

#include <cassert>

namespace Tessivar::Core {

TextTable BuildTable(std::span<const TextEntry> entries) {
  TextTable table;
  for (const TextEntry& e : entries) {
    [[maybe_unused]] const bool added = table.emplace(e.key, e.text).second;
    assert(added && "a key stands twice in a text table");
  }
  return table;
}

}  // namespace Tessivar::Core
