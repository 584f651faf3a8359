#include "core/beam/engine.h"

#include <gtest/gtest.h>

namespace Tessivar::Core {
namespace {

using Path = std::vector<Cell>;

Level Board(int n, std::vector<Emitter> emitters, std::vector<RobberDef> robbers = {}) {
  Level level;
  level.n = n;
  level.emitters = std::move(emitters);
  level.robbers = std::move(robbers);
  return level;
}

RobberDef At(int c, int r) { return {.c = c, .r = r}; }

TEST(Engine, KeyAndRobberPos) {
  EXPECT_EQ(Engine::Key(3, 5), "3,5");
  EXPECT_EQ(Engine::Key(-1, 12), "-1,12");
  RobberDef patrol{.c = 9, .r = 9, .path = {{0, 0}, {1, 0}, {2, 0}}};
  EXPECT_EQ(Engine::RobberPos(patrol, 4), Cell(1, 0));
  EXPECT_EQ(Engine::RobberPos(patrol, -1), Cell(2, 0));
  EXPECT_EQ(Engine::RobberPos(patrol, -7), Cell(2, 0));
  EXPECT_EQ(Engine::RobberPos(At(4, 2), 3), Cell(4, 2));
}

TEST(Engine, PeriodFoldsPatrolLengths) {
  Level level = Board(8, {});
  EXPECT_EQ(Engine::Period(level), 1);
  level.robbers = {At(0, 0),
                   {.path = {{0, 0}, {1, 0}}},
                   {.path = {{0, 0}, {1, 0}, {2, 0}}},
                   At(1, 1),
                   {.path = {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}};
  EXPECT_EQ(Engine::Period(level), 12);
}

TEST(Engine, NoEmittersSolvedOnlyWithoutRobbers) {
  const SimResult empty = Engine::Simulate(Board(8, {}), 0);
  EXPECT_TRUE(empty.beams.empty());
  EXPECT_TRUE(empty.solved);
  const SimResult one = Engine::Simulate(Board(8, {}, {At(2, 2)}), 0);
  EXPECT_FALSE(one.solved);
  EXPECT_EQ(one.total, 1);
  EXPECT_EQ(one.killedCount, 0);
}

TEST(Engine, StraightBeamPassesThroughRobbersAndLeavesTheBoard) {
  // Two robbers in line, the same robber cell twice: the later one replaces the earlier.
  const Level level = Board(4, {{.c = 0, .r = 1, .dir = RIGHT}}, {At(1, 1), At(3, 1), At(3, 1)});
  const SimResult res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), 1u);
  EXPECT_EQ(res.beams[0].path, (Path{{-1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  EXPECT_EQ(res.beams[0].color, 'W');
  EXPECT_EQ(res.killedCount, 2);
  EXPECT_TRUE(res.Killed(0));
  EXPECT_FALSE(res.Killed(1));
  EXPECT_TRUE(res.Killed(2));
  EXPECT_FALSE(res.solved);
}

TEST(Engine, ShieldsAndColours) {
  struct Case {
    const char* name;
    RobberDef robber;
    Color beam;
    bool hit;
  };
  // The beam travels right, so it arrives at the robber's left side.
  const Case cases[] = {
      {"shield on the arrival side", {.c = 2, .r = 0, .shield = Side::Left}, 'W', false},
      {"shield elsewhere", {.c = 2, .r = 0, .shield = Side::Right}, 'W', true},
      {"red robber, white beam", {.c = 2, .r = 0, .color = 'R'}, 'W', false},
      {"red robber, red beam", {.c = 2, .r = 0, .color = 'R'}, 'R', true},
      {"white robber, blue beam", {.c = 2, .r = 0}, 'B', true},
  };
  for (const Case& c : cases) {
    const SimResult res =
        Engine::Simulate(Board(4, {{.c = 0, .r = 0, .dir = RIGHT, .color = c.beam}}, {c.robber}), 0);
    EXPECT_EQ(res.killedCount == 1, c.hit) << c.name;
    ASSERT_EQ(res.beams.size(), 1u);
    EXPECT_EQ(res.beams[0].path.back(), Cell(4, 0)) << c.name << ": a robber never stops a beam";
  }
}

TEST(Engine, ArrivalSidesOfEachDirection) {
  // A shield on the named side stops the hit from exactly one direction.
  struct Case {
    Emitter emitter;
    Side side;
  };
  const Case cases[] = {{{.c = 0, .r = 2, .dir = RIGHT}, Side::Left},
                        {{.c = 4, .r = 2, .dir = LEFT}, Side::Right},
                        {{.c = 2, .r = 0, .dir = DOWN}, Side::Top},
                        {{.c = 2, .r = 4, .dir = UP}, Side::Bottom}};
  for (const Case& c : cases) {
    for (Side shield : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
      const SimResult res = Engine::Simulate(Board(5, {c.emitter}, {{.c = 2, .r = 2, .shield = shield}}), 0);
      EXPECT_EQ(res.killedCount == 0, shield == c.side) << SideName(shield);
    }
  }
}

TEST(Engine, RobberMirrorTurnsClockwiseAndSkipsTheCellsPieces) {
  // Arriving at the left side moving right, the beam turns down; the '/' on the cell is ignored.
  Level level = Board(4, {{.c = 0, .r = 1, .dir = RIGHT}}, {{.c = 2, .r = 1, .mirror = Side::Left}});
  level.fixedMirrors = {{.c = 2, .r = 1, .type = '/'}};
  const SimResult res = Engine::Simulate(level, 0);
  EXPECT_EQ(res.killedCount, 0);
  ASSERT_EQ(res.beams.size(), 1u);
  EXPECT_EQ(res.beams[0].path, (Path{{-1, 1}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}));
}

TEST(Engine, MirrorsAndPlacedPiecesOverFixedOnes) {
  struct Case {
    char glyph;
    Cell exit;
  };
  // A beam moving right meets the glyph at (2,2) of a 5 x 5 board.
  const Case cases[] = {{'/', {2, -1}}, {'\\', {2, 5}}, {'O', {2, 5}}, {'?', {5, 2}}};
  for (const Case& c : cases) {
    Level level = Board(5, {{.c = 0, .r = 2, .dir = RIGHT}});
    level.fixedMirrors = {{.c = 2, .r = 2, .type = '\\'}};
    PieceMap pm;
    pm.Set({2, 2}, c.glyph);
    const SimResult res = Engine::Simulate(level, pm, 0);
    ASSERT_EQ(res.beams.size(), 1u);
    EXPECT_EQ(res.beams[0].path.back(), c.exit) << c.glyph;
  }
}

TEST(Engine, WallsHostagesAndPierce) {
  Level level = Board(5, {{.c = 0, .r = 0, .dir = RIGHT}});
  level.walls = {{2, 0}};
  level.hostages = {{2, 0}, {4, 0}};
  SimResult res = Engine::Simulate(level, 0);
  EXPECT_FALSE(res.hitHost) << "the wall stops the beam before the hostage on its cell";
  EXPECT_EQ(res.beams[0].path.back(), Cell(2, 0));
  level.pierce = true;
  res = Engine::Simulate(level, 0);
  EXPECT_TRUE(res.hitHost);
  EXPECT_EQ(res.beams[0].path.back(), Cell(2, 0));
  EXPECT_FALSE(res.solved) << "a touched hostage fails even a shot with no robbers";
}

TEST(Engine, TeleportPairsOnly) {
  Level level = Board(6, {{.c = 0, .r = 0, .dir = RIGHT}});
  level.teleports = {{.id = "1", .c = 2, .r = 0}, {.id = "1", .c = 3, .r = 4}};
  SimResult res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), 2u);
  EXPECT_EQ(res.beams[0].path, (Path{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(res.beams[1].path, (Path{{3, 4}, {4, 4}, {5, 4}, {6, 4}}));
  // A third pad with the same id, or a lone pad, does nothing.
  level.teleports.push_back({.id = "1", .c = 5, .r = 5});
  level.teleports.push_back({.id = "2", .c = 4, .r = 0});
  res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), 1u);
  EXPECT_EQ(res.beams[0].path.back(), Cell(6, 0));
  // Two pairs sharing the cell (2, 0): the pairs link in the order their ids first appear, so the
  // later pair "b" holds the cell although pad a's mate comes last in the list.
  level.teleports = {{.id = "a", .c = 4, .r = 3},
                     {.id = "b", .c = 2, .r = 0},
                     {.id = "a", .c = 2, .r = 0},
                     {.id = "b", .c = 1, .r = 5}};
  res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), 2u);
  EXPECT_EQ(res.beams[1].path.front(), Cell(1, 5));
}

TEST(Engine, PrismSplitsIntoThreeColoursAndSplittersBranch) {
  Level level = Board(5, {{.c = 0, .r = 0, .dir = RIGHT}}, {{.c = 2, .r = 1, .color = 'G'}});
  level.prisms = {{2, 0}};
  level.redirects = {{.c = 2, .r = 0, .dir = UP}};  // no effect on a prism cell
  const SimResult res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), 4u);
  EXPECT_EQ(res.beams[1].color, 'R');
  EXPECT_EQ(res.beams[1].path, (Path{{2, 0}, {3, 0}, {4, 0}, {5, 0}}));
  EXPECT_EQ(res.beams[2].color, 'G');
  EXPECT_EQ(res.beams[2].path.front(), Cell(2, 0));
  EXPECT_EQ(res.beams[2].path[1], Cell(2, 1));
  // The blue branch starts off the board: two points, origin and the off-board cell.
  EXPECT_EQ(res.beams[3].color, 'B');
  EXPECT_EQ(res.beams[3].path, (Path{{2, 0}, {2, -1}}));
  EXPECT_TRUE(res.solved);

  Level split = Board(5, {{.c = 0, .r = 0, .dir = RIGHT}});
  split.fixedMirrors = {{.c = 2, .r = 0, .type = 'S'}};
  const SimResult branched = Engine::Simulate(split, 0);
  ASSERT_EQ(branched.beams.size(), 2u);
  EXPECT_EQ(branched.beams[0].path.back(), Cell(5, 0));
  EXPECT_EQ(branched.beams[1].path, (Path{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
}

TEST(Engine, FilterRecolours) {
  // The segment ending on the filter already carries the filter's colour; hits before it used the old one.
  Level level = Board(5, {{.c = 0, .r = 0, .dir = RIGHT}}, {{.c = 3, .r = 0, .color = 'G'}});
  level.fixedMirrors = {{.c = 1, .r = 0, .type = 'g'}};
  const SimResult res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), 2u);
  EXPECT_EQ(res.beams[0].color, 'G');
  EXPECT_EQ(res.beams[0].path, (Path{{-1, 0}, {0, 0}, {1, 0}}));
  EXPECT_EQ(res.beams[1].path, (Path{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
  EXPECT_TRUE(res.solved);
}

TEST(Engine, RedirectReplacesAPiecesTurn) {
  Level level = Board(5, {{.c = 0, .r = 2, .dir = RIGHT}});
  level.fixedMirrors = {{.c = 2, .r = 2, .type = '/'}};
  level.redirects = {{.c = 2, .r = 2, .dir = DOWN}};
  const SimResult res = Engine::Simulate(level, 0);
  EXPECT_EQ(res.beams[0].path.back(), Cell(2, 5));
}

TEST(Engine, ClosedLoopEndsWhereItRejoins) {
  // A splitter sends a branch round a square of mirrors and back through itself.
  Level level = Board(5, {{.c = 2, .r = 0, .dir = DOWN}});
  level.fixedMirrors = {{.c = 2, .r = 1, .type = 'S'},
                        {.c = 1, .r = 1, .type = '/'},
                        {.c = 1, .r = 3, .type = '\\'},
                        {.c = 3, .r = 3, .type = '/'},
                        {.c = 3, .r = 1, .type = '\\'}};
  const SimResult res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), 3u);
  EXPECT_EQ(res.beams[0].path, (Path{{2, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
  EXPECT_EQ(res.beams[1].path,
            (Path{{2, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}}));
  EXPECT_EQ(res.beams[2].path, (Path{{2, 1}, {2, 0}, {2, -1}}));
}

TEST(Engine, SegmentCapBoundsTheWork) {
  // One emitter into a large board of splitters with a prism: every (cell, direction, colour) state
  // queues a branch, and the visited set alone would let this shot trace 18,321 segments.
  constexpr int N = 40;
  Level level = Board(N, {{.c = 0, .r = 0, .dir = RIGHT}});
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) level.fixedMirrors.push_back({.c = c, .r = r, .type = 'S'});
  }
  level.prisms = {{N / 2, 0}};
  const SimResult res = Engine::Simulate(level, 0);
  EXPECT_EQ(res.beams.size(), static_cast<std::size_t>(Engine::MAX_SEGMENTS));
}

TEST(Engine, BeamsPastTheCapAreDroppedUntraced) {
  // Each emitter's first cell lies off the board, so every queued beam is one segment; the last emitter
  // would hit the robber but is never traced.
  Level level = Board(4, {}, {At(0, 0)});
  for (int i = 0; i < Engine::MAX_SEGMENTS; ++i) level.emitters.push_back({.c = -1, .r = 0, .dir = LEFT});
  level.emitters.push_back({.c = 0, .r = 0, .dir = RIGHT});
  const SimResult res = Engine::Simulate(level, 0);
  ASSERT_EQ(res.beams.size(), static_cast<std::size_t>(Engine::MAX_SEGMENTS));
  EXPECT_EQ(res.beams.back().path, (Path{{0, 0}, {-1, 0}}));
  EXPECT_EQ(res.killedCount, 0);
  EXPECT_FALSE(res.solved);
}

TEST(Engine, LargeBoardsWork) {
  const Level level = Board(40, {{.c = 0, .r = 39, .dir = RIGHT}}, {At(39, 39)});
  const SimResult res = Engine::Simulate(level, 0);
  EXPECT_TRUE(res.solved);
  EXPECT_EQ(res.beams[0].path.size(), 42u);
}

}  // namespace
}  // namespace Tessivar::Core
