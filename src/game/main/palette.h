// The board views' shared colours: beam colours by the rules' colour letter, the thief's body colour,
// and the "#rrggbb" texts the effects and status lines are written in.
#pragma once

#include <optional>
#include <string_view>

#include "core/beam/types.h"
#include "runtime/math.h"

namespace Tessivar::Core {
class DuelState;
}

namespace Tessivar::Game {

inline constexpr Runtime::Color THIEF_COL{0.89f, 0.29f, 0.29f, 1};
inline constexpr Runtime::Color ASSASSIN_COL{0.55f, 0.18f, 0.31f, 1};
inline constexpr Runtime::Color WHITE_COL{1, 1, 1, 1};
// The stamp over the board for an arrest, in the duel and the tutorial alike.
inline constexpr Runtime::Color CAPTURE_STAMP_COL{0.18f, 0.9f, 0.65f, 1};

// The colour of beam letter 'W', 'R', 'G' or 'B'; none for any other letter.
std::optional<Runtime::Color> BeamCol(Core::Color letter);

// "#" and six hexadecimal digits; anything else is opaque white.
Runtime::Color Hex(std::string_view text);

// The colour a beam of `engineColor` is drawn in: its own when it is a colour, else the room's beam
// colour, else the weapon's colour for a white beam.
Runtime::Color BeamColorOf(const Core::DuelState& S, std::optional<Core::Color> engineColor);

inline Runtime::Color WithAlpha(Runtime::Color c, float a) { return {c.x, c.y, c.z, a}; }
// Red, green and blue times k, with the alpha a.
inline Runtime::Color Scaled(Runtime::Color c, float k, float a = 1) {
  return {c.x * k, c.y * k, c.z * k, a};
}

}  // namespace Tessivar::Game
