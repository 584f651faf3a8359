/*
 * Answers the runtime's host calls by asking the page and converting what comes back. The storage,
 * audio, glyph and ad services are held by reference, so they must outlive the host.
 */
#include "hosts/web/web_host.h"

#include <cstdlib>

#include "hosts/web/page.h"

namespace Tessivar::Web {

WebHost::WebHost(WebStorage& storage, WebAudio& audio, CanvasGlyphs& glyphs, Runtime::NoAds& ads)
    : storage_(storage), audio_(audio), glyphs_(glyphs), ads_(ads) {}

Runtime::ScreenInfo WebHost::Screen() {
  int values[6] = {};
  const float ratio = quorvane_page_screen(values);
  auto f = [](int v) { return static_cast<float>(v); };
  // A device pixel ratio of 3 gives 480 dots per inch.
  return {.width = values[0],
          .height = values[1],
          .dpi = 160 * ratio,
          .safeArea = {.x = f(values[2]), .y = f(values[3]), .width = f(values[4]), .height = f(values[5])}};
}

void WebHost::LockOrientation(Runtime::Orientation orientation) {
  quorvane_page_lock(orientation == Runtime::Orientation::Portrait ? 0 : 1);
}

std::string WebHost::DeviceLanguage() {
  char tag[64] = {};
  quorvane_page_language(tag, sizeof tag);
  // The zeroed buffer reads as an empty tag when nothing was written, and English stands in.
  return tag[0] != '\0' ? std::string(tag) : std::string("en");
}

std::string WebHost::AppVersion() { return QUORVANE_VERSION; }

void WebHost::Log(std::string_view line) { quorvane_page_log(line.data(), static_cast<int>(line.size())); }

std::optional<std::vector<std::uint8_t>> WebHost::Packaged(std::string_view path) {
  int length = 0;
  std::uint8_t* bytes = quorvane_page_packaged(path.data(), static_cast<int>(path.size()), &length);
  if (bytes == nullptr) return std::nullopt;
  std::vector<std::uint8_t> file(bytes, bytes + length);
  // The bytes come from malloc, so they go back through free, after the copy.
  std::free(bytes);
  return file;
}

}  // namespace Tessivar::Web
