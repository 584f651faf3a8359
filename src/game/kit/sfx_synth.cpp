/*
 * Renders each named effect from a fixed table of tone sweeps into its own mono buffer. BuildAll
 * walks the table and hands each entry to Build, which sizes a zeroed clip for the tone that ends
 * last. AddTone then adds each tone on top of what is already there, so overlapping tones sum, and
 * the clip is limited once at the end. The waveforms come from the music synthesiser, and two
 * ramps per tone drive pitch and loudness.
 */
#include "game/kit/sfx_synth.h"

#include <algorithm>
#include <cmath>

#include "game/kit/music_synth.h"
#include "game/kit/ramp.h"

namespace Tessivar::Game::SfxSynth {
namespace {

using MusicSynth::SAW, MusicSynth::SINE, MusicSynth::SQUARE, MusicSynth::TRIANGLE;

// clang-format off
const std::vector<Effect>& Table() {
  // Tones of one effect may overlap or follow on: the two of "scream" share the time from 0.13 s
  // to 0.16 s, while the three of "siren" start 0.28 s apart, each as the one before it ends.
  static const std::vector<Effect> EFFECTS = {
      {.name = "fire", .tones = {
          {.delay = 0,    .freq = 680, .dur = 0.12f, .gain = 0.05f, .slideTo = 220,  .wave = SAW}}},
      {.name = "scream", .tones = {
          {.delay = 0,    .freq = 950, .dur = 0.16f, .gain = 0.1f,  .slideTo = 420,  .wave = SAW},
          {.delay = 0.13f, .freq = 640, .dur = 0.22f, .gain = 0.09f, .slideTo = 180,  .wave = SAW}}},
      {.name = "hit", .tones = {
          {.delay = 0,    .freq = 200, .dur = 0.14f, .gain = 0.08f, .slideTo = 90,   .wave = SQUARE}}},
      {.name = "break", .tones = {
          {.delay = 0,    .freq = 260, .dur = 0.09f, .gain = 0.06f, .slideTo = 130,  .wave = SQUARE}}},
      {.name = "freeze", .tones = {
          {.delay = 0,    .freq = 900, .dur = 0.18f, .gain = 0.05f, .slideTo = 1700, .wave = SINE},
          {.delay = 0,    .freq = 500, .dur = 0.2f,  .gain = 0.04f, .slideTo = 240,  .wave = SINE}}},
      {.name = "trap", .tones = {
          {.delay = 0,    .freq = 150, .dur = 0.16f, .gain = 0.06f, .slideTo = 60,   .wave = SQUARE}}},
      {.name = "capture", .tones = {
          {.delay = 0,    .freq = 520, .dur = 0.1f,  .gain = 0.08f, .slideTo = 780,  .wave = TRIANGLE},
          {.delay = 0.09f, .freq = 820, .dur = 0.16f, .gain = 0.08f, .slideTo = 1250, .wave = TRIANGLE}}},
      {.name = "boss", .tones = {
          {.delay = 0,    .freq = 90,  .dur = 0.28f, .gain = 0.09f, .slideTo = 70,   .wave = SAW},
          {.delay = 0,    .freq = 140, .dur = 0.16f, .gain = 0.05f, .slideTo = 200,  .wave = SQUARE}}},
      {.name = "escape", .tones = {
          {.delay = 0,    .freq = 320, .dur = 0.4f,  .gain = 0.08f, .slideTo = 80,   .wave = SAW},
          {.delay = 0.12f, .freq = 220, .dur = 0.3f,  .gain = 0.06f, .slideTo = 70,   .wave = SAW}}},
      {.name = "siren", .tones = {
          {.delay = 0,    .freq = 460, .dur = 0.28f, .gain = 0.04f, .slideTo = 900,  .wave = SAW},
          {.delay = 0.28f, .freq = 900, .dur = 0.28f, .gain = 0.04f, .slideTo = 460,  .wave = SAW},
          {.delay = 0.56f, .freq = 460, .dur = 0.28f, .gain = 0.04f, .slideTo = 900,  .wave = SAW}}},
  };
  return EFFECTS;
}
// clang-format on

// Times are decimal seconds held in floats. A time that is a whole number of samples in decimals
// (0.16 s is 5120) must give that number, whichever way the float's error falls.
constexpr double SLACK = 1e-3;  // of a sample
// Rounds down, after the slack: 0.16f times 32000 is about 5119.9999, which a bare floor would
// turn into 5119.
int SamplesIn(double seconds) { return static_cast<int>(std::floor(seconds * SR + SLACK)); }
// Rounds up, less the slack: 0.1f times 32000 is about 3200.00005, which a bare ceil would turn
// into 3201.
int SamplesCovering(double seconds) { return static_cast<int>(std::ceil(seconds * SR - SLACK)); }

void AddTone(std::vector<float>& buf, const Tone& t) {
  const int n = SamplesIn(t.dur);
  const int s0 = SamplesIn(t.delay);
  // Besides dropping silent or empty tones, this keeps both ramps valid: their start values must
  // be positive, as their end values are.
  if (n <= 0 || s0 < 0 || t.gain <= 0 || t.freq <= 0) return;
  const double target = t.slideTo > 0 ? t.slideTo : t.freq;
  // The glide is even in ratio, not in hertz: "fire" falls from 680 to 220 and passes about 387 Hz
  // halfway, the geometric mean.
  Ramp freq(t.freq, target, n);
  Ramp amp(t.gain, 0.0001, n);
  double phase = 0;
  // Added as size_t, so the sum cannot overflow an int; a tone starting past the buffer gives an
  // empty loop.
  const std::size_t end = std::min(buf.size(), static_cast<std::size_t>(s0) + static_cast<std::size_t>(n));
  for (std::size_t i = static_cast<std::size_t>(s0); i < end; ++i, freq.Step(), amp.Step()) {
    // The phase is summed sample by sample because the pitch changes; computing it from the index
    // and the current pitch would make the wave jump.
    phase += freq.Value() / SR;
    if (phase >= 1) phase -= std::floor(phase);
    buf[i] += static_cast<float>(amp.Value() * MASTER) * MusicSynth::Wave(t.wave, static_cast<float>(phase));
  }
}

}  // namespace

Runtime::AudioClip Build(std::string_view name, std::span<const Tone> tones) {
  double seconds = 0;
  for (const Tone& t : tones) seconds = std::max(seconds, static_cast<double>(t.delay) + t.dur);
  // For "scream" the last tone ends at 0.13 + 0.22 = 0.35 s, so the clip has 11200 + 64 = 11264
  // samples. With no tones it is 64 samples of silence.
  const std::size_t length = static_cast<std::size_t>(SamplesCovering(seconds)) + 64;
  Runtime::AudioClip clip{
      .name = std::string(name), .sampleRate = SR, .samples = std::vector<float>(length, 0.0f)};
  for (const Tone& t : tones) AddTone(clip.samples, t);
  // Limits the finished sum, since a tone peaks near gain × MASTER and overlapping ones add up:
  // the two of "boss" could reach about 0.36 + 0.2.
  for (float& x : clip.samples) x = std::clamp(x, -1.0f, 1.0f);
  return clip;
}

std::span<const Effect> Effects() { return Table(); }

std::map<std::string, Runtime::AudioClip, std::less<>> BuildAll() {
  std::map<std::string, Runtime::AudioClip, std::less<>> clips;
  for (const Effect& e : Effects()) clips.emplace(std::string(e.name), Build(e.name, e.tones));
  return clips;
}

}  // namespace Tessivar::Game::SfxSynth
