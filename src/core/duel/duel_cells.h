// Cell arithmetic on the 8 × 8 duel board that the rules' source files share.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "core/beam/types.h"
#include "core/duel/duel_data.h"

namespace Tessivar::Core::DuelCells {

constexpr bool OnBoard(Cell c) { return c.c >= 0 && c.c < DuelData::N && c.r >= 0 && c.r < DuelData::N; }
inline int Manhattan(Cell a, Cell b) { return std::abs(a.c - b.c) + std::abs(a.r - b.r); }
// A cell's place in a set of the board's 64 cells.
constexpr std::size_t Index(Cell c) { return static_cast<std::size_t>(c.r * DuelData::N + c.c); }

// The board cells that some beam of the trace passes.
inline std::bitset<64> PathCells(const std::vector<Beam>& beams) {
  std::bitset<64> cells;
  for (const Beam& b : beams) {
    for (Cell p : b.path) {
      if (OnBoard(p)) cells[Index(p)] = true;
    }
  }
  return cells;
}

}  // namespace Tessivar::Core::DuelCells
