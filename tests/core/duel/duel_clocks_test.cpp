// The room's clocks as the frame loop steps them: which clock fires on which frame, and in what order
// the clocks that are due together fire within one step.
#include "core/duel/duel_clocks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::BareRoom;

// A first-level room with one of everything a clock moves: a belt on row 3 carrying a package and a
// chameleon thief towards an open shutter, and a civilian. The thief is stunned for the whole test,
// so that its own steps count down without moving it and the room never ends.
struct ClockRoom : BareRoom {
  ThiefPtr thief;

  ClockRoom() {
    s.belts.push_back({.r = 3, .dir = 1, .c0 = 0, .c1 = 7});
    s.packages.push_back({.r = 3, .c = 5, .kind = 0, .id = 1});
    s.shutters.push_back({.c = 3, .r = 3, .phase = 1});  // open until the first shutter tick
    s.civilians.push_back({5, 6});
    thief = Add(2, 3);
    thief->chameleon = true;
    thief->color = 'R';
    thief->stun = 1000;
  }
};

// What each clock leaves behind, to tell afterwards which of them fired.
struct Look {
  int basketAngle, packageC, shutterCounter, tickNo;
  char color;

  explicit Look(const DuelState& s)
      : basketAngle(s.basketAngle),
        packageC(s.packages.front().c),
        shutterCounter(s.shutterCounter),
        tickNo(s.tickNo),
        color(s.robbers.front()->color) {}

  // The world clocks that fired between `before` and this look, by name.
  std::vector<std::string> FiredSince(const Look& before) const {
    std::vector<std::string> fired;
    if (basketAngle != before.basketAngle) fired.emplace_back("spin");
    if (packageC != before.packageC) fired.emplace_back("belt");
    if (shutterCounter != before.shutterCounter) fired.emplace_back("shutter");
    if (color != before.color) fired.emplace_back("cham");
    return fired;
  }
};

// Steps the room's clocks `frames` times by `frameMs` and lists, for each clock, the frames (counted
// from 1) on which it fired.
std::map<std::string, std::vector<int>> FiringFrames(float frameMs, int frames) {
  ClockRoom room;
  DuelClocks clocks;
  std::map<std::string, std::vector<int>> firing;
  for (int frame = 1; frame <= frames; ++frame) {
    const Look before(room.s);
    clocks.Step(
        room.s, frameMs, [&] { firing["npc"].push_back(frame); },
        [&](const TickResult&) { firing["thief"].push_back(frame); });
    for (const std::string& name : Look(room.s).FiredSince(before)) firing[name].push_back(frame);
  }
  return firing;
}

std::vector<int> EveryNth(int n, int frames) {
  std::vector<int> out;
  for (int f = n; f <= frames; f += n) out.push_back(f);
  return out;
}

// Every clock fires on the frame its accumulator reaches its period and starts again from 0, so in
// fixed frames each fires every so many frames. In 20 ms frames the sums are exact: 450 ms is reached
// on frame 23 (460 ms), 700 on 35, 1500 on 75, 1200 on 60, 1000 on 50 and the first level's thief step
// of 1650 ms on 83. The game's 60 frames a second are summed in single precision, which reaches 450 ms
// only on frame 28, 700 on 42, 1000 on 60, 1200 on 72, 1500 on 91 and 1650 on 100 (exact sums would
// give 27, 43, 61, 73, 90 and 99).
TEST(DuelClocks, EachClockFiresOnTheFrameItsPeriodIsReached) {
  struct Row {
    const char* name;
    float frameMs;
    int frames;
    std::map<std::string, int> framesPerTick;
  };
  const std::vector<Row> rows = {
      {"20 ms frames",
       20.0f,
       250,
       {{"spin", 23}, {"belt", 35}, {"shutter", 75}, {"cham", 60}, {"npc", 50}, {"thief", 83}}},
      {"60 frames a second",
       1000.0f / 60.0f,
       300,
       {{"spin", 28}, {"belt", 42}, {"shutter", 91}, {"cham", 72}, {"npc", 60}, {"thief", 100}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto firing = FiringFrames(row.frameMs, row.frames);
    for (const auto& [clock, n] : row.framesPerTick) {
      const auto it = firing.find(clock);
      EXPECT_EQ(it == firing.end() ? std::vector<int>{} : it->second, EveryNth(n, row.frames)) << clock;
    }
  }
}

// When every clock is due in the same step they fire in the frame loop's order: the world clocks, then
// the civilians, then the thieves, each step's events taken before the next clock fires. Among the
// world clocks the belt's place before the shutters shows: it carries the thief onto the shutter's
// cell while the shutter is still open.
TEST(DuelClocks, ClocksDueTogetherFireInTheFrameLoopsOrder) {
  ClockRoom room;
  DuelClocks clocks;
  std::vector<std::string> order;
  Look last(room.s);
  const auto note = [&](const std::string& what) {
    const Look now(room.s);
    for (const std::string& name : now.FiredSince(last)) order.push_back(name);
    if (!what.empty()) order.push_back(what);
    last = now;
  };
  int thiefStepsSeenByCivilians = -1;
  clocks.Step(
      room.s, 2000.0f,
      [&] {
        thiefStepsSeenByCivilians = room.s.tickNo;
        note("npc");
      },
      [&](const TickResult&) { note("thief"); });
  note("");
  EXPECT_EQ(order, (std::vector<std::string>{"spin", "belt", "shutter", "cham", "npc", "thief"}));
  EXPECT_EQ(thiefStepsSeenByCivilians, 0) << "the civilians walk before the thieves step";
  EXPECT_EQ(room.s.tickNo, 1);
  EXPECT_EQ(room.thief->cell(), (Cell{3, 3})) << "the shutter closed before the belt turned";
  EXPECT_EQ(room.s.basketAngle, 1) << "the redirector turns a quarter, from right to down";
  EXPECT_EQ(room.thief->color, 'G');
  // Each fired clock starts again from 0, dropping what was over.
  EXPECT_EQ(clocks, DuelClocks{});
}

}  // namespace
}  // namespace Tessivar::Core
