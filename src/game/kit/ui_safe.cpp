#include <array>
#include <vector>

#include "core/text/loc.h"
#include "game/kit/ui.h"

namespace Tessivar::Game::Ui {
namespace {

// What each emoji becomes: a symbol, or a word of the current language (`key`) followed by
// `text`. Two mirrors must come before one.
struct Entry {
  std::string_view find;
  std::string_view text;
  std::string_view key = {};
};
// clang-format off
constexpr Entry ENTRIES[] = {
    {"\U0001FA9E\U0001FA9E", "\u00D72", "safe.mirror"},  // two mirrors: the word and "×2"
    {"\U0001F9CA", "\u2744"},  // ice
    {"\U0001FAA4", "\u25C6"},  // trap
    {"\U0001F4AB", "\u2727"},  // dizzy
    {"\U0001F512", "", "safe.lock"},
    {"\U0001F504", "\u21BB"},  // arrows
    {"\U0001F519", "\u25C0"},  // back
    {"\U0001F3AF", "\u25CE"},  // target
    {"\U0001F393", "\u2605"},  // graduation cap
    {"\U0001F381", "\u25C6"},  // gift
    {"\U0001F392", "\u25C8"},  // backpack
    {"\U0001F3C1", "\u2605"},  // flag
    {"\U0001F6A8", "\u26A0"},  // siren
    {"\U0001F451", "\u265B"},  // crown
    {"\U0001F4B0", "\u20A9"},  // money bag
    {"\U0001F4B5", "\u20A9"},  // banknote
    {"\U0001F4A1", "\u203B"},  // bulb
    {"\U0001F534", "\u25CF"},  // red circle
    {"\U0001F7E2", "\u25CF"},  // green circle
    {"\U0001F535", "\u25CF"},  // blue circle
    {"\U0001F537", "\u25C6"},  // blue diamond
    {"\U0001F7E6", "\u25A0"},  // blue square
    {"\U0001F3A8", "\u25D0"},  // palette
    {"\U0001FA9E", "", "safe.mirror"},
    {"\U0001F52E", "\u25C9"},  // crystal ball
    {"\U0001F3FA", "\u25C8"},  // amphora
    {"\U0001F48E", "\u25C6"},  // gem
    {"\U0001F4A5", "\u2715"},  // collision
    {"\U0001F4CD", "\u25B6"},  // pin
    {"\U0001F32B", "", "safe.fog"},  // fog
    {"\U0001F40C", "\u25BC"},  // snail
    {"\U0001F608", "\u25BC"},  // devil
    {"\U0001F98A", "\u25C6"},  // fox
    {"\U0001FA78", "\u25BC"},  // blood drop
    {"\U0001F3DB", ""},        // buildings and objects of the stage icons vanish
    {"\U0001F3E2", ""},
    {"\U0001F3E6", ""},
    {"\U0001F3ED", ""},
    {"\U0001F4BB", ""},
    {"\U0001F52C", ""},
    {"\U0001F576", ""},
    {"\u26E9", ""},            // shrine
    {"\u2620", "\u2715"},      // skull and crossbones
};
// clang-format on
static_assert(std::size(ENTRIES) == 43);

constexpr std::string_view FE0F = "\uFE0F";
constexpr std::string_view SHRINE = "\u26E9";
constexpr std::string_view SKULL = "\u2620";

// White space as the trimming counts it, UTF-8 encoded.
constexpr std::string_view BLANKS[] = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

std::string_view Trimmed(std::string_view s) {
  for (bool again = true; again;) {
    again = false;
    for (const std::string_view blank : BLANKS) {
      if (s.starts_with(blank)) {
        s.remove_prefix(blank.size());
        again = true;
      }
      if (s.ends_with(blank)) {
        s.remove_suffix(blank.size());
        again = true;
      }
    }
  }
  return s;
}

void ReplaceAll(std::string& s, std::string_view find, std::string_view replacement) {
  if (s.find(find) == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(find, from)) != std::string::npos; from = at + find.size()) {
    out.append(s, from, at - from);
    out.append(replacement);
  }
  out.append(s, from);
  s = std::move(out);
}

// Drops every character from U+10000 (a four-byte sequence) and every U+FE0F.
void DropAstralAndSelectors(std::string& s) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xF0) {
      ++i;
      for (int k = 0; k < 3 && i < s.size() && IsContinuation(static_cast<unsigned char>(s[i])); ++k) ++i;
    } else if (std::string_view(s).substr(i, FE0F.size()) == FE0F) {
      i += FE0F.size();
    } else {
      s[out++] = s[i++];
    }
  }
  s.resize(out);
}

struct Cache {
  std::vector<SafeRow> rows;
  int stamp = -1;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

std::span<const SafeRow> SafeTable() {
  Cache& cache = TheCache();
  if (cache.rows.empty() || cache.stamp != Core::Loc::Stamp()) {
    cache.rows.clear();
    for (const Entry& e : ENTRIES) {
      std::string replacement = e.key.empty() ? std::string() : Core::Loc::T(e.key);
      replacement += e.text;
      cache.rows.push_back({.find = std::string(e.find), .replacement = std::move(replacement)});
    }
    cache.stamp = Core::Loc::Stamp();
  }
  return cache.rows;
}

bool NeedsSafe(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xF0) return true;
    if (b == 0xEF || b == 0xE2) {
      const std::string_view rest = s.substr(i, 3);
      if (rest == FE0F || rest == SHRINE || rest == SKULL) return true;
    }
  }
  return false;
}

std::string Safe(std::string_view s) {
  if (!NeedsSafe(s)) return std::string(s);
  std::string out(s);
  for (const SafeRow& row : SafeTable()) ReplaceAll(out, row.find, row.replacement);
  DropAstralAndSelectors(out);
  return std::string(Trimmed(out));
}

}  // namespace Tessivar::Game::Ui
