/*
 * Tracks the clips and loops made on an audio device so that Reset can release them, and decodes
 * WAV bytes into single-channel float clips. A packaged sound goes from PackagedClip through
 * DecodeWav and MixDown to an AudioClip, which Upload turns into an id for the play calls. Id 0
 * means none throughout, and one-shot sounds are not tracked. The device must outlive the
 * AudioPlayers object, whose destructor calls Reset.
 */
#include "runtime/audio_players.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace Tessivar::Runtime {

SoundId AudioPlayers::Upload(const AudioClip& clip) {
  const SoundId id = device_.CreateClip(clip);
  if (id != 0) clips_.push_back(id);
  return id;
}

void AudioPlayers::PlayOnce(SoundId sound, float volume) {
  if (sound != 0) device_.PlayOnce(sound, volume);
}

VoiceId AudioPlayers::StartLoop(SoundId sound, float volume) {
  if (sound == 0) return 0;
  const std::uint32_t clips[] = {sound};
  const float volumes[] = {volume};
  const std::vector<std::uint32_t> voices = device_.StartLoops(clips, volumes);
  // An empty list and a voice of 0 both mean that no loop started, and neither is tracked.
  const VoiceId voice = voices.empty() ? 0 : voices[0];
  if (voice != 0) loops_.push_back(voice);
  return voice;
}

std::array<VoiceId, 2> AudioPlayers::StartLoopsInStep(SoundId first, float firstVolume, SoundId second,
                                                      float secondVolume) {
  std::array<VoiceId, 2> result{0, 0};
  if (first == 0 || second == 0) {
    // One missing layer must not stop the other from playing.
    result[0] = StartLoop(first, firstVolume);
    result[1] = StartLoop(second, secondVolume);
    return result;
  }
  const std::uint32_t clips[] = {first, second};
  const float volumes[] = {firstVolume, secondVolume};
  const std::vector<std::uint32_t> voices = device_.StartLoops(clips, volumes);
  // The device may return fewer than two voices; those missing stay 0 in the result.
  for (std::size_t i = 0; i < 2 && i < voices.size(); ++i) {
    result[i] = voices[i];
    if (voices[i] != 0) loops_.push_back(voices[i]);
  }
  return result;
}

void AudioPlayers::SetVolume(VoiceId voice, float volume) {
  if (voice != 0) device_.SetVolume(voice, volume);
}

void AudioPlayers::StopLoop(VoiceId voice) {
  if (voice == 0) return;
  const auto it = std::find(loops_.begin(), loops_.end(), voice);
  // A voice that was already stopped, or cleared by StopAllLoops, is no longer listed, so a second
  // stop does not reach the device.
  if (it == loops_.end()) return;
  loops_.erase(it);
  device_.StopVoice(voice);
}

void AudioPlayers::StopAllLoops() {
  for (const VoiceId voice : loops_) device_.StopVoice(voice);
  loops_.clear();
}

void AudioPlayers::Reset() {
  // Loops stop before their clips are destroyed, so no tracked voice still plays from a clip that
  // is going away.
  StopAllLoops();
  for (const SoundId clip : clips_) device_.DestroyClip(clip);
  clips_.clear();
}

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte works on any byte order and
// alignment. The bytes 44 AC 00 00 give 44100. The caller makes sure that four bytes remain at
// `at`.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

// The frames of 16-bit PCM (`pcm16`) or 32-bit float samples, their channels averaged.
std::vector<float> MixDown(std::span<const std::uint8_t> data, std::uint16_t channels, std::uint16_t bits,
                           bool pcm16) {
  // Neither factor may be zero, which DecodeWav checks before the call. Stereo 16-bit has 4 bytes
  // a frame, so 10 bytes of data make 2 frames and the last 2 bytes are dropped.
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
  const std::size_t frames = data.size() / frameBytes;
  std::vector<float> samples(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) {
      const std::size_t at = f * frameBytes + c * (bits / 8);
      if (pcm16) {
        // The cast to a signed type restores the sign: 0x8000 becomes -32768 and so -1, while
        // 0x7FFF lands just below 1.
        sum += static_cast<float>(static_cast<std::int16_t>(ReadU16(data, at))) / 32768.0f;
      } else {
        const std::uint32_t raw = ReadU32(data, at);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        if (!(value == value)) value = 0;  // a NaN would poison the mix
        sum += value;
      }
    }
    // Float files may go beyond the range: stereo values 1.5 and 1.1 average 1.3, which is cut to
    // 1.
    samples[f] = std::clamp(sum / static_cast<float>(channels), -1.0f, 1.0f);
  }
  return samples;
}

std::optional<AudioClip> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name,
                                   std::string* error) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
    return Fail(error, "not a WAV file");

  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  bool haveFormat = false;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  // Chunks follow the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size. The loop ends
  // when no whole chunk header is left, and chunks with other tags are stepped over.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = ReadU32(bytes, at + 4);
    const std::size_t body = at + 8;
    // A truncated last chunk is read as far as it goes; anything before it must be whole.
    const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
    if (Tag(bytes, at, "fmt ")) {
      if (available < 16) return Fail(error, "format chunk too short");
      format = ReadU16(bytes, body);
      channels = ReadU16(bytes, body + 2);
      rate = ReadU32(bytes, body + 4);
      bits = ReadU16(bytes, body + 14);
      // The extensible format only says that the real sample format stands further on, at offset
      // 24, so the chunk must hold at least 26 bytes.
      if (format == FORMAT_EXTENSIBLE) {
        if (available < 26) return Fail(error, "extensible format chunk too short");
        format = ReadU16(bytes, body + 24);  // the first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (Tag(bytes, at, "data")) {
      data = bytes.subspan(body, available);
      haveData = true;
    }
    // A chunk of size 5 advances 14 bytes: 8 of header, 5 of body and 1 of padding.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  // Checked after the walk, so the format and data chunks may come in either order.
  if (!haveFormat) return Fail(error, "no format chunk");
  if (!haveData) return Fail(error, "no data chunk");
  if (channels == 0) return Fail(error, "no channels");
  if (rate == 0 || rate > 384000) return Fail(error, fmt::format("unusable sample rate {}", rate));
  // Format and width must agree, as MixDown knows just these two layouts and reads 2 or 4 bytes a
  // sample accordingly.
  const bool pcm16 = format == FORMAT_PCM && bits == 16;
  const bool float32 = format == FORMAT_FLOAT && bits == 32;
  if (!pcm16 && !float32)
    return Fail(error, fmt::format("unsupported sample format {} with {} bits", format, bits));

  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = static_cast<int>(rate);
  clip.samples = MixDown(data, channels, bits, pcm16);
  return clip;
}

std::optional<AudioClip> PackagedClip(Host& host, std::string_view resourcePath) {
  const std::string path = std::string(resourcePath) + ".wav";
  const std::optional<std::vector<std::uint8_t>> bytes = host.Packaged(path);
  if (!bytes) return std::nullopt;
  std::string error;
  // The clip is named after the last part of the path: "BGM/menu" gives "menu", and a path without
  // a slash is used whole.
  const std::size_t slash = resourcePath.rfind('/');
  std::string name(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
  std::optional<AudioClip> clip = DecodeWav(*bytes, std::move(name), &error);
  // A missing file returned silently above; a file that is there but cannot be decoded is worth a
  // log line.
  if (!clip) host.Log(fmt::format("[Quorvane] packaged sound {} skipped: {}", path, error));
  return clip;
}

}  // namespace Tessivar::Runtime
