// Sound output through OpenAL Soft. Without a sound device every call is accepted and nothing is
// heard, so the game runs silent.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "runtime/host.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Tessivar::Desktop {

class OpenAlAudio final : public Runtime::AudioDevice {
 public:
  // Opens the named device, or the system's default one when `deviceName` is null.
  explicit OpenAlAudio(const char* deviceName = nullptr);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  bool Silent() const { return context_ == nullptr; }

  std::uint32_t CreateClip(const Runtime::AudioClip& clip) override;
  void DestroyClip(std::uint32_t clip) override;
  // Takes a free voice of a fixed pool, or the one that started longest ago.
  void PlayOnce(std::uint32_t clip, float volume) override;
  // One alSourcePlayv for all of them, which starts them on the same sample.
  std::vector<std::uint32_t> StartLoops(std::span<const std::uint32_t> clips,
                                        std::span<const float> volumes) override;
  void SetVolume(std::uint32_t voice, float volume) override;
  void StopVoice(std::uint32_t voice) override;
  // Stops the whole device where the driver allows it (sounds started meanwhile wait), else
  // pauses the playing voices.
  void Pause(bool paused) override;

 private:
  struct OneShot {
    unsigned source = 0;
    std::uint64_t startedAt = 0;
  };

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  bool float32_ = false;
  void (*pauseDevice_)(ALCdevice_struct*) = nullptr;
  void (*resumeDevice_)(ALCdevice_struct*) = nullptr;
  bool paused_ = false;
  std::vector<unsigned> pausedSources_;

  std::map<std::uint32_t, unsigned> clips_;   // handle -> buffer
  std::map<std::uint32_t, unsigned> voices_;  // handle -> source
  std::vector<OneShot> oneShots_;
  std::uint32_t nextClip_ = 1;
  std::uint32_t nextVoice_ = 1;
  std::uint64_t plays_ = 0;
};

}  // namespace Tessivar::Desktop
