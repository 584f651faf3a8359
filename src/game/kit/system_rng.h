// The live random source of the rules: a generator seeded from the clock, so no two runs repeat.
#pragma once

#include <random>

#include "core/random.h"

namespace Tessivar::Game {

class SystemRng final : public Core::IRng {
 public:
  SystemRng();
  double Next() override;  // in [0, 1)

 private:
  std::mt19937_64 r_;
};

}  // namespace Tessivar::Game
