// What the runtime needs of the platform it runs on. The desktop, the browser and the test host
// each implement these; nothing else in the game touches a platform library.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio_clip.h"
#include "runtime/image.h"
#include "runtime/math.h"

namespace Tessivar::Runtime {

enum class Orientation : std::uint8_t { Portrait, LandscapeLeft };

struct ScreenInfo {
  int width = 0;    // pixels
  int height = 0;   // pixels
  float dpi = 160;  // pixels per inch
  Rect safeArea;    // pixels, origin at the bottom-left
};

// The saved settings as one text document.
class Storage {
 public:
  virtual ~Storage() = default;
  // The last text saved, or none when nothing was ever saved. Unreadable content is set aside by
  // the host (never overwritten) and reads as none.
  virtual std::optional<std::string> Read() = 0;
  // Replaces the saved text as a whole: after a crash at any moment the old or the new text is
  // found, never a mixture. False when it could not be written; the old text then stays.
  virtual bool Write(std::string_view text) = 0;
  // Moves saved text that could not be understood out of the way under another name, so that the
  // next Write starts afresh without destroying it.
  virtual void SetAside() = 0;
};

// Sound output. Handles are small numbers owned by the device; 0 is never a valid handle.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Uploads a clip; 0 when the device has no sound (the game then runs silent).
  virtual std::uint32_t CreateClip(const AudioClip& clip) = 0;
  virtual void DestroyClip(std::uint32_t clip) = 0;
  // Plays a clip once; several may overlap.
  virtual void PlayOnce(std::uint32_t clip, float volume) = 0;
  // Starts looping voices together, sample-aligned; returns one voice handle per clip (0 for none).
  virtual std::vector<std::uint32_t> StartLoops(std::span<const std::uint32_t> clips,
                                                std::span<const float> volumes) = 0;
  virtual void SetVolume(std::uint32_t voice, float volume) = 0;
  virtual void StopVoice(std::uint32_t voice) = 0;
  // Silences all output while the game is hidden or interrupted, and brings it back.
  virtual void Pause(bool paused) = 0;
};

// One rasterised glyph: an 8-bit coverage bitmap, rows from the top, with its placement.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;       // pixels from the pen to the bitmap's left edge
  int top = 0;        // pixels from the baseline up to the bitmap's top edge
  float advance = 0;  // pixels the pen moves on
  std::vector<std::uint8_t> coverage;
};

struct FontMetrics {
  float ascent = 0;   // pixels above the baseline
  float descent = 0;  // pixels below the baseline, positive
  float lineHeight = 0;
};

// Fonts of the platform. `language` is the current text language ("ja", "zh", …) so that Han
// characters take the right regional forms.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyph of a code point at a pixel size, falling back across the platform's fonts; none when
  // no font has it.
  virtual std::optional<GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                           std::string_view language) = 0;
  virtual FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) = 0;
  // The name of the font that text in `language` is set in, for the logs; empty when unknown.
  virtual std::string FontName(std::string_view /*language*/) { return {}; }
};

// A rewarded-advertisement network. Callbacks arrive on the main thread, from the host's main loop,
// never inside the call that asked for them.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  // Requests an ad for a unit; `loaded(true)` once one is ready, `loaded(false)` on failure.
  virtual void Load(std::string_view unitId, std::function<void(bool)> loaded) = 0;
  virtual bool CanShow() = 0;
  // Shows the loaded ad; `closed` and `failed` may both come, in any order, or neither.
  virtual void Show(std::function<void()> rewarded, std::function<void()> closed,
                    std::function<void()> failed) = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual ScreenInfo Screen() = 0;
  virtual void LockOrientation(Orientation orientation) = 0;
  // The device's language as a BCP 47 tag ("en-US", "zh-Hant-TW", "pt-BR").
  virtual std::string DeviceLanguage() = 0;
  virtual std::string AppVersion() = 0;
  // One line of the platform log.
  virtual void Log(std::string_view line) = 0;
  // A file packaged with the game, by its resource path ("BGM/menu.wav"); none when absent.
  virtual std::optional<std::vector<std::uint8_t>> Packaged(std::string_view path) = 0;
  virtual Storage& Settings() = 0;
  virtual AudioDevice& Audio() = 0;
  virtual GlyphSource& Glyphs() = 0;
  virtual AdService& Ads() = 0;
};

}  // namespace Tessivar::Runtime
