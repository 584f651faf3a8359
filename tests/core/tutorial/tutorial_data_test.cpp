// The thirteen puzzles as the player meets them, written out by hand: a moved robber, a lost wall or
// one mirror more in the stock changes the lesson, and fails here.
#include <gtest/gtest.h>

#include "core/tutorial/tutorial_data.h"

namespace Tessivar::Core {
namespace {

// An emitter by the first board cell its beam enters and its direction.
struct Entry {
  // Cells are {column, row} counted from 0, with row 0 at the top. On an 8-wide board {7, 5} with
  // LEFT is a beam entering row 5 from the right edge.
  Cell cell;
  Dir dir;
};

// A puzzle in Expected() names only what it has. The fields it leaves out stay 0 or empty and are
// still compared, so a blocker or a wall that turns up in a level without one fails too.
struct Puzzle {
  int n = 0;
  int mirrors = 0, splitters = 0, blockers = 0, filters = 0;
  std::vector<Entry> emitters;
  std::vector<RobberDef> robbers;
  std::vector<Cell> hostages;
  std::vector<Cell> walls;
  std::vector<FixedMirror> fixed;
  std::vector<Cell> pads;  // both pads share one id
};

// Builds a robber with its `mirror` left at the default, which the test checks apart from the
// rest. Without a path argument the robber stands still and its path is empty.
RobberDef Robber(int c, int r, Side shield, Color color = WHITE, std::vector<Cell> path = {}) {
  return {.c = c, .r = r, .shield = shield, .color = color, .path = std::move(path)};
}

// The walls of the patrol puzzle: rows 2 to 4 in every column of the 7-wide board but column 3, so
// 3 × 6 = 18 cells. They leave a passage one cell wide down column 3. The cells come row by row
// from the left, and that order counts, because the test compares whole vectors.
std::vector<Cell> CorridorWalls() {
  std::vector<Cell> walls;
  for (int r = 2; r <= 4; ++r) {
    for (int c : {0, 1, 2, 4, 5, 6}) walls.push_back({c, r});
  }
  return walls;
}

// The puzzles in playing order: a puzzle's position in this list is the index of the level it is
// held against, so a new one must go in at its level's place.
std::vector<Puzzle> Expected() {
  using enum Side;
  return {
      {.n = 6, .mirrors = 3, .emitters = {{{0, 1}, RIGHT}}, .robbers = {Robber(3, 3, Top)}},
      {.n = 7,
       .mirrors = 3,
       .emitters = {{{0, 2}, RIGHT}},
       .robbers = {Robber(5, 2, Left)},
       .hostages = {{3, 2}}},
      {.n = 7,
       .mirrors = 4,
       .emitters = {{{3, 0}, DOWN}},
       .robbers = {Robber(3, 5, Top)},
       .walls = {{3, 2}, {3, 3}}},
      {.n = 7,
       .mirrors = 3,
       .emitters = {{{0, 3}, RIGHT}},
       .robbers = {Robber(6, 1, Left), Robber(5, 6, Top)},
       .fixed = {{.c = 3, .r = 3, .type = 'S'}}},
      {.n = 7,
       .mirrors = 4,
       .emitters = {{{0, 1}, RIGHT}, {{6, 5}, LEFT}},
       .robbers = {Robber(3, 3, Top), Robber(3, 5, Bottom)},
       .hostages = {{3, 4}}},
      {.n = 7,
       .mirrors = 2,
       .splitters = 1,
       .emitters = {{{0, 3}, RIGHT}},
       .robbers = {Robber(6, 1, Right), Robber(6, 5, Right)}},
      {.n = 7,
       .mirrors = 3,
       .emitters = {{{0, 3}, RIGHT}},
       .robbers = {Robber(4, 5, Top)},
       .walls = {{3, 0}, {3, 1}, {3, 2}, {3, 4}, {3, 5}, {3, 6}},
       .pads = {{3, 3}, {5, 1}}},
      {.n = 7,
       .mirrors = 2,
       .blockers = 1,
       .emitters = {{{0, 1}, RIGHT}},
       .robbers = {Robber(3, 3, Bottom)},
       .hostages = {{3, 5}, {1, 4}, {5, 4}},
       .walls = {{2, 3}, {4, 3}}},
      {.n = 7,
       .mirrors = 2,
       .filters = 1,
       .emitters = {{{0, 1}, RIGHT}},
       .robbers = {Robber(5, 3, Top, 'R')}},
      {.n = 7,
       .mirrors = 3,
       .emitters = {{{0, 3}, RIGHT}},
       .robbers = {Robber(6, 2, Top)},
       .walls = {{1, 2}, {2, 2}, {1, 4}, {2, 4}},
       .fixed = {{.c = 3, .r = 3, .type = 'O'}}},
      {.n = 7,
       .mirrors = 2,
       .emitters = {{{0, 1}, RIGHT}},
       .robbers = {Robber(1, 5, Bottom, WHITE, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {3, 5}, {2, 5}})},
       .walls = CorridorWalls()},
      {.n = 8,
       .mirrors = 5,
       .emitters = {{{0, 3}, RIGHT}},
       .robbers = {Robber(6, 1, Bottom), Robber(6, 6, Top)},
       .hostages = {{4, 3}},
       .walls = {{2, 3}},
       .fixed = {{.c = 3, .r = 3, .type = 'S'}}},
      {.n = 8,
       .mirrors = 4,
       .splitters = 1,
       .emitters = {{{0, 2}, RIGHT}, {{7, 5}, LEFT}},
       .robbers = {Robber(5, 2, Top), Robber(2, 5, Bottom)},
       .hostages = {{4, 4}},
       .walls = {{4, 2}, {3, 5}},
       .pads = {{6, 6}, {1, 1}}},
  };
}

TEST(TutorialTables, EveryPuzzleAsItIsTaught) {
  const std::vector<Puzzle> expected = Expected();
  const auto& levels = TutorialData::LEVELS();
  // This must stop the test, not just report: the loop below indexes `levels` by the length of
  // `expected` and would read past the end of a shorter table.
  ASSERT_EQ(levels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TutorialLevel& got = levels[i];
    const Puzzle& want = expected[i];
    // Names the level in each failure below, counted from 0, so "level 10" is the eleventh puzzle.
    SCOPED_TRACE("level " + std::to_string(i));
    EXPECT_EQ(got.idx, static_cast<int>(i));
    EXPECT_EQ(got.final, i == 12);
    EXPECT_EQ(got.n, want.n);
    EXPECT_EQ(got.invMirror, want.mirrors);
    EXPECT_EQ(got.invSplitter, want.splitters);
    EXPECT_EQ(got.invBlocker, want.blockers);
    EXPECT_EQ(got.invFilter, want.filters);

    // Each count is asserted before its elements are read by index. A wrong count ends the whole
    // test, so the levels after it are not compared in that run.
    ASSERT_EQ(got.emitters.size(), want.emitters.size());
    for (std::size_t k = 0; k < want.emitters.size(); ++k) {
      const Emitter& e = got.emitters[k];
      EXPECT_EQ(e.dir, want.emitters[k].dir) << "emitter " << k;
      // The parentheses around the braced cell keep its comma from splitting the macro's
      // arguments.
      EXPECT_EQ((Cell{e.c, e.r}), want.emitters[k].cell) << "emitter " << k;
      // Entry carries no colour: every emitter of the tutorial must be white.
      EXPECT_EQ(e.color, WHITE);
    }
    ASSERT_EQ(got.robbers.size(), want.robbers.size());
    for (std::size_t k = 0; k < want.robbers.size(); ++k) {
      const RobberDef& r = got.robbers[k];
      const RobberDef& w = want.robbers[k];
      EXPECT_EQ((Cell{r.c, r.r}), (Cell{w.c, w.r})) << "robber " << k;
      EXPECT_EQ(r.shield, w.shield) << "robber " << k;
      EXPECT_EQ(r.color, w.color) << "robber " << k;
      EXPECT_EQ(r.mirror, Side::None) << "robber " << k;
      EXPECT_EQ(r.path, w.path) << "robber " << k;
    }
    // Vectors compare element by element, so the same cells listed in another order fail here.
    EXPECT_EQ(got.hostages, want.hostages);
    EXPECT_EQ(got.walls, want.walls);
    ASSERT_EQ(got.fixedStones.size(), want.fixed.size());
    for (std::size_t k = 0; k < want.fixed.size(); ++k) {
      EXPECT_EQ((Cell{got.fixedStones[k].c, got.fixedStones[k].r}), (Cell{want.fixed[k].c, want.fixed[k].r}));
      EXPECT_EQ(got.fixedStones[k].type, want.fixed[k].type);
    }
    ASSERT_EQ(got.teleports.size(), want.pads.size());
    for (std::size_t k = 0; k < want.pads.size(); ++k) {
      EXPECT_EQ((Cell{got.teleports[k].c, got.teleports[k].r}), want.pads[k]) << "pad " << k;
      // The id is text, and both pads of a puzzle must carry the same one.
      EXPECT_EQ(got.teleports[k].id, "1");
    }
  }
}

}  // namespace
}  // namespace Tessivar::Core
