// The rules' only source of randomness, and a seeded stand-alone implementation of it.
#pragma once

#include <cstdint>

namespace Tessivar::Core {

class IRng {
 public:
  virtual ~IRng() = default;
  // A uniformly distributed number in [0, 1), never 1.
  virtual double Next() = 0;
};

// A linear congruential source: the same seed always gives the same sequence.
class SeededRng final : public IRng {
 public:
  explicit SeededRng(std::int64_t seed);
  double Next() override;
  std::int64_t State() const { return _s; }

 private:
  std::int64_t _s;
};

}  // namespace Tessivar::Core
