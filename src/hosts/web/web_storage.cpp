/*
 * Keeps one text under one localStorage key and turns the page's status codes into results and log
 * lines. Read and Write hand their failures to Trouble, while text that is not UTF-8 goes from
 * Read to SetAside, so that a later save does not overwrite it.
 */
#include "hosts/web/web_storage.h"

#include <cstdlib>

#include <fmt/format.h>
#include <utf8.h>

#include "hosts/web/page.h"

namespace Tessivar::Web {
namespace {

// These numbers match the status codes in page.h and must change together with them.
enum Status { DONE = 0, NOTHING = 1, BLOCKED = 2, FULL = 3 };

}  // namespace

WebStorage::WebStorage(std::string key, Log log) : key_(std::move(key)), log_(std::move(log)) {}

// Logs each kind of trouble once per object; NOTHING passes silently, since an empty storage is no
// failure.
void WebStorage::Trouble(int status, std::string_view doing) {
  if (status == BLOCKED && !blockedLogged_) {
    blockedLogged_ = true;
    log_(fmt::format("[Quorvane] the browser blocks localStorage ({}); progress is not kept", doing));
  } else if (status == FULL && !fullLogged_) {
    fullLogged_ = true;
    log_(fmt::format("[Quorvane] localStorage is full ({}); progress is not kept", doing));
  }
}

std::optional<std::string> WebStorage::Read() {
  int length = 0;
  int status = DONE;
  char* text = quorvane_storage_read(key_.c_str(), &length, &status);
  if (text == nullptr) {
    Trouble(status, "reading");
    return std::nullopt;
  }
  // Built from the reported length, so a zero byte inside the text does not cut it short.
  std::string result(text, static_cast<std::size_t>(length));
  std::free(text);
  // A lone surrogate in the stored string comes out as bytes that are not UTF-8.
  if (!utf8::is_valid(result.begin(), result.end())) {
    log_(fmt::format("[Quorvane] localStorage \"{}\" is not text", key_));
    SetAside();
    return std::nullopt;
  }
  return result;
}

bool WebStorage::Write(std::string_view text) {
  // A string_view need not end in a zero, and the copy supplies one.
  const std::string copy(text);
  const int status = quorvane_storage_write(key_.c_str(), copy.c_str(), static_cast<int>(copy.size()));
  if (status == DONE) return true;
  Trouble(status, "saving");
  return false;
}

void WebStorage::SetAside() {
  int number = 0;
  const int status = quorvane_storage_set_aside(key_.c_str(), &number);
  if (status == DONE) {
    log_(fmt::format("[Quorvane] unreadable settings moved to localStorage \"{}.bad-{}\"; starting afresh",
                     key_, number));
  } else if (status != NOTHING) {
    log_(fmt::format("[Quorvane] cannot move localStorage \"{}\" aside ({})", key_,
                     status == FULL ? "storage full" : "storage blocked"));
  }
}

}  // namespace Tessivar::Web
