/*
 * Builds the fixed table of tutorial puzzles and converts an entry into the level that the beam
 * engine runs. Build fills the entries through small cell helpers and then numbers them; LEVELS
 * keeps the result in a static, so it is built once and shared by reference. The texts are not
 * stored in the table: they are looked up by idx at each call and so follow a language change.
 */
#include "core/tutorial/tutorial_data.h"

#include "core/text/loc.h"

namespace Tessivar::Core {

std::string TutorialLevel::name() const { return Loc::TN("tut.", idx, ".name"); }
std::string TutorialLevel::company() const { return Loc::TN("tut.", idx, ".company"); }
std::string TutorialLevel::stolen() const { return Loc::TN("tut.", idx, ".stolen"); }
std::string TutorialLevel::part() const { return Loc::TN("tut.", idx, ".part"); }
std::string TutorialLevel::story() const { return Loc::TN("tut.", idx, ".story"); }
std::string TutorialLevel::tip() const { return Loc::TN("tut.", idx, ".tip"); }

// The piece counts are not passed on; TutorialState enforces them when a piece is placed.
Level TutorialLevel::ToLevel() const {
  Level level;
  level.n = n;
  level.emitters = emitters;
  level.robbers = robbers;
  level.walls = walls;
  level.hostages = hostages;
  level.fixedMirrors = fixedStones;
  level.teleports = teleports;
  return level;
}

namespace TutorialData {
namespace {

// (dc, dr) is the step from cell to cell: E(0, 1, 1, 0) starts at column 0 of row 1 and points
// towards higher columns.
Emitter E(int c, int r, int dc, int dr) { return {.c = c, .r = r, .dir = {dc, dr}}; }
RobberDef R(int c, int r, Side shield, Color color = WHITE, std::vector<Cell> path = {}) {
  return {.c = c, .r = r, .shield = shield, .color = color, .path = std::move(path)};
}
Cell C(int c, int r) { return {c, r}; }
FixedMirror F(int c, int r, char t) { return {.c = c, .r = r, .type = t}; }
Teleport T(int c, int r, const char* id) { return {.id = id, .c = c, .r = r}; }

// Level 10: every cell of rows 2 to 4 but column 3.
std::vector<Cell> Corridor() {
  std::vector<Cell> walls;
  for (int r = 2; r <= 4; ++r) {
    // Columns 0 to 6 span a board of n = 7, so these 18 walls leave just (3, 2), (3, 3) and (3, 4)
    // open between row 1 and row 5.
    for (int c : {0, 1, 2, 4, 5, 6}) walls.push_back(C(c, r));
  }
  return walls;
}

// An entry's position is its idx, which forms the text keys and is the number kept as progress, so
// inserting or moving a level changes what both refer to. A count left out stays 0, and the player
// is then not offered that piece.
std::array<TutorialLevel, COUNT> Build() {
  using enum Side;
  std::array<TutorialLevel, COUNT> levels;
  // clang-format off
  levels[0] = {.n = 6, .invMirror = 3,
               .emitters = {E(0, 1, 1, 0)}, .robbers = {R(3, 3, Top)}};
  // The hostage stands on the straight line along row 2. Three turns, for instance at (1, 2), (1,
  // 1) and (5, 1), lead round it and reach the robber from above.
  levels[1] = {.n = 7, .invMirror = 3,
               .emitters = {E(0, 2, 1, 0)}, .robbers = {R(5, 2, Left)}, .hostages = {C(3, 2)}};
  // The walls cut the straight way down column 3. Turns at (3, 1), (1, 1) and (1, 5) lead to the
  // robber from the side along row 5.
  levels[2] = {.n = 7, .invMirror = 4,
               .emitters = {E(3, 0, 0, 1)}, .robbers = {R(3, 5, Top)}, .walls = {C(3, 2), C(3, 3)}};
  levels[3] = {.n = 7, .invMirror = 3,
               .emitters = {E(0, 3, 1, 0)}, .robbers = {R(6, 1, Left), R(5, 6, Top)},
               .fixedStones = {F(3, 3, 'S')}};
  levels[4] = {.n = 7, .invMirror = 4,
               .emitters = {E(0, 1, 1, 0), E(6, 5, -1, 0)}, .robbers = {R(3, 3, Top), R(3, 5, Bottom)},
               .hostages = {C(3, 4)}};
  levels[5] = {.n = 7, .invMirror = 2, .invSplitter = 1,
               .emitters = {E(0, 3, 1, 0)}, .robbers = {R(6, 1, Right), R(6, 5, Right)}};
  // Column 3 is walled except for (3, 3), which holds a teleport with the same id as the one at
  // (5, 1).
  levels[6] = {.n = 7, .invMirror = 3,
               .emitters = {E(0, 3, 1, 0)}, .robbers = {R(4, 5, Top)},
               .walls = {C(3, 0), C(3, 1), C(3, 2), C(3, 4), C(3, 5), C(3, 6)},
               .teleports = {T(3, 3, "1"), T(5, 1, "1")}};
  levels[7] = {.n = 7, .invMirror = 2, .invBlocker = 1,
               .emitters = {E(0, 1, 1, 0)}, .robbers = {R(3, 3, Bottom)},
               .walls = {C(2, 3), C(4, 3)}, .hostages = {C(3, 5), C(1, 4), C(5, 4)}};
  levels[8] = {.n = 7, .invMirror = 2, .invFilter = 1,
               .emitters = {E(0, 1, 1, 0)}, .robbers = {R(5, 3, Top, 'R')}};
  levels[9] = {.n = 7, .invMirror = 3,
               .emitters = {E(0, 3, 1, 0)}, .robbers = {R(6, 2, Top)},
               .walls = {C(1, 2), C(2, 2), C(1, 4), C(2, 4)}, .fixedStones = {F(3, 3, 'O')}};
  // The path lists the way out to column 4 and back to column 2, so going from its last cell to
  // its first is again a step of one column.
  levels[10] = {.n = 7, .invMirror = 2,
                .emitters = {E(0, 1, 1, 0)},
                .robbers = {R(1, 5, Bottom, WHITE, {C(1, 5), C(2, 5), C(3, 5), C(4, 5), C(3, 5), C(2, 5)})},
                .walls = Corridor()};
  levels[11] = {.n = 8, .invMirror = 5,
                .emitters = {E(0, 3, 1, 0)}, .robbers = {R(6, 1, Bottom), R(6, 6, Top)},
                .walls = {C(2, 3)}, .hostages = {C(4, 3)}, .fixedStones = {F(3, 3, 'S')}};
  levels[12] = {.n = 8, .invMirror = 4, .invSplitter = 1,
                .emitters = {E(0, 2, 1, 0), E(7, 5, -1, 0)}, .robbers = {R(5, 2, Top), R(2, 5, Bottom)},
                .walls = {C(4, 2), C(3, 5)}, .hostages = {C(4, 4)}, .teleports = {T(6, 6, "1"), T(1, 1, "1")}};
  // clang-format on
  for (int i = 0; i < COUNT; ++i) levels[i].idx = i;
  levels[COUNT - 1].final = true;
  return levels;
}

}  // namespace

const std::array<TutorialLevel, COUNT>& LEVELS() {
  static const std::array<TutorialLevel, COUNT> levels = Build();
  return levels;
}

}  // namespace TutorialData
}  // namespace Tessivar::Core
