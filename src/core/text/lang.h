// The ten built-in text tables of the main game: one builder per language, all over the same keys.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tessivar::Core {

// A text table: key -> text, compared exactly.
using TextTable = std::unordered_map<std::string, std::string>;

struct TextEntry {
  std::string_view key;
  std::string_view text;
};

// Fills a fresh table with `entries` in their order. A key may stand only once.
TextTable BuildTable(std::span<const TextEntry> entries);

// Each language file defines Entries(), its texts in catalogue order; Build() makes a new table of them.
#define TESSIVAR_LANGUAGE(name)                              \
  namespace name {                                           \
  std::span<const TextEntry> Entries();                      \
  inline TextTable Build() { return BuildTable(Entries()); } \
  }

TESSIVAR_LANGUAGE(Lang_ko)
TESSIVAR_LANGUAGE(Lang_en)
TESSIVAR_LANGUAGE(Lang_ja)
TESSIVAR_LANGUAGE(Lang_zh)
TESSIVAR_LANGUAGE(Lang_es)
TESSIVAR_LANGUAGE(Lang_fr)
TESSIVAR_LANGUAGE(Lang_de)
TESSIVAR_LANGUAGE(Lang_pt)
TESSIVAR_LANGUAGE(Lang_ru)
TESSIVAR_LANGUAGE(Lang_it)

#undef TESSIVAR_LANGUAGE

}  // namespace Tessivar::Core
