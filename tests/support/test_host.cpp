/*
 * Stands in for a device and drives a game on it step by step. TestEngine wires the host's
 * storage, glyphs and audio into the runtime's parts; touches wait in a queue until Frame advances
 * the clock and hands them to the loop. Drawing is separate: Render takes the draw list as it
 * stands and makes the offscreen renderer on first use.
 */
#include "tests/support/test_host.h"

#include <algorithm>

#include "runtime/ui/widget_hooks.h"
#include "tests/support/offscreen.h"

namespace Tessivar::TestSupport {

// A refused write leaves both the stored text and the count as they were.
bool MemoryStorage::Write(std::string_view value) {
  if (failWrites) return false;
  text = std::string(value);
  writes += 1;
  return true;
}

void MemoryStorage::SetAside() {
  if (!text) return;
  setAside.push_back(std::move(*text));
  // A moved-from optional still holds a value; without the reset, Read would return a leftover
  // string instead of nothing.
  text.reset();
}

// Handles start at 1, so 0 can mean no clip. Clips and voices draw on one counter: a first clip
// gets 1, and a loop started next gets 2.
std::uint32_t RecordingAudio::CreateClip(const AudioClip& clip) {
  if (silent) return 0;
  const std::uint32_t handle = nextHandle_++;
  clips[handle] = clip;
  return handle;
}

void RecordingAudio::PlayOnce(std::uint32_t clip, float volume) {
  const auto it = clips.find(clip);
  if (it == clips.end()) return;
  // Keeps the clip's name rather than its handle, so the record stays readable after DestroyClip.
  played.push_back({.clip = it->second.name, .volume = volume, .loop = false, .group = 0});
}

// The result matches `ids` in length and order, with 0 for an unknown clip. The call uses up a
// group number even if nothing starts.
std::vector<std::uint32_t> RecordingAudio::StartLoops(std::span<const std::uint32_t> ids,
                                                      std::span<const float> volumes) {
  std::vector<std::uint32_t> result;
  const std::uint64_t group = nextGroup_++;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto it = clips.find(ids[i]);
    if (it == clips.end()) {
      result.push_back(0);
      continue;
    }
    // Missing volumes count as full: two ids with the volumes {0.3} play at 0.3 and 1.0.
    const float volume = i < volumes.size() ? volumes[i] : 1.0f;
    const std::uint32_t voice = nextHandle_++;
    voices[voice] = {.clip = it->second.name, .volume = volume, .playing = true};
    played.push_back({.clip = it->second.name, .volume = volume, .loop = true, .group = group});
    result.push_back(voice);
  }
  return result;
}

// Changes the voice only; its entry in `played` keeps the volume it started with.
void RecordingAudio::SetVolume(std::uint32_t voice, float volume) {
  const auto it = voices.find(voice);
  if (it != voices.end()) it->second.volume = volume;
}

// The voice stays in the map, marked as stopped, and PlayingLoops passes over it.
void RecordingAudio::StopVoice(std::uint32_t voice) {
  const auto it = voices.find(voice);
  if (it != voices.end()) it->second.playing = false;
}

std::vector<std::string> RecordingAudio::OneShots() const {
  std::vector<std::string> names;
  for (const Played& p : played) {
    if (!p.loop) names.push_back(p.clip);
  }
  return names;
}

std::vector<std::string> RecordingAudio::PlayingLoops() const {
  std::vector<std::string> names;
  // The map is sorted by handle and handles rise, so the names come in the order the loops
  // started.
  for (const auto& [handle, voice] : voices) {
    if (voice.playing) names.push_back(voice.clip);
  }
  return names;
}

std::optional<GlyphBitmap> BlockGlyphs::Glyph(char32_t codePoint, int pixelSize, bool bold,
                                              std::string_view) {
  if (std::find(missing.begin(), missing.end(), codePoint) != missing.end()) return std::nullopt;
  GlyphBitmap glyph;
  const bool wide = codePoint >= 0x2E80;  // CJK and symbols take a full em
  glyph.advance = static_cast<float>(pixelSize) * (wide ? 1.0f : 0.6f);
  if (codePoint == U' ') return glyph;
  // At size 20 a narrow character advances 12 and is 11 wide, leaving a one-pixel gap; bold fills
  // all 12.
  glyph.width = std::max(1, static_cast<int>(glyph.advance) - (bold ? 0 : 1));
  // Multiplying first matters in integers: 20 * 7 / 10 is 14, while 7 / 10 alone would be 0.
  glyph.height = std::max(1, pixelSize * 7 / 10);
  glyph.left = 0;
  glyph.top = glyph.height;
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 255);
  return glyph;
}

FontMetrics BlockGlyphs::Metrics(int pixelSize, bool, std::string_view) {
  const float size = static_cast<float>(pixelSize);
  return {.ascent = size * 0.8f, .descent = size * 0.2f, .lineHeight = size * 1.2f};
}

void TestHost::SetScreen(int width, int height, float dpi) {
  screen = {.width = width,
            .height = height,
            .dpi = dpi,
            .safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)}};
}

std::optional<std::vector<std::uint8_t>> TestHost::Packaged(std::string_view path) {
  const auto it = packaged.find(path);
  if (it == packaged.end()) return std::nullopt;
  return it->second;
}

bool TestHost::Logged(std::string_view part) const {
  return std::any_of(log.begin(), log.end(),
                     [part](const std::string& line) { return line.find(part) != std::string::npos; });
}

TestEngine::TestEngine(App& app) : TestEngine(app, Options{}) {}

// The order matters: saved text and glyph source go into the host before the parts that are handed
// them, and the context needs settings and ui to exist before it dereferences them.
TestEngine::TestEngine(App& app, Options options) : random(options.seed), app_(app) {
  host.storage.text = std::move(options.savedSettings);
  if (options.glyphs != nullptr) host.glyphs = options.glyphs;
  ui = std::make_unique<UiSystem>(host.Glyphs(), resources);
  settings =
      std::make_unique<Runtime::Settings>(host.storage, [this](std::string_view line) { host.Log(line); });
  context = std::make_unique<Context>(host, scene, resources, draw, *settings, *ui, audio, random);
  loop = std::make_unique<FrameLoop>(app_, *context, WidgetHooks(std::move(options.hooks)));
}

// Defined here because the header only declares OffscreenRenderer, and its unique_ptr needs the
// full type to delete it.
TestEngine::~TestEngine() = default;

bool TestEngine::RenderPng(const std::string& path) { return Render() && WritePng(picture_, path); }

// A failed attempt leaves `offscreen_` null, so the next call tries again. Runs no frame itself.
bool TestEngine::Render() {
  if (!offscreen_) {
    std::string error;
    offscreen_ = OffscreenRenderer::Create(&error);
    if (!offscreen_) {
      host.Log("no offscreen OpenGL ES 3: " + error);
      return false;
    }
  }
  picture_ = offscreen_->Render(draw, resources, host.screen.width, host.screen.height);
  return true;
}

const Runtime::Renderer::Stats& TestEngine::LastRenderStats() const {
  // Gives the returned reference something lasting to point to before any renderer exists.
  static const Runtime::Renderer::Stats none;
  return offscreen_ ? offscreen_->LastStats() : none;
}

void TestEngine::Start() { loop->Start(now); }

void TestEngine::Frame(double seconds) {
  now += seconds;
  std::vector<Pointer> pointers;
  // The swap empties the queue before the frame runs, so touches added during the frame wait for
  // the next one.
  pointers.swap(queued_);
  loop->Frame(now, pointers);
}

void TestEngine::Frames(int count, double seconds) {
  for (int i = 0; i < count; ++i) Frame(seconds);
}

void TestEngine::Down(Vec2 position, int id) { queued_.push_back({Pointer::Phase::Down, id, position}); }
void TestEngine::Move(Vec2 position, int id) { queued_.push_back({Pointer::Phase::Move, id, position}); }
void TestEngine::Up(Vec2 position, int id) { queued_.push_back({Pointer::Phase::Up, id, position}); }

// Moves the clock on by two frames, 1/30 s. Touches queued earlier go out in the first, ahead of
// the press.
void TestEngine::Tap(Vec2 position, int id) {
  Down(position, id);
  Frame();
  Up(position, id);
  Frame();
}

}  // namespace Tessivar::TestSupport
