// The rules' key/value text store, and an in-memory implementation of it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tessivar::Core {

class IStore {
 public:
  virtual ~IStore() = default;
  // The text stored under `key`, or none when nothing is.
  virtual std::optional<std::string> Get(std::string_view key) = 0;
  // Stores `value` under `key`; a persisting store saves at once.
  virtual void Set(std::string_view key, std::string_view value) = 0;
};

class MemoryStore final : public IStore {
 public:
  std::optional<std::string> Get(std::string_view key) override;
  void Set(std::string_view key, std::string_view value) override;

 private:
  std::map<std::string, std::string, std::less<>> _d;
};

}  // namespace Tessivar::Core
