// Sound for the game over the host's AudioDevice: clips uploaded once, one-shot effects that may
// overlap, looping voices with a volume, two loops started in step, and packaged WAV clips found
// by resource path. Without a sound device every call is a quiet no-op.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio_clip.h"
#include "runtime/host.h"

namespace Tessivar::Runtime {

using SoundId = std::uint32_t;  // an uploaded clip; 0 is none (no device, or nothing uploaded)
using VoiceId = std::uint32_t;  // a playing loop; 0 is none

class AudioPlayers {
 public:
  explicit AudioPlayers(AudioDevice& device) : device_(device) {}
  ~AudioPlayers() { Reset(); }
  AudioPlayers(const AudioPlayers&) = delete;
  AudioPlayers& operator=(const AudioPlayers&) = delete;

  SoundId Upload(const AudioClip& clip);
  void PlayOnce(SoundId sound, float volume = 1);
  VoiceId StartLoop(SoundId sound, float volume);
  // Both loops begin on the same sample, so layers of one piece stay aligned for good.
  std::array<VoiceId, 2> StartLoopsInStep(SoundId first, float firstVolume, SoundId second,
                                          float secondVolume);
  void SetVolume(VoiceId voice, float volume);
  void StopLoop(VoiceId voice);
  void StopAllLoops();
  // Stops every loop and releases every clip: what a scene reload does to the scene's sounds.
  void Reset();

 private:
  AudioDevice& device_;
  std::vector<SoundId> clips_;
  std::vector<VoiceId> loops_;
};

// Reads a WAV file: 16-bit PCM or 32-bit float, any number of channels, mixed down to one.
// On failure returns none and says why in `error`.
std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string* error);

// The clip packaged at a resource path without extension ("BGM/menu" reads "BGM/menu.wav"). None
// when there is no such file; a file that cannot be read is logged and also gives none, so the
// caller keeps what it had.
std::optional<AudioClip> PackagedClip(Host& host, std::string_view resourcePath);

}  // namespace Tessivar::Runtime
