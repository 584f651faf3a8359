/*
 * Keeps the visual themes in one constant table, built on first use, and answers lookups by id
 * with references into it. Building the table runs every colour string through H, so the parsing
 * happens once and later lookups copy nothing. Display names are not stored: they are fetched from
 * the localization by a key made from the id.
 */
#include "game/kit/themes.h"

#include "core/text/loc.h"

namespace Tessivar::Game {

// The id is part of the text key, so "museum" reads "theme.museum.name"; renaming an id means
// renaming its texts too.
std::string ThemeDef::Name() const { return Core::Loc::T("theme." + std::string(id) + ".name"); }
std::string ThemeDef::Obstacle() const { return Core::Loc::T("theme." + std::string(id) + ".obstacle"); }

namespace Themes {
namespace {

// clang-format off
const std::vector<ThemeDef>& Table() {
  // The order matters: All exposes it as it stands, and Get falls back on the first entry. A
  // mistyped colour does not stop the build; it becomes the transparent black that H gives for bad
  // input.
  static const std::vector<ThemeDef> THEMES = {
      {.id = "museum",    .icon = "\U0001F3DB", .floorA = H("#5e594c"), .floorB = H("#544f44"), .wall = H("#6e4a52"),
       .box = H("#6b5b45"), .boxTop = H("#8a7758"), .art = {H("#d4a04a"), H("#4a9eff"), H("#e2685a"), H("#57d3ac")}},
      {.id = "office",    .icon = "\U0001F3E2", .floorA = H("#2e3a48"), .floorB = H("#293441"), .wall = H("#48596e"),
       .box = H("#4e5c6e"), .boxTop = H("#687a92"), .art = {H("#38bdf8"), H("#7dd3fc")}},
      {.id = "vault",     .icon = "\U0001F3E6", .floorA = H("#3d3320"), .floorB = H("#372d1c"), .wall = H("#64502a"),
       .box = H("#6e5a2e"), .boxTop = H("#907438"), .art = {H("#e0b84a"), H("#f0d070")}},
      {.id = "ruins",     .icon = "\u26E9",     .floorA = H("#4e4534"), .floorB = H("#463e2f"), .wall = H("#645640"),
       .box = H("#6e6248"), .boxTop = H("#877455"), .art = {H("#c9a95a"), H("#9fb08a")}},
      {.id = "warehouse", .icon = "\U0001F3ED", .floorA = H("#3d4145"), .floorB = H("#373b3f"), .wall = H("#565c63"),
       .box = H("#6a5c42"), .boxTop = H("#82704e"), .art = {H("#c98a3a"), H("#8a939c")}},
      {.id = "school",    .icon = "\U0001F393", .floorA = H("#4c3d29"), .floorB = H("#453724"), .wall = H("#3e5a48"),
       .box = H("#4a6455"), .boxTop = H("#5e7c68"), .art = {H("#57d3ac"), H("#d4c04a")}},
      {.id = "tech",      .icon = "\U0001F4BB", .floorA = H("#182334"), .floorB = H("#141e2d"), .wall = H("#2b4058"),
       .box = H("#243550"), .boxTop = H("#37536e"), .art = {H("#38bdf8"), H("#22c493")}},
      {.id = "fab",       .icon = "\U0001F52C", .floorA = H("#5c626b"), .floorB = H("#545a63"), .wall = H("#7e8792"),
       .box = H("#6e767f"), .boxTop = H("#939ca7"), .art = {H("#7dd3fc"), H("#e0e7ee")}},
      {.id = "summit",    .icon = "\U0001F3AF", .floorA = H("#49252e"), .floorB = H("#422029"), .wall = H("#663040"),
       .box = H("#6e3844"), .boxTop = H("#864452"), .art = {H("#e2685a"), H("#d4b04a")}},
      {.id = "lair",      .icon = "\U0001F576", .floorA = H("#251e33"), .floorB = H("#201a2c"), .wall = H("#3e3356"),
       .box = H("#493d62"), .boxTop = H("#5f4f7e"), .art = {H("#a855f7"), H("#e2685a")}},
  };
  // The table is static and constant, so spans, pointers and references into it stay valid while
  // the program runs.
  return THEMES;
}
// clang-format on

int HexDigit(char c) {
  // Gives 0 to 15 for a digit in either case, so 'b' and 'B' are both 11; the -1 for other
  // characters is what H tests for.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::span<const ThemeDef> All() { return Table(); }

const ThemeDef* Find(std::string_view id) {
  for (const ThemeDef& theme : Table()) {
    // The match is exact, including case.
    if (theme.id == id) return &theme;
  }
  return nullptr;
}

const ThemeDef& Get(std::string_view id) {
  const ThemeDef* theme = Find(id);
  // The returned reference is never to a temporary, so callers may hold on to it.
  return theme ? *theme : Table().front();
}

Runtime::Color H(std::string_view hex) {
  // The length is tested first, so an empty string is never indexed.
  if (hex.size() != 7 || hex[0] != '#') return {0, 0, 0, 0};
  float channels[3];
  for (std::size_t k = 0; k < 3; ++k) {
    // Channel k takes characters 1 + 2k and 2 + 2k. In "#6e4a52" the green channel, k = 1, reads
    // "4a", which is 4 × 16 + 10 = 74, or about 0.29.
    const int hi = HexDigit(hex[1 + 2 * k]);
    const int lo = HexDigit(hex[2 + 2 * k]);
    // One bad digit rejects the whole colour, not just its channel.
    if (hi < 0 || lo < 0) return {0, 0, 0, 0};
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Alpha 1 tells a real black, "#000000", from the failure value, whose alpha is 0.
  return {channels[0], channels[1], channels[2], 1};
}

}  // namespace Themes
}  // namespace Tessivar::Game
