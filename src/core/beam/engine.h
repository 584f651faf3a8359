// The beam engine: traces every beam of one shot across a board and reports hits and paths.
#pragma once

#include <string>
#include <string_view>

#include "core/beam/types.h"

namespace Tessivar::Core::Engine {

// At most this many beam segments are traced in one shot; later ones are dropped.
constexpr int MAX_SEGMENTS = 8000;

// The cell key: decimal column, ",", decimal row ("3,5").
std::string Key(int c, int r);

// The colour a filter glyph gives a beam ('r' -> 'R', 'g' -> 'G', 'b' -> 'B'), or 0 for any other glyph.
Color Filter(char glyph);

// Where a robber stands at a fire tick: path[((tick mod L) + L) mod L], or its own cell without a path.
Cell RobberPos(const RobberDef& robber, int fireTick);

// Traces one shot of `level` with the player's pieces `pm` laid over the fixed ones.
SimResult Simulate(const Level& level, const PieceMap& pm, int fireTick);
SimResult Simulate(const Level& level, int fireTick);

// 1 without patrols, else the least common multiple of the patrol lengths in robber order.
int Period(const Level& level);

}  // namespace Tessivar::Core::Engine
