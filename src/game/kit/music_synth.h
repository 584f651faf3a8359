// The game's music, computed at start-up: each track is a looping clip made from a few step
// patterns of scale degrees (bass, arpeggio, held pad, off-beat noise ticks).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio_clip.h"

namespace Tessivar::Game::MusicSynth {

constexpr int SR = 32000;  // samples per second
constexpr int X = 99;      // a rest in a degree pattern

// Waveforms, by number; any other number is a sine.
constexpr int SINE = 0, SAW = 1, SQUARE = 2, TRIANGLE = 3;

struct Score {
  float bpm = 120;         // one bass step lasts one beat
  int root = 69;           // MIDI note of degree 0 (69 is 440 Hz)
  std::vector<int> scale;  // semitones of each degree above the root
  std::vector<int> bass;   // one degree (or X) a beat; its length sets the clip's length
  int bassWave = SINE;
  float bassGain = 0;
  std::vector<int> arp;  // two steps a beat; empty for none
  int arpWave = SINE;
  float arpGain = 0;
  int arpOct = 0;
  std::vector<int> pad;  // degrees held through the whole clip, an octave up; empty for none
  float padGain = 0;     // per degree
  bool hats = false;     // noise ticks on the off-beats
};

struct Track {
  std::string_view key;
  Score score;
};

// The frequency of a degree: negative degrees and degrees past the scale fall into other octaves.
float Freq(int root, std::span<const int> scale, int deg, int octShift);

// One sample of waveform `w` at phase p in [0, 1).
float Wave(int w, float p);

// Mixes one note into `buf` from `start`, decaying from `gain` to 0.004 × `gain` over `len`
// samples; what would fall beyond the buffer is dropped.
void AddNote(std::span<float> buf, int start, int len, float freq, int wave, float gain);

Runtime::AudioClip Build(std::string_view name, const Score& s);

// The thirteen tracks of the main game, then the two layers of the stealth music.
std::span<const Track> Tracks();

// The main game's thirteen tracks by key, each clip named "music_" + key.
std::map<std::string, Runtime::AudioClip, std::less<>> BuildAll();
// The stealth music's two layers, [calm, tense], named "music_st_calm" and "music_st_tense".
std::array<Runtime::AudioClip, 2> BuildStealthPair();

}  // namespace Tessivar::Game::MusicSynth
