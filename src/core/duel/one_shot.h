// Whether a thief standing in a fresh layout could be hit at once: one shot from the first emitter,
// with at most two player mirrors and the basket turned any of its four ways. Room generation rejects
// such layouts.
#pragma once

#include <vector>

#include "core/beam/types.h"

namespace Tessivar::Core::OneShot {

struct Layout {
  std::vector<Cell> walls;
  Cell start;
  Cell emit;
  Dir emitDir;
  Cell basket;
  std::vector<Cell> doors;
};

// Tries every placement of up to two mirrors on the free cells with the beam engine, cheapest first.
// Kept as the reference for the fast search.
bool Exhaustive(const Layout& layout);

// The same answer from a far smaller search: a mirror can change a shot only where the beam already
// passes, so the first mirror is tried on the cells of the bare shot and the second on the cells of
// the shot the first one made.
bool Fast(const Layout& layout);

}  // namespace Tessivar::Core::OneShot
