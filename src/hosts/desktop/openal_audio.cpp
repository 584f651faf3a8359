/*
 * Plays clips through one OpenAL device and context. Clips are buffers behind handles given out
 * here; one-shot sounds share a pool of at most 32 sources, while each loop has its own source
 * until StopVoice. When the device or context cannot be had, context_ stays null and no clip is
 * ever stored, so later lookups find nothing and playing does nothing. OpenAL keeps an error until
 * it is read, so methods end by reading it, which lets the next check see only its own calls.
 */
#include "hosts/desktop/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace Tessivar::Desktop {
namespace {

constexpr std::size_t ONE_SHOT_VOICES = 32;

}  // namespace

OpenAlAudio::OpenAlAudio(const char* deviceName) {
  device_ = alcOpenDevice(deviceName);
  if (device_ == nullptr) return;
  context_ = alcCreateContext(device_, nullptr);
  if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
    if (context_ != nullptr) alcDestroyContext(context_);
    // A null context_ is what the destructor, CreateClip and Pause take as the sign of running
    // silent.
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  float32_ = alIsExtensionPresent("AL_EXT_float32") == AL_TRUE;
  if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_TRUE) {
    pauseDevice_ = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    resumeDevice_ = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
  }
  alGetError();
}

OpenAlAudio::~OpenAlAudio() {
  if (context_ == nullptr) return;
  // Sources go first because they hold on to the buffers. Both deletions need the context current,
  // and the device can close only once its context is destroyed.
  for (const auto& [voice, source] : voices_) alDeleteSources(1, &source);
  for (const OneShot& shot : oneShots_) alDeleteSources(1, &shot.source);
  for (const auto& [clip, buffer] : clips_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

std::uint32_t OpenAlAudio::CreateClip(const Runtime::AudioClip& clip) {
  if (context_ == nullptr || clip.samples.empty() || clip.sampleRate <= 0) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  if (float32_) {
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(float)), clip.sampleRate);
  } else {
    std::vector<std::int16_t> pcm(clip.samples.size());
    // Clamping comes first because louder samples would not fit 16 bits: 1.5 becomes 1 and gives
    // 32767, while -0.5 gives -16384.
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
      return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate);
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  clips_[nextClip_] = buffer;
  return nextClip_++;
}

void OpenAlAudio::DestroyClip(std::uint32_t clip) {
  const auto found = clips_.find(clip);
  if (found == clips_.end()) return;
  const ALuint buffer = found->second;
  // A buffer still attached to a source cannot be deleted.
  auto release = [buffer](ALuint source) {
    ALint attached = 0;
    alGetSourcei(source, AL_BUFFER, &attached);
    if (static_cast<ALuint>(attached) != buffer) return;
    // OpenAL refuses to change the buffer of a playing source, hence the stop. The source itself
    // remains: a one-shot returns to the pool, and a loop's handle stays known but silent until
    // StopVoice.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
  };
  for (const OneShot& shot : oneShots_) release(shot.source);
  for (const auto& [voice, source] : voices_) release(source);
  alDeleteBuffers(1, &buffer);
  clips_.erase(found);
}

void OpenAlAudio::PlayOnce(std::uint32_t clip, float volume) {
  const auto found = clips_.find(clip);
  if (found == clips_.end()) return;
  OneShot* voice = nullptr;
  for (OneShot& shot : oneShots_) {
    ALint state = 0;
    alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
    // A paused source is not free, since it still has sound to finish.
    if (state == AL_INITIAL || state == AL_STOPPED) {
      voice = &shot;
      break;
    }
  }
  if (voice == nullptr && oneShots_.size() < ONE_SHOT_VOICES) {
    OneShot shot;
    alGenSources(1, &shot.source);
    if (alGetError() == AL_NO_ERROR) {
      oneShots_.push_back(shot);
      voice = &oneShots_.back();
    }
  }
  if (voice == nullptr) {
    if (oneShots_.empty()) return;
    // When no source is free and no new one can be made, the sound that started longest ago is cut
    // off. startedAt comes from a running count of plays, so the lowest number is the oldest.
    voice = &*std::min_element(oneShots_.begin(), oneShots_.end(),
                               [](const OneShot& a, const OneShot& b) { return a.startedAt < b.startedAt; });
  }
  alSourceStop(voice->source);
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(found->second));
  alSourcei(voice->source, AL_LOOPING, AL_FALSE);
  alSourcef(voice->source, AL_GAIN, std::max(volume, 0.0f));
  alSourcePlay(voice->source);
  voice->startedAt = ++plays_;
  alGetError();
}

std::vector<std::uint32_t> OpenAlAudio::StartLoops(std::span<const std::uint32_t> clips,
                                                   std::span<const float> volumes) {
  // There is one handle per clip, in the same order; a clip that is unknown or gets no source
  // leaves 0 in its place.
  std::vector<std::uint32_t> handles(clips.size(), 0);
  std::vector<ALuint> sources;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const auto found = clips_.find(clips[i]);
    if (found == clips_.end()) continue;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) continue;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(found->second));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    // A clip without a matching volume plays at full gain, and negative volumes count as 0.
    alSourcef(source, AL_GAIN, i < volumes.size() ? std::max(volumes[i], 0.0f) : 1.0f);
    sources.push_back(source);
    voices_[nextVoice_] = source;
    handles[i] = nextVoice_++;
  }
  // One call starts the sources together, so loops meant to sound in layers stay in step; starting
  // them one by one could set them apart.
  if (!sources.empty()) alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
  alGetError();
  return handles;
}

void OpenAlAudio::SetVolume(std::uint32_t voice, float volume) {
  const auto found = voices_.find(voice);
  if (found != voices_.end()) alSourcef(found->second, AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlAudio::StopVoice(std::uint32_t voice) {
  const auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  alSourceStop(found->second);
  alDeleteSources(1, &found->second);
  // The source must leave the pause list too: OpenAL rejects a whole alSourcePlayv call over one
  // deleted name, and the other sounds would not resume.
  std::erase(pausedSources_, found->second);
  voices_.erase(found);
}

void OpenAlAudio::Pause(bool paused) {
  if (context_ == nullptr || paused == paused_) return;
  paused_ = paused;
  if (pauseDevice_ != nullptr && resumeDevice_ != nullptr) {
    (paused ? pauseDevice_ : resumeDevice_)(device_);
    return;
  }
  if (paused) {
    // Only sources that are playing are noted, because resuming uses play, which would start an
    // already finished sound again from its beginning.
    auto pauseIfPlaying = [this](ALuint source) {
      ALint state = 0;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) pausedSources_.push_back(source);
    };
    for (const OneShot& shot : oneShots_) pauseIfPlaying(shot.source);
    for (const auto& [voice, source] : voices_) pauseIfPlaying(source);
    if (!pausedSources_.empty())
      alSourcePausev(static_cast<ALsizei>(pausedSources_.size()), pausedSources_.data());
  } else {
    if (!pausedSources_.empty())
      alSourcePlayv(static_cast<ALsizei>(pausedSources_.size()), pausedSources_.data());
    pausedSources_.clear();
  }
  alGetError();
}

}  // namespace Tessivar::Desktop
