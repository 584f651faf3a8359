/*
 * Checks the path of a sound from WAV bytes to playing voices. WavWriter assembles files in
 * memory, which DecodeWav turns into mono clips or refuses with an error, and PackagedClip does
 * the same for files held by a TestHost. The AudioPlayers tests skip decoding: they upload small
 * hand-made clips and read back from a RecordingAudio device what was started, at which volume and
 * what is still held.
 */
#include "runtime/audio_players.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/test_host.h"

namespace Tessivar::Runtime {
namespace {

using TestSupport::RecordingAudio;
using TestSupport::TestHost;

// A WAV file built chunk by chunk, so each test can break exactly one thing.
struct WavWriter {
  // The chunks alone, without the RIFF header, which Finish puts in front of a copy.
  std::vector<std::uint8_t> bytes;

  // Low byte first, as WAV files store numbers; bits above the lowest 16 are dropped, which U32
  // and Pcm16-sized values can rely on.
  void U16(std::uint32_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  // Copies exactly four characters, so shorter names need their padding spelled out, as in "fmt ".
  void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
  void Format(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
              bool extensible = false) {
    Tag("fmt ");
    // The extensible form adds 24 bytes to the plain 16: extension size 2, valid bits 2, channel
    // mask 4 and a 16-byte GUID.
    U32(extensible ? 40 : 16);
    U16(extensible ? 0xFFFE : format);
    U16(channels);
    U32(rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    U32(rate * channels * bits / 8);
    U16(static_cast<std::uint32_t>(channels * bits / 8));
    U16(bits);
    if (extensible) {
      // Counts the bytes that follow this field: 2 + 4 + 16 = 22.
      U16(22);
      U16(bits);
      U32(0);
      U16(format);  // the sub-format GUID starts with the format code
      bytes.insert(bytes.end(), 14, 0);
    }
  }
  void Chunk(const char* tag, const std::vector<std::uint8_t>& body) {
    Tag(tag);
    U32(static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    // Chunks start on even offsets. The pad byte is not part of the stored size, so a body of 3
    // bytes says 3 but takes up 4, and a reader that ignores this loses its place for the next
    // chunk.
    if (body.size() % 2) bytes.push_back(0);
  }
  std::vector<std::uint8_t> Finish() {
    std::vector<std::uint8_t> file;
    WavWriter header;
    header.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field but includes the four bytes of "WAVE",
    // hence the 4.
    header.U32(static_cast<std::uint32_t>(bytes.size() + 4));
    header.Tag("WAVE");
    file = header.bytes;
    file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
  }
};

std::vector<std::uint8_t> Pcm16(std::initializer_list<int> samples) {
  std::vector<std::uint8_t> body;
  for (const int s : samples) {
    body.push_back(static_cast<std::uint8_t>(s & 0xFF));
    body.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
  }
  return body;
}

std::vector<std::uint8_t> Float32(std::initializer_list<float> samples) {
  std::vector<std::uint8_t> body(samples.size() * 4);
  std::memcpy(body.data(), std::data(samples), body.size());
  return body;
}

TEST(DecodeWav, ReadsPcmAndFloatMixingChannelsToOne) {
  {
    WavWriter w;
    w.Format(1, 2, 44100, 16);
    w.Chunk("LIST", {1, 2, 3});  // an odd-sized chunk before the data, padded
    // Three stereo frames, each averaged: (0.5 - 0.5) / 2 = 0, two near-full samples stay near 1,
    // and (-1 + 0) / 2 = -0.5.
    w.Chunk("data", Pcm16({16384, -16384, 32767, 32767, -32768, 0}));
    std::string error;
    const std::optional<AudioClip> clip = DecodeWav(w.Finish(), "menu", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "menu");
    EXPECT_EQ(clip->sampleRate, 44100);
    ASSERT_EQ(clip->samples.size(), 3u);
    EXPECT_FLOAT_EQ(clip->samples[0], 0);
    // 32767 is one step short of full scale, so the result is about 0.99997 and needs a tolerance.
    EXPECT_NEAR(clip->samples[1], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(clip->samples[2], -0.5f);
  }
  // The same samples must decode alike whether the format code stands in the main field or in the
  // sub-format.
  for (const bool extensible : {false, true}) {
    WavWriter w;
    w.Format(3, 1, 32000, 32, extensible);
    w.Chunk("data", Float32({0.25f, -1.5f, 0.5f}));
    std::string error;
    const std::optional<AudioClip> clip = DecodeWav(w.Finish(), "x", &error);
    ASSERT_TRUE(clip) << error;
    // Exact comparison works because these values have exact binary forms.
    EXPECT_EQ(clip->samples, (std::vector<float>{0.25f, -1.0f, 0.5f}));  // clamped into [-1, 1]
  }
}

TEST(DecodeWav, RefusesWhatItCannotRead) {
  // Finish still writes a valid RIFF header and sizes, so each built case fails for the reason its
  // edit introduces.
  const auto Build = [](auto&& edit) {
    WavWriter w;
    edit(w);
    return w.Finish();
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not RIFF", std::vector<std::uint8_t>(64, 'x')},
      {"8-bit", Build([](WavWriter& w) {
         w.Format(1, 1, 8000, 8);
         w.Chunk("data", {1, 2, 3, 4});
       })},
      {"no data", Build([](WavWriter& w) { w.Format(1, 1, 8000, 16); })},
      {"no format", Build([](WavWriter& w) {
         w.Chunk("data", Pcm16({1, 2}));
       })},
      {"zero channels", Build([](WavWriter& w) {
         w.Format(1, 0, 8000, 16);
         w.Chunk("data", Pcm16({1, 2}));
       })},
      {"zero rate", Build([](WavWriter& w) {
         w.Format(1, 1, 0, 16);
         w.Chunk("data", Pcm16({1, 2}));
       })},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, "x", &error)) << c.what;
    // A refusal must also say why, even for an empty file.
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A data chunk cut short keeps the whole frames it has.
  std::vector<std::uint8_t> cut = Build([](WavWriter& w) {
    w.Format(1, 1, 8000, 16);
    w.Chunk("data", Pcm16({100, 200, 300}));
  });
  // Leaves 3 of the 6 data bytes while the chunk header still claims 6: one whole 16-bit sample
  // and half of another, which is dropped.
  cut.resize(cut.size() - 3);
  // Passing null for the error is allowed.
  const std::optional<AudioClip> clip = DecodeWav(cut, "x", nullptr);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples.size(), 1u);
}

TEST(PackagedClip, FindsTheWavByResourcePathAndLogsABadOne) {
  TestHost host;
  WavWriter w;
  w.Format(1, 1, 22050, 16);
  w.Chunk("data", Pcm16({0, 1000}));
  // Files are keyed with their extension, while callers ask without it; the clip is then named
  // after the last part of the path.
  host.packaged["BGM/menu.wav"] = w.Finish();
  host.packaged["BGM/broken.wav"] = {'R', 'I', 'F', 'F'};

  const std::optional<AudioClip> menu = PackagedClip(host, "BGM/menu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->name, "menu");
  EXPECT_EQ(menu->sampleRate, 22050);
  EXPECT_FALSE(PackagedClip(host, "BGM/none"));
  // Must be checked before the broken file is asked for, since that one does write to the log.
  EXPECT_TRUE(host.log.empty());  // an absent file is no news
  EXPECT_FALSE(PackagedClip(host, "BGM/broken"));
  EXPECT_TRUE(host.Logged("BGM/broken.wav"));
}

AudioClip Clip(const char* name) { return {.name = name, .sampleRate = 32000, .samples = {0, 0.5f, 0}}; }

TEST(AudioPlayers, OneShotsOverlapAndLoopsKeepTheirVolume) {
  // Declared before the players that work on it, so it is destroyed after them.
  RecordingAudio device;
  AudioPlayers players(device);
  const SoundId hit = players.Upload(Clip("hit"));
  const SoundId music = players.Upload(Clip("music"));
  players.PlayOnce(hit, 0.8f);
  players.PlayOnce(hit, 0.8f);
  EXPECT_EQ(device.OneShots(), (std::vector<std::string>{"hit", "hit"}));

  const VoiceId loop = players.StartLoop(music, 0.165f);
  ASSERT_NE(loop, 0u);
  players.SetVolume(loop, 0.3f);
  // The id handed out by StartLoop is also the device's key for the voice, so the test can look it
  // up directly.
  EXPECT_FLOAT_EQ(device.voices[loop].volume, 0.3f);
  players.StopLoop(loop);
  EXPECT_TRUE(device.PlayingLoops().empty());
}

TEST(AudioPlayers, TwoLoopsStartInOneCall) {
  RecordingAudio device;
  AudioPlayers players(device);
  const SoundId calm = players.Upload(Clip("calm"));
  const SoundId tense = players.Upload(Clip("tense"));
  // The second loop starts at volume 0 and must still be started, so that it is already in step
  // when it is turned up.
  const std::array<VoiceId, 2> voices = players.StartLoopsInStep(calm, 0.5f, tense, 0);
  ASSERT_EQ(device.played.size(), 2u);
  EXPECT_EQ(device.played[0].group, device.played[1].group);  // started together, sample-aligned
  EXPECT_FLOAT_EQ(device.voices[voices[1]].volume, 0);
  // No loop was stopped by hand: Reset has to end both voices and release both clips.
  players.Reset();
  EXPECT_TRUE(device.PlayingLoops().empty());
  EXPECT_TRUE(device.clips.empty());
}

TEST(AudioPlayers, WithoutADeviceEverythingIsQuiet) {
  RecordingAudio device;
  device.silent = true;
  AudioPlayers players(device);
  const SoundId hit = players.Upload(Clip("hit"));
  EXPECT_EQ(hit, 0u);
  // Id 0 stands for no clip and no voice. Callers may pass it on without checking, and none of
  // these calls may reach the device as a started sound.
  players.PlayOnce(hit);
  EXPECT_EQ(players.StartLoop(hit, 1), 0u);
  const std::array<VoiceId, 2> voices = players.StartLoopsInStep(hit, 1, hit, 1);
  EXPECT_EQ(voices[0], 0u);
  players.SetVolume(voices[0], 0.5f);
  players.StopLoop(voices[1]);
  EXPECT_TRUE(device.played.empty());
}

}  // namespace
}  // namespace Tessivar::Runtime
