#include <benchmark/benchmark.h>

#include "game/kit/music_synth.h"
#include "game/kit/sfx_synth.h"

namespace Tessivar::Game {
namespace {

// Everything the game synthesises at start-up: the 15 music clips and the 10 effects.
void Synth(benchmark::State& state) {
  for (auto _ : state) {
    auto music = MusicSynth::BuildAll();
    auto stealth = MusicSynth::BuildStealthPair();
    auto effects = SfxSynth::BuildAll();
    benchmark::DoNotOptimize(music);
    benchmark::DoNotOptimize(stealth);
    benchmark::DoNotOptimize(effects);
  }
}
BENCHMARK(Synth)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tessivar::Game
