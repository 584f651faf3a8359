#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "hosts/desktop/openal_audio.h"

namespace Tessivar::Desktop {
namespace {

namespace fs = std::filesystem;

// OpenAL Soft reads its configuration once, on first use: record everything to a mono WAV file
// at the clips' own rate, so that the samples come out as they were mixed, without resampling.
const fs::path RECORDING = fs::temp_directory_path() / ("openal-test-" + std::to_string(getpid()) + ".wav");
const bool RECORDING_SET_UP = [] {
  const fs::path conf = fs::temp_directory_path() / ("openal-test-" + std::to_string(getpid()) + ".conf");
  std::ofstream(conf) << "[general]\nchannels = mono\nfrequency = 32000\nsample-type = float32\n"
                         "output-limiter = false\n[wave]\nfile = "
                      << RECORDING.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return true;
}();

Runtime::AudioClip Tone(float sign) {
  Runtime::AudioClip clip{.name = "tone", .sampleRate = 32000, .samples = {}};
  for (int i = 0; i < 3200; ++i) {
    clip.samples.push_back(sign * 0.5f * static_cast<float>(std::sin(2 * 3.14159265 * 440 * i / 32000.0)));
  }
  return clip;
}

// The float samples of the recording's data chunk.
std::vector<float> ReadRecording() {
  std::ifstream in(RECORDING, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t data = bytes.find("data");
  if (data == std::string::npos) return {};
  std::vector<float> samples((bytes.size() - data - 8) / sizeof(float));
  std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * sizeof(float));
  return samples;
}

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(OpenAlAudio, WithoutADeviceEverythingIsSilentAndHarmless) {
  OpenAlAudio audio("no such device");
  ASSERT_TRUE(audio.Silent());
  const std::uint32_t clip = audio.CreateClip(Tone(1));
  EXPECT_EQ(clip, 0u);
  audio.PlayOnce(clip, 1);
  const std::uint32_t clips[] = {clip, clip};
  const float volumes[] = {1, 1};
  EXPECT_EQ(audio.StartLoops(clips, volumes), (std::vector<std::uint32_t>{0, 0}));
  audio.SetVolume(0, 0.5f);
  audio.StopVoice(0);
  audio.Pause(true);
  audio.Pause(false);
  audio.DestroyClip(clip);
}

// One recording: two loops that cancel when in step, then two overlapping one-shots.
std::vector<float> RecordLoopsThenOneShots() {
  {
    OpenAlAudio audio;
    EXPECT_FALSE(audio.Silent());
    const std::uint32_t up = audio.CreateClip(Tone(1));
    const std::uint32_t down = audio.CreateClip(Tone(-1));
    EXPECT_NE(up, 0u);
    EXPECT_NE(down, 0u);

    // A tone and its negation cancel to silence only when they run on the same sample.
    const std::uint32_t clips[] = {up, down};
    const float volumes[] = {0.8f, 0.8f};
    const std::vector<std::uint32_t> voices = audio.StartLoops(clips, volumes);
    EXPECT_EQ(voices.size(), 2u);
    if (voices.size() == 2) {
      EXPECT_NE(voices[0], voices[1]);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    for (std::uint32_t voice : voices) audio.StopVoice(voice);
    audio.PlayOnce(up, 1);
    audio.PlayOnce(up, 1);  // overlapping one-shots add up
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio.DestroyClip(up);
    audio.DestroyClip(down);
  }
  std::vector<float> samples = ReadRecording();
  fs::remove(RECORDING);
  return samples;
}

TEST(OpenAlAudio, LoopsStartInStepAndOneShotsAreHeard) {
  ASSERT_TRUE(RECORDING_SET_UP);
  // The two one-shots start together only when both calls land in one mixing period, which a busy
  // machine does not always give; the loops are started in step by the device itself, every time.
  bool oneShotsOverlapped = false;
  for (int attempt = 0; attempt < 3 && !oneShotsOverlapped; ++attempt) {
    const std::vector<float> samples = RecordLoopsThenOneShots();
    ASSERT_GT(samples.size(), 16000u);
    // 400 ms of cancelling loops, then about 100 ms of the two one-shots of 0.5 each.
    const auto loud =
        std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) > 0.01f; });
    EXPECT_GT(loud, 2000) << "no one-shot heard";
    EXPECT_LT(loud, 12000) << "the two loops are out of step";
    EXPECT_LT(Peak(samples), 1.01f);
    oneShotsOverlapped = Peak(samples) > 0.9f;
  }
  EXPECT_TRUE(oneShotsOverlapped) << "overlapping one-shots must add up";
}

}  // namespace
}  // namespace Tessivar::Desktop
