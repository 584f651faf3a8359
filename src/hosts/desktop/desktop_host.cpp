/*
 * Supplies the desktop answers to the runtime's Host interface: language, version, log lines and
 * packaged files.
 */
#include "hosts/desktop/desktop_host.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "hosts/desktop/device_language.h"

namespace Tessivar::Desktop {

// Only the folder string is owned; the services are references and must outlive the host.
DesktopHost::DesktopHost(Window& window, FileStorage& storage, OpenAlAudio& audio, FontGlyphs& glyphs,
                         Runtime::NoAds& ads, std::string resourceFolder)
    : window_(window),
      storage_(storage),
      audio_(audio),
      glyphs_(glyphs),
      ads_(ads),
      resources_(std::move(resourceFolder)) {}

// The qualifier is needed: the bare name would find this member and recurse.
std::string DesktopHost::DeviceLanguage() { return Desktop::DeviceLanguage(); }

std::string DesktopHost::AppVersion() { return QUORVANE_VERSION; }

void LogLine(std::string_view line) {
  // The precision bounds the read, as a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void DesktopHost::Log(std::string_view line) { LogLine(line); }

std::optional<std::vector<std::uint8_t>> DesktopHost::Packaged(std::string_view path) {
  // Any ".." is refused, even inside a name such as "a..b".
  if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
  std::ifstream in(resources_ + "/" + std::string(path), std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Tessivar::Desktop
