/*
 * Holds the text pairs in a map that lives and ends with the object; Set overwrites an existing
 * key.
 */
#include "core/store.h"

namespace Tessivar::Core {

std::optional<std::string> MemoryStore::Get(std::string_view key) {
  auto it = _d.find(key);
  if (it == _d.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::Set(std::string_view key, std::string_view value) {
  _d.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace Tessivar::Core
