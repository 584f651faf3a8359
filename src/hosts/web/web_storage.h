// The saved settings in the browser's localStorage, under one key. Where the browser blocks the
// storage or it is full, the game plays on without keeping progress and says so once in the log.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/host.h"

namespace Tessivar::Web {

class WebStorage final : public Runtime::Storage {
 public:
  using Log = std::function<void(std::string_view)>;

  WebStorage(std::string key, Log log);

  // The stored text; none when nothing is stored or the storage is blocked. Text that is not UTF-8
  // is set aside first.
  std::optional<std::string> Read() override;
  // One setItem, which replaces the old text whole or leaves it; false when blocked or full.
  bool Write(std::string_view text) override;
  // Moves the text to `<key>.bad-<n>` with the first n not taken, so no earlier copy is replaced.
  void SetAside() override;

  const std::string& Key() const { return key_; }

 private:
  void Trouble(int status, std::string_view doing);

  std::string key_;
  Log log_;
  bool blockedLogged_ = false;
  bool fullLogged_ = false;
};

}  // namespace Tessivar::Web
