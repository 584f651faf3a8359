/*
 * Drives TutorialState as a player would, with taps, tick steps and shots, and checks the board,
 * the stock and the stored progress after them. Progress lives under "duel_tutorial" in a
 * MemoryStore that each test makes for itself, so no test depends on another. To move an existing
 * state to another level, a test writes the store and then calls ResetLevel, which clears the
 * pieces left on the board. The last two tests read the level table directly, without a state.
 */
#include "core/tutorial/tutorial_state.h"

#include <gtest/gtest.h>

#include <array>

#include "tutorial_place.h"

namespace Tessivar::Core {
namespace {

using TutorialTest::Piece;
using TutorialTest::Place;

// One way to solve a level: step to `tick`, place the pieces in this order, fire. It need not use
// the whole stock; level 12 is solved with two of its four mirrors and no splitter.
struct Solution {
  int level;
  int tick;
  std::vector<Piece> pieces;
};

// A '\\' mirror turns a beam going right downwards and one going down to the right. In level 0 the
// beam enters row 1, turns down at (1, 1), turns right at (1, 3) and meets the robber at (3, 3)
// from the left, clear of its top shield. Level 10 needs tick 2, when the patrol stands at (3, 5),
// under the gap in the walls.
const Solution SOLUTIONS[] = {
    {0, 0, {{'\\', {1, 1}}, {'\\', {1, 3}}}},
    {1, 0, {{'/', {1, 0}}, {'\\', {5, 0}}, {'/', {1, 2}}}},
    {2, 0, {{'/', {0, 1}}, {'/', {3, 1}}, {'\\', {0, 5}}}},
    {3, 0, {{'/', {6, 3}}, {'\\', {3, 6}}}},
    {4, 0, {{'\\', {1, 1}}, {'\\', {1, 3}}}},
    {5, 0, {{'/', {1, 0}}, {'S', {6, 0}}, {'/', {1, 3}}}},
    {6, 0, {{'\\', {6, 1}}, {'/', {6, 5}}}},
    {7, 0, {{'\\', {3, 1}}, {'B', {3, 4}}}},
    {8, 0, {{'\\', {1, 1}}, {'r', {1, 2}}, {'\\', {1, 3}}}},
    {9, 0, {{'\\', {3, 4}}, {'/', {6, 4}}}},
    {10, 2, {{'\\', {3, 1}}}},
    {11, 0, {{'/', {1, 3}}, {'/', {1, 1}}, {'/', {7, 6}}, {'\\', {7, 1}}}},
    {12, 0, {{'\\', {2, 2}}, {'\\', {5, 5}}}},
};

// One state plays all the levels in a row, so each pass also shows that Advance left the next
// level with an empty board and at tick 0.
TEST(Tutorial, EveryPuzzleIsSolvedByTapsAndNotWithoutPieces) {
  MemoryStore store;
  TutorialState ts(store);
  for (const Solution& s : SOLUTIONS) {
    SCOPED_TRACE("level " + std::to_string(s.level));
    ASSERT_EQ(ts.LevelIdx(), s.level);
    // Fires the empty board at every tick of the patrol. After a full period the tick has come
    // round to 0 again, which the solution's own tick steps rely on.
    for (int t = 0; t < ts.Period(); ++t) {
      ASSERT_FALSE(ts.Fire()->solved) << "solved with no pieces at tick " << t;
      ts.TickFwd();
    }
    ASSERT_EQ(ts.fireTick, 0);
    for (int t = 0; t < s.tick; ++t) ts.TickFwd();
    for (const Piece& p : s.pieces) Place(ts, p);
    const auto& shot = ts.Fire();
    ASSERT_TRUE(shot && shot->solved);
    EXPECT_TRUE(ts.solved);
    // Advance returns true while a level follows and false from level 12, the last.
    EXPECT_EQ(ts.Advance(), s.level < 12);
  }
  // The stored number goes one past the last index once everything is cleared, while LevelIdx
  // stays at 12.
  EXPECT_EQ(store.Get("duel_tutorial"), "13");
  EXPECT_TRUE(ts.AllCleared());
  EXPECT_EQ(ts.LevelIdx(), 12);
  EXPECT_TRUE(ts.solved) << "advancing past the last level keeps its board";
}

// A stored value that is missing, unreadable or negative starts at level 0. One past the end, 13
// or 40, shows level 12 and counts as all cleared, while 12 itself does not.
TEST(Tutorial, StoredLevel) {
  struct Case {
    std::optional<std::string> stored;
    int level;
    bool cleared;
  };
  const Case cases[] = {
      {std::nullopt, 0, false}, {"5", 5, false},           {"12", 12, false},
      {"13", 12, true},         {"40", 12, true},          {"x", 0, false},
      {"-3", 0, false},         {"-2147483648", 0, false}, {" 7 ", 7, false},
  };
  for (const Case& c : cases) {
    MemoryStore store;
    if (c.stored) store.Set("duel_tutorial", *c.stored);
    TutorialState ts(store);
    EXPECT_EQ(ts.LevelIdx(), c.level) << c.stored.value_or("(none)");
    EXPECT_EQ(ts.AllCleared(), c.cleared) << c.stored.value_or("(none)");
    // Compares addresses: Cur must hand out the table's own entry, not a copy.
    EXPECT_EQ(&ts.Cur(), &TutorialData::LEVELS()[c.level]);
  }
}

TEST(Tutorial, StockAndCycling) {
  MemoryStore store;
  store.Set("duel_tutorial", "5");  // 2 mirrors, 1 splitter
  TutorialState ts(store);
  EXPECT_TRUE(ts.HasKind("splitter"));
  EXPECT_FALSE(ts.HasKind("filter"));
  EXPECT_TRUE(ts.Tap(1, 1));
  EXPECT_TRUE(ts.Tap(2, 2));
  EXPECT_EQ(ts.Left("mirror"), 0);
  EXPECT_FALSE(ts.Tap(3, 1)) << "no mirror left";
  // Tapping a placed mirror works with none left in stock, since it turns the piece instead of
  // using another. The next tap takes it off.
  EXPECT_TRUE(ts.Tap(1, 1));
  EXPECT_EQ(ts.pm.Get({1, 1}), '\\');
  EXPECT_TRUE(ts.Tap(1, 1));
  EXPECT_FALSE(ts.pm.Has({1, 1}));
  ts.selected = "splitter";
  EXPECT_TRUE(ts.Tap(4, 4));
  EXPECT_EQ(ts.pm.Get({4, 4}), 'S');
  EXPECT_TRUE(ts.Tap(4, 4));
  EXPECT_FALSE(ts.pm.Has({4, 4})) << "a splitter comes off at once";

  store.Set("duel_tutorial", "8");
  // A mirror still lies at (2, 2) from the steps above; the reset has to remove it for the first
  // filter tap there to show 'r'.
  ts.ResetLevel();
  ts.selected = "filter";
  const char expected[] = {'r', 'g', 'b'};
  // The level stocks a single filter, and it goes through the three colours in place; a fourth tap
  // removes it.
  for (char glyph : expected) {
    EXPECT_TRUE(ts.Tap(2, 2));
    EXPECT_EQ(ts.pm.Get({2, 2}), glyph);
  }
  EXPECT_TRUE(ts.Tap(2, 2));
  EXPECT_TRUE(ts.pm.Empty());
}

TEST(Tutorial, RefusedTaps) {
  MemoryStore store;
  store.Set("duel_tutorial", "12");
  TutorialState ts(store);
  // In order: off the board to the left and to the right (columns run from 0 to 7), a wall, a
  // hostage, a pad, the entry cells of both emitters, and a robber.
  const Cell refused[] = {{-1, 0}, {8, 0}, {4, 2}, {4, 4}, {6, 6}, {0, 2}, {7, 5}, {5, 2}};
  for (Cell c : refused) EXPECT_FALSE(ts.Tap(c.c, c.r)) << c.c << "," << c.r;
  EXPECT_TRUE(ts.pm.Empty());
  // There is no reset here: the tap itself must go by the newly stored level, as (3, 3) is a free
  // cell in level 12.
  store.Set("duel_tutorial", "3");
  EXPECT_FALSE(ts.Tap(3, 3)) << "fixed splitter";
}

TEST(Tutorial, PatrolTicks) {
  MemoryStore store;
  store.Set("duel_tutorial", "10");
  TutorialState ts(store);
  EXPECT_EQ(ts.Period(), 6);
  // The patrol walks right along row 5 and back: one position per tick.
  const Cell patrol[] = {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {3, 5}, {2, 5}};
  for (int tick = 0; tick < 6; ++tick) {
    EXPECT_EQ(Engine::RobberPos(ts.Cur().robbers[0], tick), patrol[tick]) << "tick " << tick;
  }
  // Stepping back from tick 0 wraps to the last tick of the period, and stepping forward from
  // there wraps to 0.
  ts.TickBack();
  EXPECT_EQ(ts.fireTick, 5);
  ts.TickFwd();
  EXPECT_EQ(ts.fireTick, 0);
  ts.TickFwd();
  ts.TickFwd();
  EXPECT_FALSE(ts.Tap(3, 5)) << "the robber stands here at tick 2";
  // The patrol's starting cell is free once the robber has moved on: only its position at the
  // current tick blocks a tap.
  EXPECT_TRUE(ts.Tap(1, 5));

  store.Set("duel_tutorial", "4");
  ts.ResetLevel();
  // Without a patrol the period is 1, so both steps leave the tick at 0.
  ts.TickBack();
  EXPECT_EQ(ts.fireTick, 0);
  ts.TickFwd();
  EXPECT_EQ(ts.fireTick, 0);
}

TEST(Tutorial, SolvedLevelFreezesTheBoard) {
  MemoryStore store;
  TutorialState ts(store);
  Place(ts, {'\\', {1, 1}});
  Place(ts, {'\\', {1, 3}});
  const SimResult* first = &*ts.Fire();
  ASSERT_TRUE(first->solved);
  // The cell is free and one of the three mirrors is left, so only the solved state can refuse
  // this tap.
  EXPECT_FALSE(ts.Tap(4, 4));
  EXPECT_EQ(&*ts.Fire(), first) << "a solved level traces nothing and returns the winning result";
  ts.TickFwd();
  EXPECT_FALSE(ts.Fire().has_value()) << "a tick step cleared the result";
  ts.RestartAll();
  EXPECT_EQ(store.Get("duel_tutorial"), "0");
  EXPECT_FALSE(ts.solved);
  EXPECT_TRUE(ts.pm.Empty());
}

TEST(Tutorial, LevelTable) {
  const auto& levels = TutorialData::LEVELS();
  for (int i = 0; i < TutorialData::COUNT; ++i) {
    EXPECT_EQ(levels[i].idx, i);
    EXPECT_EQ(levels[i].final, i == 12);
    // The period of level 10 is the length of its robber's path, six cells; levels whose robbers
    // stand still have a period of 1.
    EXPECT_EQ(Engine::Period(levels[i].ToLevel()), i == 10 ? 6 : 1);
  }
  EXPECT_EQ(levels[10].walls.size(), 18u);
  EXPECT_EQ(levels[0].ToLevel().n, 6);
  // Level 8's robber is red: a white beam through it leaves the level unsolved.
  EXPECT_EQ(levels[8].robbers[0].color, 'R');
}

// The pieces each puzzle hands the player: mirrors, splitters, blockers, filters.
TEST(Tutorial, EachPuzzlesStock) {
  // A row's position is the level's index: row 5, {2, 1, 0, 0}, is two mirrors and one splitter.
  const std::array<std::array<int, 4>, TutorialData::COUNT> stock = {{{3, 0, 0, 0},
                                                                      {3, 0, 0, 0},
                                                                      {4, 0, 0, 0},
                                                                      {3, 0, 0, 0},
                                                                      {4, 0, 0, 0},
                                                                      {2, 1, 0, 0},
                                                                      {3, 0, 0, 0},
                                                                      {2, 0, 1, 0},
                                                                      {2, 0, 0, 1},
                                                                      {3, 0, 0, 0},
                                                                      {2, 0, 0, 0},
                                                                      {5, 0, 0, 0},
                                                                      {4, 1, 0, 0}}};
  const auto& levels = TutorialData::LEVELS();
  for (int i = 0; i < TutorialData::COUNT; ++i) {
    const TutorialLevel& l = levels[i];
    EXPECT_EQ((std::array<int, 4>{l.invMirror, l.invSplitter, l.invBlocker, l.invFilter}), stock[i])
        << "puzzle " << i;
  }
}

}  // namespace
}  // namespace Tessivar::Core
