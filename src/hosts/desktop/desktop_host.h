// The Host of the desktop program: the window's screen and orientation, the locale's language,
// the settings file, OpenAL sound, system fonts, no ads, and files packaged in `resources/` beside
// the program.
#pragma once

#include <string>

#include "hosts/desktop/file_storage.h"
#include "hosts/desktop/font_glyphs.h"
#include "hosts/desktop/openal_audio.h"
#include "hosts/desktop/window.h"
#include "runtime/host.h"
#include "runtime/no_ads.h"

namespace Tessivar::Desktop {

// One line on standard error: the desktop program's log, before the host exists and through it.
void LogLine(std::string_view line);

class DesktopHost final : public Runtime::Host {
 public:
  DesktopHost(Window& window, FileStorage& storage, OpenAlAudio& audio, FontGlyphs& glyphs,
              Runtime::NoAds& ads, std::string resourceFolder);

  Runtime::ScreenInfo Screen() override { return window_.Screen(); }
  // Turns the window to the orientation's shape.
  void LockOrientation(Runtime::Orientation orientation) override { window_.Turn(orientation); }
  std::string DeviceLanguage() override;
  std::string AppVersion() override;
  // One line on standard error.
  void Log(std::string_view line) override;
  // Reads `resources/<path>`; none for a missing file or a path that leaves the folder.
  std::optional<std::vector<std::uint8_t>> Packaged(std::string_view path) override;
  Runtime::Storage& Settings() override { return storage_; }
  Runtime::AudioDevice& Audio() override { return audio_; }
  Runtime::GlyphSource& Glyphs() override { return glyphs_; }
  Runtime::AdService& Ads() override { return ads_; }

 private:
  Window& window_;
  FileStorage& storage_;
  OpenAlAudio& audio_;
  FontGlyphs& glyphs_;
  Runtime::NoAds& ads_;
  std::string resources_;
};

}  // namespace Tessivar::Desktop
