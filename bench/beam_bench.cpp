/*
 * Times a full beam simulation of one fixed 8 by 8 board. The level and the placed pieces are
 * built once before the loop, so an iteration covers the engine's table filling, the tracing and
 * the release of its result, but not the board setup. The segment count of the last iteration is
 * reported as a counter.
 */
#include <benchmark/benchmark.h>

#include "core/beam/engine.h"

namespace Tessivar::Core {
namespace {

// A busy campaign-sized board: two emitters, a prism, a teleport pair, walls, shields and mirrors.
Level BusyBoard() {
  Level level;
  level.n = 8;
  level.emitters = {{.c = 0, .r = 2, .dir = RIGHT}, {.c = 7, .r = 6, .dir = LEFT, .color = 'R'}};
  level.robbers = {{.c = 5, .r = 2, .shield = Side::Left},
                   {.c = 2, .r = 5, .color = 'G'},
                   {.c = 6, .r = 4, .mirror = Side::Top},
                   {.c = 1, .r = 1},
                   {.c = 4, .r = 7, .shield = Side::Bottom}};
  level.walls = {{3, 0}, {3, 1}, {6, 1}, {1, 4}, {2, 4}, {5, 5}};
  level.hostages = {{7, 0}};
  level.teleports = {{.id = "a", .c = 4, .r = 4}, {.id = "a", .c = 1, .r = 6}};
  level.prisms = {{4, 2}};
  level.redirects = {{.c = 6, .r = 6, .dir = UP}};
  return level;
}

void Simulate(benchmark::State& state) {
  const Level level = BusyBoard();
  PieceMap pm;
  pm.Set({5, 7}, '\\');
  pm.Set({4, 6}, '/');
  std::size_t beams = 0;
  for (auto _ : state) {
    SimResult result = Engine::Simulate(level, pm, 0);
    // Six for this board: two from the emitters, three from the prism at (4,2), and one where the
    // downward green branch enters the pad at (4,4).
    beams = result.beams.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["beams"] = static_cast<double>(beams);
}
BENCHMARK(Simulate);

}  // namespace
}  // namespace Tessivar::Core
