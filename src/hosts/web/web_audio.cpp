/*
 * Passes the runtime's sound calls to the page's JavaScript functions, turning the runtime's
 * unsigned ids into the page's int handles and back. Handle 0 means none on both sides, so a clip
 * that was not made can still be passed to the play, volume and stop calls, which then do nothing.
 */
#include "hosts/web/web_audio.h"

#include "hosts/web/page.h"

namespace Tessivar::Web {

WebAudio::WebAudio() : silent_(quorvane_audio_open() == 0) {}

std::uint32_t WebAudio::CreateClip(const Runtime::AudioClip& clip) {
  if (silent_ || clip.samples.empty() || clip.sampleRate <= 0) return 0;
  return static_cast<std::uint32_t>(
      quorvane_audio_clip(clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate));
}

void WebAudio::DestroyClip(std::uint32_t clip) {
  if (clip != 0) quorvane_audio_destroy_clip(static_cast<int>(clip));
}

void WebAudio::PlayOnce(std::uint32_t clip, float volume) {
  if (clip != 0) quorvane_audio_play(static_cast<int>(clip), volume);
}

std::vector<std::uint32_t> WebAudio::StartLoops(std::span<const std::uint32_t> clips,
                                                std::span<const float> volumes) {
  std::vector<int> handles(clips.begin(), clips.end());
  // Clips without a matching volume play at 1: three clips with volumes {0.5} get {0.5, 1, 1}.
  std::vector<float> levels(clips.size(), 1.0f);
  for (std::size_t i = 0; i < clips.size() && i < volumes.size(); ++i) levels[i] = volumes[i];
  // Voices start as 0, so a slot left unwritten reads as none.
  std::vector<int> voices(clips.size(), 0);
  if (!clips.empty()) {
    quorvane_audio_loops(handles.data(), levels.data(), static_cast<int>(clips.size()), voices.data());
  }
  return std::vector<std::uint32_t>(voices.begin(), voices.end());
}

void WebAudio::SetVolume(std::uint32_t voice, float volume) {
  if (voice != 0) quorvane_audio_volume(static_cast<int>(voice), volume);
}

void WebAudio::StopVoice(std::uint32_t voice) {
  if (voice != 0) quorvane_audio_stop(static_cast<int>(voice));
}

void WebAudio::Pause(bool paused) { quorvane_audio_pause(paused ? 1 : 0); }

}  // namespace Tessivar::Web
