// Shared helpers of the duel tests: a random source that counts its draws and a room set up on a
// chosen stage and level.
#pragma once

#include <memory>
#include <string>

#include "core/duel/duel_state.h"

namespace Tessivar::Core::DuelTest {

class CountingRng final : public IRng {
 public:
  explicit CountingRng(std::int64_t seed) : inner_(seed) {}
  double Next() override {
    ++draws;
    return inner_.Next();
  }
  int draws = 0;

 private:
  SeededRng inner_;
};

// A random source that replays a list of values, then repeats the last one.
class ScriptRng final : public IRng {
 public:
  explicit ScriptRng(std::vector<double> values) : values_(std::move(values)) {}
  double Next() override {
    ++draws;
    if (values_.empty()) return 0;
    const double v = values_[std::min(next_, values_.size() - 1)];
    ++next_;
    return v;
  }
  int draws = 0;

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

inline std::string CampText(int stage, int level) {
  return "stage=" + std::to_string(stage) + ";level=" + std::to_string(level) + ";done=0;loot=;story=";
}

}  // namespace Tessivar::Core::DuelTest
