/*
 * Renders music clips as float samples from a built-in table of scores. Build sizes a silent
 * buffer from the tempo, mixes in the bass, the arpeggio, the pad and the noise ticks, and clamps
 * the sum last. Freq turns a scale degree into a pitch and Wave gives a waveform's value at a
 * phase; AddNote joins the two under an envelope. No clock or outside random source is read, so
 * the same name and score give the same clip.
 */
#include "game/kit/music_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "game/kit/ramp.h"

namespace Tessivar::Game::MusicSynth {
namespace {

// clang-format off
const std::vector<Track>& Table() {
  // The bass has one entry a beat and the arpeggio two; numbers are scale degrees and X is a rest.
  // Order counts: BuildAll takes the first MAIN_TRACKS entries and BuildStealthPair the two after
  // them, so a new main track goes before "st_calm" and raises that constant.
  static const std::vector<Track> TRACKS = {
      {.key = "museum", .score = {.bpm = 84, .root = 45, .scale = {0, 3, 5, 7, 10},
          .bass = {0, X, 2, X, 3, X, 2, 1}, .bassWave = TRIANGLE, .bassGain = 0.1f,
          .arp = {X, 4, X, 3, X, 4, X, 5, X, 4, X, 3, 2, X, 3, X}, .arpWave = SINE, .arpGain = 0.045f, .arpOct = 2,
          .pad = {0, 2, 4}, .padGain = 0.02f}},
      {.key = "office", .score = {.bpm = 104, .root = 50, .scale = {0, 2, 4, 7, 9},
          .bass = {0, 0, X, 0, 3, X, 2, X}, .bassWave = TRIANGLE, .bassGain = 0.1f,
          .arp = {0, 2, 4, 2, 5, 4, 2, 0, 0, 2, 4, 5, 4, 2, 1, 2}, .arpWave = TRIANGLE, .arpGain = 0.04f, .arpOct = 1}},
      {.key = "vault", .score = {.bpm = 96, .root = 45, .scale = {0, 1, 3, 7, 8},
          .bass = {0, 0, 0, 0, 1, 1, 0, 0}, .bassWave = SAW, .bassGain = 0.085f,
          .arp = {0, X, 1, X, 0, X, 3, X, 0, X, 1, X, 4, X, 3, X}, .arpWave = SAW, .arpGain = 0.03f, .arpOct = 1,
          .pad = {0, 2}, .padGain = 0.016f, .hats = true}},
      {.key = "ruins", .score = {.bpm = 76, .root = 52, .scale = {0, 2, 3, 7, 8},
          .bass = {0, X, X, X, 3, X, X, 2}, .bassWave = TRIANGLE, .bassGain = 0.1f,
          .arp = {0, X, 2, X, 4, X, 3, X, 2, X, 0, X, 3, X, X, X}, .arpWave = SINE, .arpGain = 0.05f, .arpOct = 1,
          .pad = {0, 3}, .padGain = 0.018f}},
      {.key = "warehouse", .score = {.bpm = 112, .root = 43, .scale = {0, 3, 5, 7, 10},
          .bass = {0, 0, 3, 0, 0, 0, 4, 3}, .bassWave = SQUARE, .bassGain = 0.07f,
          .arp = {X, 0, X, 0, X, 3, X, 0, X, 0, X, 4, X, 3, X, 0}, .arpWave = TRIANGLE, .arpGain = 0.035f, .arpOct = 1,
          .hats = true}},
      {.key = "school", .score = {.bpm = 116, .root = 48, .scale = {0, 2, 4, 5, 7, 9, 11},
          .bass = {0, X, 4, X, 5, X, 4, X}, .bassWave = TRIANGLE, .bassGain = 0.095f,
          .arp = {0, 2, 4, 2, 5, 4, 2, 0, 3, 2, 4, 5, 4, 2, 0, X}, .arpWave = TRIANGLE, .arpGain = 0.04f, .arpOct = 1,
          .pad = {0, 2, 4}, .padGain = 0.014f}},
      {.key = "tech", .score = {.bpm = 108, .root = 45, .scale = {0, 3, 5, 7, 10},
          .bass = {0, 0, X, 0, X, 0, 3, X}, .bassWave = SAW, .bassGain = 0.075f,
          .arp = {0, 2, 3, 2, 4, 2, 3, 2, 0, 2, 3, 2, 5, 4, 3, 2}, .arpWave = SAW, .arpGain = 0.028f, .arpOct = 1,
          .pad = {0, 2, 4}, .padGain = 0.016f}},
      {.key = "fab", .score = {.bpm = 124, .root = 41, .scale = {0, 3, 5, 7, 10},
          .bass = {0, 0, 0, 0, 0, 0, 3, 4}, .bassWave = SQUARE, .bassGain = 0.065f,
          .arp = {X, 0, X, 0, X, 0, X, 0, X, 3, X, 0, X, 4, X, 0}, .arpWave = SAW, .arpGain = 0.026f, .arpOct = 1,
          .hats = true}},
      {.key = "summit", .score = {.bpm = 72, .root = 38, .scale = {0, 3, 5, 7, 10},
          .bass = {0, X, X, X, 2, X, X, X}, .bassWave = TRIANGLE, .bassGain = 0.12f,
          .arp = {X, X, 4, X, X, X, 3, X, X, X, 4, X, X, X, 5, X}, .arpWave = SINE, .arpGain = 0.045f, .arpOct = 2,
          .pad = {0, 2}, .padGain = 0.026f}},
      {.key = "lair", .score = {.bpm = 66, .root = 40, .scale = {0, 3, 6, 7, 10},
          .bass = {0, X, X, X, 2, X, 0, X}, .bassWave = TRIANGLE, .bassGain = 0.11f,
          .arp = {X, X, 0, X, 2, X, X, X, X, X, 3, X, X, 2, X, X}, .arpWave = SINE, .arpGain = 0.04f, .arpOct = 2,
          .pad = {0, 2}, .padGain = 0.014f}},
      {.key = "menu", .score = {.bpm = 88, .root = 48, .scale = {0, 2, 4, 7, 9},
          .bass = {0, X, X, X, 4, X, X, X}, .bassWave = TRIANGLE, .bassGain = 0.085f,
          .arp = {X, 0, X, 2, X, 4, X, 2, X, 0, X, 2, X, 5, X, 4}, .arpWave = SINE, .arpGain = 0.03f, .arpOct = 1,
          .pad = {0, 2, 4}, .padGain = 0.018f}},
      {.key = "boss", .score = {.bpm = 140, .root = 43, .scale = {0, 1, 3, 7, 8},
          .bass = {0, 0, 1, 0, 0, 0, 3, 1}, .bassWave = SQUARE, .bassGain = 0.095f,
          .arp = {0, X, 1, 0, X, 3, X, 1, 0, X, 1, 0, 4, X, 3, 1}, .arpWave = SAW, .arpGain = 0.038f, .arpOct = 1,
          .pad = {0, 1}, .padGain = 0.014f, .hats = true}},
      {.key = "final", .score = {.bpm = 150, .root = 38, .scale = {0, 3, 6, 7, 10},
          .bass = {0, 0, 0, 2, 0, 0, 3, 2}, .bassWave = SQUARE, .bassGain = 0.1f,
          .arp = {0, 2, X, 0, 3, X, 2, 0, 0, 2, X, 0, 4, 3, 2, 0}, .arpWave = SAW, .arpGain = 0.042f, .arpOct = 2,
          .pad = {0, 2}, .padGain = 0.02f, .hats = true}},
      {.key = "st_calm", .score = {.bpm = 88, .root = 33, .scale = {0, 2, 3, 5, 7, 8, 10},
          .bass = {0, X, X, X, 1, X, 2, X}, .bassWave = SINE, .bassGain = 0.11f,
          .pad = {0, 4}, .padGain = 0.018f}},
      {.key = "st_tense", .score = {.bpm = 88, .root = 33, .scale = {0, 2, 3, 5, 7, 8, 10},
          .bass = {0, 0, 1, 0, 2, 0, 1, 2}, .bassWave = SQUARE, .bassGain = 0.095f,
          .arp = {0, 2, 4, 2, 1, 4, 6, 4, 0, 2, 4, 2, 1, 4, 6, 4}, .arpWave = SAW, .arpGain = 0.032f, .arpOct = 2,
          .pad = {0, 4}, .padGain = 0.012f, .hats = true}},
  };
  return TRACKS;
}
// clang-format on

constexpr std::size_t MAIN_TRACKS = 13;  // the rest of the table is the stealth pair

// Rounds to the nearest integer, halves to even, whatever the floating-point mode.
long long RoundHalfEven(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;
  long long r = static_cast<long long>(lower);
  // 2.5 stays at 2 and 3.5 goes to 4. Comparing the remainder with 0, not 1, also serves odd
  // negatives: -2.5 has the floor -3, whose remainder is -1, and goes up to -2.
  if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0))) ++r;
  return r;
}

// The noise of the ticks only has to repeat from run to run, so a small fixed generator serves,
// seeded from the clip's name.
class Noise {
 public:
  explicit Noise(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // The cast keeps the hash the same whether char is signed or not.
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    state_ = h;
  }
  double Next() {  // in [0, 1)
    // The state moves on by an odd constant, so it runs through all 2^64 values before it repeats;
    // the lines below scramble a copy of it (splitmix64).
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, and the largest result is 1 - 2^-53, so 1 itself is
    // never returned.
    return static_cast<double>(z >> 11) * 0x1p-53;
  }

 private:
  std::uint64_t state_;
};

// Divides the whole buffer into `steps` equal slots and gives each note `share` of its slot. With
// 80000 samples and 8 steps a slot is 10000 samples: entry 3 starts at 30000 and, at a share of
// 0.95, lasts 9500.
void AddPattern(std::vector<float>& buf, const std::vector<int>& pattern, int steps, float share,
                const Score& s, int oct, int wave, float gain) {
  const float stepLen = static_cast<float>(buf.size()) / static_cast<float>(steps);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Rests have to be skipped before Freq, which would take X for a degree.
    if (pattern[i] == X) continue;
    // The start is computed from i, not summed up, so the fraction cut off by the cast does not
    // build up over the pattern.
    AddNote(buf, static_cast<int>(stepLen * static_cast<float>(i)), static_cast<int>(stepLen * share),
            Freq(s.root, s.scale, pattern[i], oct), wave, gain);
  }
}

// Holds each pad degree for the whole clip, an octave above the root. Every degree is added at the
// full padGain, so a longer chord is also louder.
void AddPad(std::vector<float>& buf, const Score& s) {
  const int length = static_cast<int>(buf.size());
  for (const int degree : s.pad) {
    // Double precision keeps the pitch steady, as the phase is summed over every sample of the
    // clip.
    const double step = static_cast<double>(Freq(s.root, s.scale, degree, 1)) / SR;
    double phase = 0;
    for (int j = 0; j < length; ++j) {
      phase += step;
      if (phase >= 1) phase -= std::floor(phase);
      // Fades over 2000 samples at both ends, so the held tone does not click where the clip
      // starts or stops: sample 500 has a factor of 0.25. A clip shorter than 4000 samples does
      // not reach 1.
      const float fade =
          std::min({1.0f, static_cast<float>(j) / 2000, static_cast<float>(length - j) / 2000});
      buf[static_cast<std::size_t>(j)] += fade * Wave(TRIANGLE, static_cast<float>(phase)) * s.padGain;
    }
  }
}

void AddHats(std::vector<float>& buf, std::string_view name, int steps) {
  constexpr int TICK = 640;
  const std::size_t length = buf.size();
  const float stepLen = static_cast<float>(length) / static_cast<float>(steps);
  // One generator runs through all the ticks, so they differ from one another yet repeat in the
  // next run.
  Noise noise(name);
  // Build passes two steps a beat, so the odd ones fall halfway between beats: 8 beats give 16
  // steps and 8 ticks.
  for (int i = 1; i < steps; i += 2) {
    const auto s0 = static_cast<std::size_t>(stepLen * static_cast<float>(i));
    Ramp decay(1, 0.01, TICK);
    for (std::size_t j = 0; j < TICK && s0 + j < length; ++j, decay.Step()) {
      buf[s0 + j] += static_cast<float>(decay.Value() * (2 * noise.Next() - 1) * 0.02);
    }
  }
}

}  // namespace

// Wraps the degree into the scale and moves the surplus into octaves. With root 45, five scale
// notes and octShift 2, degree 5 becomes note 0 one octave up: m = 3 * 12 + 45 = 81, which is 880
// Hz. An empty scale gives the root, shifted by octaves, and avoids a remainder by zero.
float Freq(int root, std::span<const int> scale, int deg, int octShift) {
  const int n = static_cast<int>(scale.size());
  int m = root + octShift * 12;
  if (n > 0) {
    const int i = ((deg % n) + n) % n;
    const int o = (deg - i) / n;  // floor division: degree -1 is the last degree an octave down
    m = (octShift + o) * 12 + root + scale[static_cast<std::size_t>(i)];
  }
  // Note 69 is 440 Hz and 12 semitones double the frequency, as in MIDI numbering.
  return static_cast<float>(440.0 * std::exp2((m - 69) / 12.0));
}

// Expects p in [0, 1) and returns a value from -1 to 1. The triangle starts at its peak: p = 0
// gives 1 and p = 0.5 gives -1. An unknown w gives a sine.
float Wave(int w, float p) {
  switch (w) {
    case SAW:
      return 2 * p - 1;
    case SQUARE:
      return p < 0.5f ? 1.0f : -1.0f;
    case TRIANGLE:
      return 4 * std::abs(p - 0.5f) - 1;
    default:
      return std::sin(2 * std::numbers::pi_v<float> * p);
  }
}

void AddNote(std::span<float> buf, int start, int len, float freq, int wave, float gain) {
  // A negative start has to be refused before the cast below, which would turn it into a huge
  // index.
  if (len <= 0 || start < 0) return;
  const std::size_t first = static_cast<std::size_t>(start);
  if (first >= buf.size()) return;
  const std::size_t count = std::min(static_cast<std::size_t>(len), buf.size() - first);
  const double step = static_cast<double>(freq) / SR;
  double phase = 0;
  // The envelope spans len, not count, so a note cut off by the end of the buffer fades at the
  // same pace as a full one.
  Ramp envelope(1, 0.004, len);
  float* out = buf.data() + first;
  for (std::size_t i = 0; i < count; ++i, envelope.Step()) {
    phase += step;
    // Subtracting the floor, not 1, brings the phase back below 1 even when a single step is
    // longer than a whole cycle.
    if (phase >= 1) phase -= std::floor(phase);
    out[i] += static_cast<float>(envelope.Value() * gain) * Wave(wave, static_cast<float>(phase));
  }
}

Runtime::AudioClip Build(std::string_view name, const Score& s) {
  const int beats = static_cast<int>(s.bass.size());
  // The bass sets the length: 8 beats at 96 bpm last 480 / 96 = 5 seconds, which is 5 * SR
  // samples.
  const float seconds = static_cast<float>(beats * 60) / s.bpm;
  const auto length =
      static_cast<std::size_t>(std::max(0LL, RoundHalfEven(seconds * static_cast<float>(SR))));

  Runtime::AudioClip clip{
      .name = std::string(name), .sampleRate = SR, .samples = std::vector<float>(length, 0.0f)};
  std::vector<float>& buf = clip.samples;
  // An empty bass ends here, before its zero beats would become a divisor in AddPattern.
  if (length == 0) return clip;
  AddPattern(buf, s.bass, beats, 0.95f, s, 0, s.bassWave, s.bassGain);
  if (!s.arp.empty()) AddPattern(buf, s.arp, 2 * beats, 0.9f, s, s.arpOct, s.arpWave, s.arpGain);
  AddPad(buf, s);
  if (s.hats) AddHats(buf, name, 2 * beats);
  // Clamping waits until every part is in, since a part added later could push the sum out of
  // range again.
  for (float& x : buf) x = std::clamp(x, -1.0f, 1.0f);
  return clip;
}

std::span<const Track> Tracks() { return Table(); }

std::map<std::string, Runtime::AudioClip, std::less<>> BuildAll() {
  std::map<std::string, Runtime::AudioClip, std::less<>> clips;
  for (const Track& track : Tracks().first(MAIN_TRACKS)) {
    // The map key is the bare "museum" while the clip is named "music_museum"; the longer name
    // also seeds the ticks, so renaming a clip changes its noise.
    clips.emplace(std::string(track.key), Build("music_" + std::string(track.key), track.score));
  }
  return clips;
}

// Both scores have 8 bass beats at 88 bpm, so the two clips are equally long and line up beat for
// beat; changing the tempo or the bass length of one would break that. The calm track comes first,
// as in the table.
std::array<Runtime::AudioClip, 2> BuildStealthPair() {
  const std::span<const Track> pair = Tracks().subspan(MAIN_TRACKS);
  return {Build("music_" + std::string(pair[0].key), pair[0].score),
          Build("music_" + std::string(pair[1].key), pair[1].score)};
}

}  // namespace Tessivar::Game::MusicSynth
