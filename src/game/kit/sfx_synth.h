// The game's sound effects, computed at start-up from short tone sweeps.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio_clip.h"

namespace Tessivar::Game::SfxSynth {

constexpr int SR = 32000;
constexpr float MASTER = 4;  // output gain

// One sweep: it starts `delay` seconds into the clip, glides exponentially from `freq` to
// `slideTo` (0 or less keeps the pitch) over `dur` seconds, and fades exponentially from `gain`
// to 0.0001. `wave` numbers the waveform as the music does.
struct Tone {
  float delay = 0;
  float freq = 440;
  float dur = 0;
  float gain = 0;
  float slideTo = 0;
  int wave = 0;
};

struct Effect {
  std::string_view name;
  std::vector<Tone> tones;
};

// The clip lasts until the last tone ends, plus 64 samples of silence.
Runtime::AudioClip Build(std::string_view name, std::span<const Tone> tones);

std::span<const Effect> Effects();

// The ten effects by name, each clip named as its effect.
std::map<std::string, Runtime::AudioClip, std::less<>> BuildAll();

}  // namespace Tessivar::Game::SfxSynth
