/*
 * Maps beam letters, weapon ids and hex texts to colours. BeamColorOf joins the other lookups,
 * trying the beam's letter, the room's letter and the weapon table in turn.
 */
#include "game/main/palette.h"

#include <array>
#include <string_view>

#include "core/duel/duel_state.h"

namespace Tessivar::Game {

namespace {

struct WeaponBeam {
  std::string_view weapon;
  std::string_view hex;
};

constexpr std::array<WeaponBeam, 7> WBEAM = {{
    {.weapon = "artifact", .hex = "#ffd23d"},
    {.weapon = "pistol", .hex = "#ff6b3d"},
    {.weapon = "shotgun", .hex = "#ff8c42"},
    {.weapon = "freeze", .hex = "#7dd3fc"},
    {.weapon = "trap", .hex = "#ff5c5c"},
    {.weapon = "pierce", .hex = "#c084fc"},
    {.weapon = "blast", .hex = "#ff4d4d"},
}};

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Runtime::Color> BeamCol(Core::Color letter) {
  switch (letter) {
    case 'W':
      return Runtime::Color{1, 0.42f, 0.24f, 1};
    case 'R':
      return Runtime::Color{1, 0.3f, 0.3f, 1};
    case 'G':
      return Runtime::Color{0.24f, 0.86f, 0.52f, 1};
    case 'B':
      return Runtime::Color{0.3f, 0.61f, 1, 1};
    default:
      return std::nullopt;
  }
}

Runtime::Color Hex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return WHITE_COL;
  std::array<float, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Digit pairs start at 1, 3 and 5. In "#ff6b3d" the second pair is 6 * 16 + 11 = 107, which
    // gives a green of about 0.42.
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return WHITE_COL;
    rgb[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {rgb[0], rgb[1], rgb[2], 1};
}

// A letter BeamCol doesn't know counts as no colour and falls through to the next choice.
Runtime::Color BeamColorOf(const Core::DuelState& S, std::optional<Core::Color> engineColor) {
  if (engineColor && *engineColor != Core::WHITE) {
    if (auto c = BeamCol(*engineColor)) return *c;
  }
  if (S.beamColor != Core::WHITE) {
    if (auto c = BeamCol(S.beamColor)) return *c;
  }
  for (const WeaponBeam& w : WBEAM) {
    if (w.weapon == S.weapon) return Hex(w.hex);
  }
  // Reached when the weapon has no table entry; the dereference relies on BeamCol having a colour
  // for WHITE.
  return *BeamCol(Core::WHITE);
}

}  // namespace Tessivar::Game
