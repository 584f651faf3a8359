// A host for tests: a virtual clock, injected touches, a chosen screen and safe area, storage in
// memory, sounds recorded instead of played, and on request the real renderer drawing offscreen
// into a PNG. A whole game runs on it at full speed without drawing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/app.h"
#include "runtime/audio_players.h"
#include "runtime/context.h"
#include "runtime/frame_loop.h"
#include "runtime/host.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::TestSupport {

using namespace Tessivar::Runtime;

// Storage in memory; writes can be made to fail, as on a full disk.
class MemoryStorage : public Storage {
 public:
  std::optional<std::string> text;
  bool failWrites = false;
  int writes = 0;
  std::vector<std::string> setAside;  // what SetAside moved away, oldest first

  std::optional<std::string> Read() override { return text; }
  bool Write(std::string_view value) override;
  void SetAside() override;
};

// A sound device that plays nothing and remembers everything it was asked to do.
class RecordingAudio : public AudioDevice {
 public:
  struct Played {
    std::string clip;  // the clip's name
    float volume = 0;
    bool loop = false;
    std::uint64_t group = 0;  // loops started by one StartLoops call share a group
  };
  struct Voice {
    std::string clip;
    float volume = 0;
    bool playing = true;
  };

  bool silent = false;  // true: behaves like a machine without a sound device
  bool paused = false;
  std::map<std::uint32_t, AudioClip> clips;
  std::vector<Played> played;
  std::map<std::uint32_t, Voice> voices;

  std::uint32_t CreateClip(const AudioClip& clip) override;
  void DestroyClip(std::uint32_t clip) override { clips.erase(clip); }
  void PlayOnce(std::uint32_t clip, float volume) override;
  std::vector<std::uint32_t> StartLoops(std::span<const std::uint32_t> ids,
                                        std::span<const float> volumes) override;
  void SetVolume(std::uint32_t voice, float volume) override;
  void StopVoice(std::uint32_t voice) override;
  void Pause(bool value) override { paused = value; }

  // The names of the clips played once, in order.
  std::vector<std::string> OneShots() const;
  // The loops that are playing now, by clip name.
  std::vector<std::string> PlayingLoops() const;

 private:
  std::uint32_t nextHandle_ = 1;
  std::uint64_t nextGroup_ = 1;
};

// Boxes for glyphs: every code point is a filled block, so layout can be tested without fonts.
// Code points listed in `missing` have no glyph.
class BlockGlyphs : public GlyphSource {
 public:
  std::vector<char32_t> missing;
  std::optional<GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                   std::string_view language) override;
  FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) override;
};

// An ad network that never has an ad, answering at once.
class NoAds : public AdService {
 public:
  void Initialize(std::function<void()> done) override { done(); }
  void Load(std::string_view, std::function<void(bool)> loaded) override { loaded(false); }
  bool CanShow() override { return false; }
  void Show(std::function<void()>, std::function<void()>, std::function<void()> failed) override { failed(); }
};

class TestHost : public Host {
 public:
  ScreenInfo screen{.width = 440, .height = 950, .dpi = 160, .safeArea = {0, 0, 440, 950}};
  std::optional<Orientation> lockedOrientation;
  std::string language = "en-US";
  std::string version = "0.1.0";
  std::vector<std::string> log;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> packaged;  // by resource path
  MemoryStorage storage;
  RecordingAudio audio;
  BlockGlyphs blockGlyphs;
  GlyphSource* glyphs = &blockGlyphs;  // may be pointed at a real font source
  NoAds noAds;
  AdService* ads = &noAds;

  // A screen of that size with the safe area covering all of it.
  void SetScreen(int width, int height, float dpi = 160);

  ScreenInfo Screen() override { return screen; }
  void LockOrientation(Orientation orientation) override { lockedOrientation = orientation; }
  std::string DeviceLanguage() override { return language; }
  std::string AppVersion() override { return version; }
  void Log(std::string_view line) override { log.emplace_back(line); }
  std::optional<std::vector<std::uint8_t>> Packaged(std::string_view path) override;
  Storage& Settings() override { return storage; }
  AudioDevice& Audio() override { return audio; }
  GlyphSource& Glyphs() override { return *glyphs; }
  AdService& Ads() override { return *ads; }

  bool Logged(std::string_view part) const;
};

class OffscreenRenderer;

// A running game on the test host: the runtime's parts wired together, driven by a virtual clock.
// Frames run only when asked for; drawing happens only on RenderPng. An app that keeps parts bound
// to the context (a mode's widgets, say) must be destroyed before the engine, as on the real host.
class TestEngine {
 public:
  struct Options {
    std::uint32_t seed = 12345;
    // Hooks beside the widgets' own (see WidgetHooks).
    FrameHooks hooks;
    // The fonts of the host and its widgets; boxes when none.
    GlyphSource* glyphs = nullptr;
    std::optional<std::string> savedSettings;  // what the storage holds at start
  };

  explicit TestEngine(App& app);
  TestEngine(App& app, Options options);
  ~TestEngine();

  TestHost host;
  Scene scene;
  Resources resources;
  DrawList draw;
  std::unique_ptr<Runtime::Settings> settings;
  std::unique_ptr<UiSystem> ui;
  AudioPlayers audio{host.audio};
  EngineRandom random;
  std::unique_ptr<Context> context;
  std::unique_ptr<FrameLoop> loop;

  double now = 0;  // the virtual clock, seconds

  // Runs the start hooks (once; the first Frame does it too).
  void Start();
  // Advances the clock by `seconds`, then runs one frame with the pointers queued since the last.
  void Frame(double seconds = 1.0 / 60);
  void Frames(int count, double seconds = 1.0 / 60);

  // Pointer events for the next frame, in screen pixels from the bottom-left.
  void Down(Vec2 position, int id = 0);
  void Move(Vec2 position, int id = 0);
  void Up(Vec2 position, int id = 0);
  // A press and a release one frame apart at the same point.
  void Tap(Vec2 position, int id = 0);

  // Draws the current draw list with the real renderer offscreen, at the host's screen size, and
  // writes it to `path`; false (with a log line) when no OpenGL ES 3 context could be had.
  bool RenderPng(const std::string& path);
  // The same without the file: the picture is in LastPicture.
  bool Render();
  // What the renderer counted in the last RenderPng, with the GPU objects it then held.
  const Runtime::Renderer::Stats& LastRenderStats() const;
  // The last rendered picture, rows from the bottom.
  const Image& LastPicture() const { return picture_; }

 private:
  App& app_;
  std::vector<Pointer> queued_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
  Image picture_;
};

}  // namespace Tessivar::TestSupport
