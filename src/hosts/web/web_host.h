// The Host of the phone version: the page's canvas and safe area, the browser's language,
// localStorage, Web Audio, the phone's fonts, no ads, and the files the page fetched before the start.
#pragma once

#include <string>

#include "hosts/web/canvas_glyphs.h"
#include "hosts/web/web_audio.h"
#include "hosts/web/web_storage.h"
#include "runtime/host.h"
#include "runtime/no_ads.h"

namespace Tessivar::Web {

class WebHost final : public Runtime::Host {
 public:
  WebHost(WebStorage& storage, WebAudio& audio, CanvasGlyphs& glyphs, Runtime::NoAds& ads);

  // The canvas in device pixels; the dots per inch take a CSS pixel as a 160th of an inch, which is
  // about what phones make of it.
  Runtime::ScreenInfo Screen() override;
  // Turns the page where the browser lets it, and letterboxes it into that shape where not.
  void LockOrientation(Runtime::Orientation orientation) override;
  // The first of the browser's preferred languages.
  std::string DeviceLanguage() override;
  std::string AppVersion() override;
  // One line on the browser's console.
  void Log(std::string_view line) override;
  // A file of the site's `resources/` folder, fetched before the game started.
  std::optional<std::vector<std::uint8_t>> Packaged(std::string_view path) override;
  Runtime::Storage& Settings() override { return storage_; }
  Runtime::AudioDevice& Audio() override { return audio_; }
  Runtime::GlyphSource& Glyphs() override { return glyphs_; }
  Runtime::AdService& Ads() override { return ads_; }

 private:
  WebStorage& storage_;
  WebAudio& audio_;
  CanvasGlyphs& glyphs_;
  Runtime::NoAds& ads_;
};

}  // namespace Tessivar::Web
