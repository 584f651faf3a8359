// Placing a tutorial piece as a player does, for the tutorial's tests and the board's pictures.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/tutorial/tutorial_state.h"

namespace Tessivar::Core::TutorialTest {

struct Piece {
  char glyph;
  Cell cell;
};

// The kind a player selects to place a glyph.
inline std::string_view KindOf(char glyph) {
  switch (glyph) {
    case 'S':
      return "splitter";
    case 'B':
      return "blocker";
    case 'r':
    case 'g':
    case 'b':
      return "filter";
    default:
      return "mirror";
  }
}

// Selects the piece's kind, then taps until the cell shows its glyph.
inline void Place(TutorialState& ts, Piece piece) {
  ts.selected = std::string(KindOf(piece.glyph));
  for (int taps = 0; taps < 4 && ts.pm.Get(piece.cell) != piece.glyph; ++taps) {
    ASSERT_TRUE(ts.Tap(piece.cell.c, piece.cell.r))
        << "tap refused at " << piece.cell.c << "," << piece.cell.r;
  }
  ASSERT_EQ(ts.pm.Get(piece.cell), piece.glyph);
}

}  // namespace Tessivar::Core::TutorialTest
