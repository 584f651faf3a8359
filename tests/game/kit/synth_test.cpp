/*
 * Renders the 32 kHz music and effects and compares the samples with closed formulas, or measures
 * pitch and spectral power in them through the two helpers below. Some tests build a tiny score or
 * tone whose parts can be told apart by sample position and probe just those positions; others go
 * through the built-in tracks and effects. Square waves are used for envelope checks because their
 * magnitude is the envelope itself. Several tests pick table entries by index, such as Tracks()[2]
 * and Effects()[4], so they depend on the order of those tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/kit/music_synth.h"
#include "game/kit/ramp.h"
#include "game/kit/sfx_synth.h"

namespace Tessivar::Game {
namespace {

using Samples = std::vector<float>;

// Frequency from the upward zero crossings in [from, to), interpolated between samples.
double MeasuredHz(const Samples& x, std::size_t from, std::size_t to) {
  // Crossing times cannot be negative, so -1 marks that none has been found yet.
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      // The zero lies where the straight line between the two samples meets the axis: for -1
      // followed by 3 that is -1 / -4 = 0.25 of a sample after the first.
      const double t = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  // n crossings enclose n - 1 whole periods: 101 crossings spread over 7272.7 samples give 100 *
  // 32000 / 7272.7, or 440 Hz. Fewer than two enclose no period, and 0 is returned instead of
  // dividing by zero.
  return crossings < 2 ? 0 : (crossings - 1) * 32000.0 / (last - first);
}

// Power of one frequency over [from, to) (Goertzel).
double Power(const Samples& x, std::size_t from, std::size_t to, double hz) {
  // The recurrence resonates at hz, so s1 and s2 grow with the amount of that frequency in the
  // window, whatever its phase.
  const double k = 2 * std::cos(2 * std::numbers::pi * hz / 32000);
  double s1 = 0, s2 = 0;
  for (std::size_t i = from; i < to; ++i) {
    const double s = x[i] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  // The result is not divided by the window length, so compare powers only over windows of equal
  // size.
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// Value() is read before Step(), so the first pass checks the start value and the last, at i ==
// steps, the end value. The error is relative, which holds a ramp down to 0.0001 as tightly as one
// up to 1700.
TEST(Ramp, FollowsTheClosedFormClosely) {
  struct Case {
    double start, end;
    int steps;
  };
  for (const Case c :
       {Case{1, 0.004, 232727}, Case{0.05, 0.0001, 3840}, Case{900, 1700, 5760}, Case{1, 0.01, 640}}) {
    Ramp ramp(c.start, c.end, c.steps);
    double worst = 0;
    for (int i = 0; i <= c.steps; ++i, ramp.Step()) {
      const double exact = c.start * std::pow(c.end / c.start, static_cast<double>(i) / c.steps);
      worst = std::max(worst, std::abs(ramp.Value() - exact) / exact);
    }
    EXPECT_LT(worst, 1e-10) << c.steps;
  }
}

// Degrees outside the scale wrap into neighbouring octaves by floor division. With five notes,
// degree -1 is note 4 an octave down (45 - 12 + 10 = 43), -6 is the same note two octaves down
// (31), and 12 is note 2 two octaves up, less the octave asked for (45 + 24 + 5 - 12 = 62).
TEST(MusicSynth, FreqFollowsTheScaleAcrossOctaves) {
  const std::vector<int> minor = {0, 3, 5, 7, 10};
  const auto midi = [](int m) { return 440.0 * std::exp2((m - 69) / 12.0); };
  EXPECT_FLOAT_EQ(MusicSynth::Freq(45, minor, 0, 0), 110.0f);
  EXPECT_FLOAT_EQ(MusicSynth::Freq(45, minor, 5, 0), 220.0f);
  EXPECT_FLOAT_EQ(MusicSynth::Freq(45, minor, -1, 0), static_cast<float>(midi(43)));
  EXPECT_FLOAT_EQ(MusicSynth::Freq(45, minor, -6, 0), static_cast<float>(midi(31)));
  EXPECT_FLOAT_EQ(MusicSynth::Freq(45, minor, 3, 2), static_cast<float>(midi(45 + 7 + 24)));
  EXPECT_FLOAT_EQ(MusicSynth::Freq(45, minor, 12, -1), static_cast<float>(midi(45 + 5 + 24 - 12)));
}

// The second argument is the phase in periods. The saw rises as 2p - 1, the square flips exactly
// at 0.5, and the triangle starts at its top and reaches its bottom half a period later.
TEST(MusicSynth, WaveformsHaveTheirShapes) {
  using namespace MusicSynth;
  EXPECT_NEAR(Wave(SINE, 0.25f), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Wave(SAW, 0), -1);
  EXPECT_FLOAT_EQ(Wave(SAW, 0.75f), 0.5f);
  EXPECT_FLOAT_EQ(Wave(SQUARE, 0.49f), 1);
  EXPECT_FLOAT_EQ(Wave(SQUARE, 0.5f), -1);
  EXPECT_FLOAT_EQ(Wave(TRIANGLE, 0), 1);
  EXPECT_FLOAT_EQ(Wave(TRIANGLE, 0.5f), -1);
  EXPECT_FLOAT_EQ(Wave(TRIANGLE, 0.25f), 0);
  EXPECT_NEAR(Wave(7, 0.25f), 1.0f, 1e-6f);  // unknown numbers are sines
}

TEST(MusicSynth, EveryTrackLastsItsBeatsAndStaysInRange) {
  const auto clips = MusicSynth::BuildAll();
  ASSERT_EQ(clips.size(), 13u);
  EXPECT_EQ(clips.at("vault").samples.size(), 160000u);  // 8 beats at 96 bpm
  EXPECT_EQ(clips.at("final").samples.size(), 102400u);  // 8 beats at 150 bpm
  const auto pair = MusicSynth::BuildStealthPair();
  EXPECT_EQ(pair[0].name, "music_st_calm");
  EXPECT_EQ(pair[1].name, "music_st_tense");
  // Holds pointers into pair and clips, which must both outlive the loops below.
  std::vector<const Runtime::AudioClip*> all = {&pair[0], &pair[1]};
  for (const auto& [key, clip] : clips) {
    EXPECT_EQ(clip.name, "music_" + key);
    all.push_back(&clip);
  }
  for (const MusicSynth::Track& track : MusicSynth::Tracks()) {
    const Runtime::AudioClip* clip = *std::find_if(all.begin(), all.end(), [&](const Runtime::AudioClip* c) {
      return c->name == "music_" + std::string(track.key);
    });
    // The bass line has one entry per beat, so its size sets the length of the track. The
    // tolerance of half a sample allows for rounding to a whole count.
    const double beats = static_cast<double>(track.score.bass.size());
    EXPECT_NEAR(static_cast<double>(clip->samples.size()), beats * 60 / track.score.bpm * 32000, 0.5)
        << track.key;
    EXPECT_EQ(clip->sampleRate, 32000);
    EXPECT_GE(clip->Seconds(), 3.2);
    EXPECT_LE(clip->Seconds(), 7.3);
    float peak = 0;
    for (const float x : clip->samples) {
      ASSERT_TRUE(std::isfinite(x));
      ASSERT_LE(std::abs(x), 1.0f);
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(peak, 0.05f) << track.key;
  }
}

TEST(MusicSynth, ANoteDecaysExponentiallyAndStaysInsideTheBuffer) {
  // A square wave is +-1, so the note's magnitude is its envelope.
  Samples guarded(1000 + 2, 0.0f);
  // One spare sample lies on either side of the span, so a write just outside it shows up in
  // guarded.front() or guarded.back().
  std::span<float> buf(guarded.data() + 1, 1000);
  MusicSynth::AddNote(buf, 100, 800, 440, MusicSynth::SQUARE, 0.5f);
  EXPECT_EQ(buf[99], 0.0f);
  EXPECT_EQ(buf[900], 0.0f);
  for (int i = 0; i < 800; ++i) {
    const double envelope = 0.5 * std::pow(0.004, i / 800.0);
    ASSERT_NEAR(std::abs(buf[static_cast<std::size_t>(100 + i)]), envelope, envelope * 1e-6) << i;
  }
  EXPECT_GT(buf[100], 0.0f);  // the phase starts at 0, rising

  // A note longer than what is left stops at the end; an empty note adds nothing.
  std::fill(buf.begin(), buf.end(), 0.0f);
  // The cut note keeps the decay of its full length: sample 999 is its tenth, at 9/500 of the
  // fade. Ten samples are written and 990 stay zero.
  MusicSynth::AddNote(buf, 990, 500, 440, MusicSynth::SQUARE, 1);
  MusicSynth::AddNote(buf, 0, 0, 440, MusicSynth::SQUARE, 1);
  MusicSynth::AddNote(buf, 1000, 10, 440, MusicSynth::SQUARE, 1);
  EXPECT_EQ(guarded.front(), 0.0f);
  EXPECT_EQ(guarded.back(), 0.0f);
  EXPECT_EQ(std::count(buf.begin(), buf.end(), 0.0f), 990);
  EXPECT_NEAR(buf[999], std::pow(0.004, 9 / 500.0), 1e-6);
}

TEST(MusicSynth, NotesSoundAtTheirPitch) {
  Samples buf(32000, 0.0f);
  MusicSynth::AddNote(buf, 0, 32000, 440, MusicSynth::SINE, 0.5f);
  EXPECT_NEAR(MeasuredHz(buf, 0, 32000), 440, 0.05);

  // The calm stealth layer's bass is a sine: A1 (55 Hz) on beat 0 and degree 1, B1, on beat 4.
  const Runtime::AudioClip calm = MusicSynth::BuildStealthPair()[0];
  const std::size_t beat = calm.samples.size() / 8;
  const double a1 = 55, b1 = 55 * std::exp2(2 / 12.0);
  // Both powers come from the same window, so the missing normalisation cancels out in the
  // comparison.
  EXPECT_GT(Power(calm.samples, 0, beat, a1), 20 * Power(calm.samples, 0, beat, b1));
  EXPECT_GT(Power(calm.samples, 4 * beat, 5 * beat, b1), 20 * Power(calm.samples, 4 * beat, 5 * beat, a1));
}

// Root 57 is 220 Hz, and the one-note scale keeps each layer on a single pitch apart from octave
// shifts. The first score sounds only a pad, the second only bass and arpeggio, the third only
// ticks, so layers cannot hide one another.
TEST(MusicSynth, EachLayerSitsWhereItsStepsFall) {
  using MusicSynth::X;
  // Four silent beats at 120 bpm: 64000 samples, eight arpeggio steps of 8000.
  MusicSynth::Score s{.bpm = 120, .root = 57, .scale = {0}, .bass = {X, X, X, X}};

  MusicSynth::Score pad = s;
  pad.pad = {0};  // an octave up: 440 Hz
  pad.padGain = 0.1f;
  const Samples held = MusicSynth::Build("pad", pad).samples;
  ASSERT_EQ(held.size(), 64000u);
  for (std::size_t j = 0; j < 2000; ++j) {
    const float fade = static_cast<float>(j) / 2000;
    ASSERT_LE(std::abs(held[j]), 0.1f * fade + 1e-6f) << j;
    // Counted from the end, the fade is one sample ahead of the fade in: the last sample may still
    // reach 0.1 / 2000.
    ASSERT_LE(std::abs(held[63999 - j]), 0.1f * (fade + 1.0f / 2000) + 1e-6f) << j;
  }
  // 440 Hz has a period of about 73 samples, so 200 samples are sure to contain both a crest and a
  // trough.
  const auto middle = std::minmax_element(held.begin() + 30000, held.begin() + 30200);
  EXPECT_NEAR(*middle.first, -0.1f, 0.005f);
  EXPECT_NEAR(*middle.second, 0.1f, 0.005f);
  EXPECT_NEAR(MeasuredHz(held, 10000, 50000), 440, 0.1);

  // Arpeggio steps are half beats and sound for 0.9 of one; bass notes fill 0.95 of a beat.
  MusicSynth::Score notes = s;
  notes.bass = {X, X, 0, X};
  notes.bassWave = MusicSynth::SQUARE;
  notes.bassGain = 0.1f;
  // Two entries cover only the first two of eight steps, and the pattern does not start over: the
  // sole arpeggio note runs from 8000 to 8000 + 0.9 * 8000 = 15200. The bass note of beat 2 runs
  // from 32000 to 32000 + 0.95 * 16000 = 47200.
  notes.arp = {X, 0};
  notes.arpWave = MusicSynth::SQUARE;
  notes.arpGain = 0.1f;
  notes.arpOct = 1;
  const Samples played = MusicSynth::Build("notes", notes).samples;
  const auto sounding = [&](std::size_t from, std::size_t to) {
    return std::any_of(played.begin() + static_cast<std::ptrdiff_t>(from),
                       played.begin() + static_cast<std::ptrdiff_t>(to), [](float x) { return x != 0; });
  };
  EXPECT_FALSE(sounding(0, 8000));
  EXPECT_TRUE(sounding(8000, 8001));
  EXPECT_TRUE(sounding(15199, 15200));
  EXPECT_FALSE(sounding(15200, 32000));
  EXPECT_TRUE(sounding(32000, 32001));
  EXPECT_TRUE(sounding(47199, 47200));
  EXPECT_FALSE(sounding(47200, 64000));
  EXPECT_NEAR(MeasuredHz(played, 8000, 15200), 440, 2);  // an octave up
  EXPECT_NEAR(MeasuredHz(played, 32000, 47200), 220, 1);

  MusicSynth::Score hats = s;
  hats.hats = true;
  const Samples ticks = MusicSynth::Build("ticks", hats).samples;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const std::size_t step = i / 8000, j = i % 8000;
    // Ticks fall on the odd steps, halfway between beats, and last 640 samples. Everything else
    // must be exactly zero, not merely quiet.
    if (step % 2 == 0 || j >= 640) {
      ASSERT_EQ(ticks[i], 0.0f) << i;
    } else {
      ASSERT_LE(std::abs(ticks[i]), 0.02 * std::pow(0.01, static_cast<double>(j) / 640) + 1e-7) << i;
    }
  }
  // The bound above would also hold for silence, so each tick must be heard as well. After 64
  // samples the envelope is still 0.02 * 0.01^0.1, about 0.0126, well over the 0.005 asked for.
  for (const std::size_t s0 : {8000, 24000, 40000, 56000}) {
    EXPECT_GT(std::abs(*std::max_element(ticks.begin() + static_cast<std::ptrdiff_t>(s0),
                                         ticks.begin() + static_cast<std::ptrdiff_t>(s0) + 64,
                                         [](float a, float b) { return std::abs(a) < std::abs(b); })),
              0.005f)
        << s0;
  }
}

TEST(MusicSynth, TicksRepeatForTheSameName) {
  const MusicSynth::Score& vault = MusicSynth::Tracks()[2].score;
  // Without ticks, a change of name would have nothing to alter and the last comparison would mean
  // nothing.
  ASSERT_TRUE(vault.hats);
  const Runtime::AudioClip a = MusicSynth::Build("music_vault", vault);
  // The name passed to Build decides the ticks, so this holds only because BuildAll names the clip
  // "music_vault" too.
  EXPECT_EQ(a.samples, MusicSynth::BuildAll().at("vault").samples);
  EXPECT_NE(a.samples, MusicSynth::Build("other", vault).samples);
}

TEST(SfxSynth, EachEffectLastsItsTonesPlus64Samples) {
  struct Case {
    const char* name;
    std::size_t sounding;  // samples until the last tone ends
  };
  const Case cases[] = {{"fire", 3840},    {"scream", 11200}, {"hit", 4480},     {"break", 2880},
                        {"freeze", 6400},  {"trap", 5120},    {"capture", 8000}, {"boss", 8960},
                        {"escape", 13440}, {"siren", 26880}};
  const auto clips = SfxSynth::BuildAll();
  ASSERT_EQ(clips.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Runtime::AudioClip& clip = clips.at(c.name);
    EXPECT_EQ(clip.name, c.name);
    ASSERT_EQ(clip.samples.size(), c.sounding + 64);
    // The 64 samples of tail must be silent, while something in the 32 before them must not be. A
    // window is used there since a single sample may fall on a zero of the wave.
    EXPECT_TRUE(std::all_of(clip.samples.end() - 64, clip.samples.end(), [](float x) { return x == 0; }));
    EXPECT_TRUE(
        std::any_of(clip.samples.end() - 96, clip.samples.end() - 64, [](float x) { return x != 0; }));
    EXPECT_TRUE(
        std::all_of(clip.samples.begin(), clip.samples.end(), [](float x) { return std::abs(x) <= 1; }));
  }
}

TEST(SfxSynth, AToneFadesAndGlidesAsItsClosedForm) {
  // A square tone's magnitude is its amplitude envelope.
  const SfxSynth::Tone square{
      .delay = 0.01f, .freq = 300, .dur = 0.1f, .gain = 0.05f, .wave = MusicSynth::SQUARE};
  const Runtime::AudioClip clip = SfxSynth::Build("square", std::span(&square, 1));
  ASSERT_EQ(clip.samples.size(), 3520u + 64);
  for (int j = 0; j < 3200; ++j) {
    // A gain is rendered four times over: this tone fades from 0.2 to 0.0004. The delay of 0.01 s
    // puts its first sample at 320.
    const double amp = 4 * 0.05 * std::pow(0.0001 / 0.05, j / 3200.0);
    ASSERT_NEAR(std::abs(clip.samples[static_cast<std::size_t>(320 + j)]), amp, amp * 1e-6) << j;
  }
  EXPECT_EQ(clip.samples[319], 0.0f);

  // A glide, sample by sample against the formula with a power taken at every sample.
  const SfxSynth::Tone& rise = SfxSynth::Effects()[4].tones[0];
  ASSERT_EQ(SfxSynth::Effects()[4].name, "freeze");
  const Runtime::AudioClip glide = SfxSynth::Build("rise", std::span(&rise, 1));
  const int n = 5760;
  double phase = 0;
  for (int j = 0; j < n; ++j) {
    const double u = static_cast<double>(j) / n;
    // The phase advances before the sine is taken, so sample 0 is already one step into the wave.
    // Moving this line below the sine would shift the whole expected curve by a sample.
    phase += rise.freq * std::pow(static_cast<double>(rise.slideTo) / rise.freq, u) / 32000;
    const double want =
        rise.gain * std::pow(0.0001 / rise.gain, u) * std::sin(2 * std::numbers::pi * phase) * 4;
    ASSERT_NEAR(glide.samples[static_cast<std::size_t>(j)], want, 2e-6) << j;
  }
}

TEST(SfxSynth, PitchesGlideTheirWayOrHold) {
  const auto lone = [](const SfxSynth::Tone& t) { return SfxSynth::Build("t", std::span(&t, 1)).samples; };
  // The mean frequency of an exponential glide over [a, b] of its length.
  const auto mean = [](double f0, double f1, double a, double b) {
    // Integrates f0 * e^(r u) over [a, b] and divides by the length. The two frequencies must
    // differ, or r is 0 and the result is not a number. For 900 to 1700 over the first tenth it
    // gives about 929 Hz.
    const double r = std::log(f1 / f0);
    return f0 * (std::exp(r * b) - std::exp(r * a)) / (r * (b - a));
  };
  const std::vector<SfxSynth::Tone>& freeze = SfxSynth::Effects()[4].tones;
  const Samples up = lone(freeze[0]), down = lone(freeze[1]);
  EXPECT_NEAR(MeasuredHz(up, 0, 576), mean(900, 1700, 0, 0.1), 10);
  EXPECT_NEAR(MeasuredHz(up, 5184, 5760), mean(900, 1700, 0.9, 1), 15);
  EXPECT_NEAR(MeasuredHz(down, 0, 640), mean(500, 240, 0, 0.1), 6);
  EXPECT_NEAR(MeasuredHz(down, 5760, 6400), mean(500, 240, 0.9, 1), 4);

  // No slideTo is given, so the pitch must be the same early and late.
  const Samples steady = lone({.freq = 700, .dur = 0.2f, .gain = 0.05f, .wave = MusicSynth::SINE});
  EXPECT_NEAR(MeasuredHz(steady, 0, 1000), 700, 1);
  EXPECT_NEAR(MeasuredHz(steady, 5000, 6400), 700, 1);
}

// What the player hears of the effects' first tones, measured in the clips themselves before a
// second tone joins: the shot (680 Hz gliding to 220 over 0.12 s) and the escape (320 to 80 over
// 0.4 s) fall, the arrest's chime (520 to 780 over 0.1 s) rises. Each window's expected pitch is the
// mean of the exponential glide over it.
TEST(SfxSynth, TheShotFallsAndTheArrestRises) {
  struct Case {
    const char* name;
    std::size_t early, late, end;  // windows [early, early + 600) and [late, end), in samples
    double startHz, endHz;
  };
  const Case cases[] = {
      {"fire", 0, 3200, 3840, 623, 242},
      {"capture", 0, 2280, 2880, 540, 722},
      {"escape", 0, 3200, 3800, 310, 219},
  };
  const auto clips = SfxSynth::BuildAll();
  // For the shot's first 600 of 3840 samples, r = ln(220 / 680) = -1.128 and the mean is 680 * (1
  // - e^-0.176) / 0.176, about 623 Hz.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Samples& x = clips.at(c.name).samples;
    EXPECT_NEAR(MeasuredHz(x, c.early, c.early + 600), c.startHz, 0.03 * c.startHz);
    EXPECT_NEAR(MeasuredHz(x, c.late, c.end), c.endHz, 0.03 * c.endHz);
  }
}

TEST(SfxSynth, LoudMixesAreClippedNeverWrapped) {
  const SfxSynth::Tone loud[] = {
      {.freq = 100, .dur = 0.1f, .gain = 1, .wave = MusicSynth::SQUARE},
      {.freq = 100, .dur = 0.1f, .gain = 1, .wave = MusicSynth::SQUARE},
  };
  const Samples x = SfxSynth::Build("loud", loud).samples;
  // The two tones add up to 2 * 4 * 1 = 8 at the start and are held at 1. A period is 320 samples,
  // so sample 200 is in the negative half.
  EXPECT_EQ(x[0], 1.0f);
  EXPECT_EQ(x[200], -1.0f);  // second half of the first period
  EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](float v) { return v >= -1 && v <= 1; }));
  // Once the fade brings the sum under 1 the wave shows again.
  EXPECT_LT(std::abs(x[3000]), 1.0f);
  // At sample 3000 the fade is 0.0001^0.9375 and the sum about 0.0014: small, but not cut to zero.
  EXPECT_GT(std::abs(x[3000]), 0.0f);
}

}  // namespace
}  // namespace Tessivar::Game
