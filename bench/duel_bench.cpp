#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "core/duel/duel_state.h"
#include "core/duel/one_shot.h"
#include "tests/core/duel/duel_test_support.h"

namespace Tessivar::Core {
namespace {

using DuelTest::CampText;

// Layouts the generator accepted (no placement hits: the whole search runs) and the first tries of
// fresh rooms, accepted or not, across all stages.
std::vector<OneShot::Layout> Layouts() {
  std::vector<OneShot::Layout> layouts;
  SeededRng rng(9);
  MemoryStore store;
  DuelState s(rng, store);
  for (int stage = 0; stage < 10; ++stage) {
    store.Set("duel_campaign", CampText(stage, 3));
    for (int i = 0; i < 4; ++i) {
      s.NewGame();
      const DuelState::Room room{.walls = s.WALLS, .start = s.robbers.front()->cell()};
      layouts.push_back({.walls = room.walls,
                         .start = room.start,
                         .emit = s.EMIT,
                         .emitDir = s.EMIT_DIR,
                         .basket = s.BASKET,
                         .doors = s.doors});
      // The same emitter with the thief moved two cells: often one shot away.
      OneShot::Layout moved = layouts.back();
      moved.start = {std::clamp(moved.start.c + 2, 1, 6), moved.start.r};
      std::erase(moved.walls, moved.start);
      layouts.push_back(moved);
    }
  }
  return layouts;
}

void OneShottable(benchmark::State& state, bool (*search)(const OneShot::Layout&)) {
  static const std::vector<OneShot::Layout> layouts = Layouts();
  int yes = 0;
  for (auto _ : state) {
    yes = 0;
    for (const OneShot::Layout& layout : layouts) yes += search(layout) ? 1 : 0;
    benchmark::DoNotOptimize(yes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layouts.size()));
  state.counters["layouts"] = static_cast<double>(layouts.size());
  state.counters["oneShottable"] = yes;
}
BENCHMARK_CAPTURE(OneShottable, fast, &OneShot::Fast)
    ->Name("OneShottable/fast")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneShottable, exhaustive, &OneShot::Exhaustive)
    ->Name("OneShottable/exhaustive")
    ->Unit(benchmark::kMillisecond);

// Every level of every stage in turn; the counters give the mean and the worst single room.
void NewGame(benchmark::State& state) {
  SeededRng rng(12345);
  MemoryStore store;
  DuelState s(rng, store);
  double total = 0, worst = 0;
  std::int64_t rooms = 0;
  for (auto _ : state) {
    for (int stage = 0; stage < 10; ++stage) {
      for (int level = 0; level < 10; ++level) {
        store.Set("duel_campaign", CampText(stage, level));
        const auto t0 = std::chrono::steady_clock::now();
        s.NewGame();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        total += us;
        worst = std::max(worst, us);
        ++rooms;
      }
    }
  }
  state.counters["mean_us"] = total / static_cast<double>(rooms);
  state.counters["worst_us"] = worst;
  state.counters["rooms"] = static_cast<double>(rooms);
}
BENCHMARK(NewGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tessivar::Core
