#include "core/duel/one_shot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/duel/duel_state.h"
#include "core/random.h"

namespace Tessivar::Core {
namespace {

int Below(SeededRng& rng, int n) { return static_cast<int>(rng.Next() * n); }

// Layouts shaped like the generator's: an emitter on an edge, two doors, the basket, cover, a start.
// The amount of cover varies widely so that both answers come up often.
OneShot::Layout RandomLayout(SeededRng& rng) {
  OneShot::Layout layout;
  const int side = Below(rng, 4), pos = Below(rng, 6) + 1;
  const std::array<std::pair<Cell, Dir>, 4> emitters = {
      {{{0, pos}, RIGHT}, {{7, pos}, LEFT}, {{pos, 0}, DOWN}, {{pos, 7}, UP}}};
  layout.emit = emitters[static_cast<std::size_t>(side)].first;
  layout.emitDir = emitters[static_cast<std::size_t>(side)].second;
  layout.basket = {5, 5};
  while (layout.doors.size() < 2) {
    const int i = Below(rng, 8);
    const Cell door = Below(rng, 2) == 0 ? Cell{i, Below(rng, 2) * 7} : Cell{Below(rng, 2) * 7, i};
    if (!(door == layout.emit) &&
        std::find(layout.doors.begin(), layout.doors.end(), door) == layout.doors.end()) {
      layout.doors.push_back(door);
    }
  }
  const int walls = 4 + Below(rng, 20);
  for (int i = 0; i < walls; ++i) {
    const Cell w{Below(rng, 8), Below(rng, 8)};
    if (!(w == layout.emit) && !(w == layout.basket)) layout.walls.push_back(w);
  }
  layout.start = {1 + Below(rng, 6), 1 + Below(rng, 6)};
  std::erase(layout.walls, layout.start);
  return layout;
}

TEST(OneShot, FastSearchAgreesWithTheExhaustiveOne) {
  SeededRng rng(77);
  int yes = 0, no = 0;
  for (int i = 0; i < 600; ++i) {
    const OneShot::Layout layout = RandomLayout(rng);
    const bool reference = OneShot::Exhaustive(layout);
    ASSERT_EQ(OneShot::Fast(layout), reference) << "layout " << i;
    (reference ? yes : no) += 1;
  }
  std::printf("one-shottable %d, not %d\n", yes, no);
  EXPECT_GE(yes, 100);
  EXPECT_GE(no, 100);
}

// The rooms the generator accepts are the ones the exhaustive search cannot solve either.
TEST(OneShot, GeneratedRoomsAreNotOneShottable) {
  SeededRng rng(5);
  MemoryStore store;
  DuelState s(rng, store);
  int checked = 0;
  for (int stage = 0; stage < 10; ++stage) {
    for (int level : {0, 9}) {
      store.Set("duel_campaign", "stage=" + std::to_string(stage) + ";level=" + std::to_string(level) +
                                     ";done=0;loot=;story=");
      s.NewGame();  // fresh emitters and doors for the stage
      for (int i = 0; i < 4; ++i) {
        if (auto room = s.GenRoom()) {
          ++checked;
          EXPECT_FALSE(OneShot::Exhaustive({.walls = room->walls,
                                            .start = room->start,
                                            .emit = s.EMIT,
                                            .emitDir = s.EMIT_DIR,
                                            .basket = s.BASKET,
                                            .doors = s.doors}));
        }
      }
    }
  }
  EXPECT_GE(checked, 40);
}

// A beam that reaches the thief only after the basket turns it, or only through a loop of mirrors.
TEST(OneShot, CountsTheBasketAndStopsAtCover) {
  OneShot::Layout open{.walls = {},
                       .start = {5, 2},
                       .emit = {0, 5},
                       .emitDir = RIGHT,
                       .basket = {5, 5},
                       .doors = {{7, 0}, {0, 7}}};
  EXPECT_TRUE(OneShot::Fast(open));  // the basket turned up sends the beam along column 5
  EXPECT_TRUE(OneShot::Exhaustive(open));

  // Boxed in on every side: no mirror reaches it.
  OneShot::Layout boxed = open;
  boxed.start = {2, 2};
  boxed.walls = {{2, 1}, {1, 2}, {3, 2}, {2, 3}};
  EXPECT_FALSE(OneShot::Fast(boxed));
  EXPECT_FALSE(OneShot::Exhaustive(boxed));
}

}  // namespace
}  // namespace Tessivar::Core
