// Sound through Web Audio: each clip an audio buffer, each voice a buffer source through its own
// gain node. Browsers start sound only from a gesture, so nothing is heard before the first tap;
// after an interruption it comes back by itself where the browser allows, else with the next tap.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/host.h"

namespace Tessivar::Web {

class WebAudio final : public Runtime::AudioDevice {
 public:
  WebAudio();

  // True without Web Audio: every call is accepted and nothing is heard.
  bool Silent() const { return silent_; }

  std::uint32_t CreateClip(const Runtime::AudioClip& clip) override;
  void DestroyClip(std::uint32_t clip) override;
  // At most 32 play at once; a further one ends the one that started longest ago.
  void PlayOnce(std::uint32_t clip, float volume) override;
  // All start at one time on the audio clock, so on the same sample.
  std::vector<std::uint32_t> StartLoops(std::span<const std::uint32_t> clips,
                                        std::span<const float> volumes) override;
  void SetVolume(std::uint32_t voice, float volume) override;
  void StopVoice(std::uint32_t voice) override;
  // Suspends the audio context, which holds every voice where it is, and resumes it.
  void Pause(bool paused) override;

 private:
  bool silent_ = true;
};

}  // namespace Tessivar::Web
