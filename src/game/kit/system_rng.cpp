#include "game/kit/system_rng.h"

#include <chrono>

namespace Tessivar::Game {

SystemRng::SystemRng()
    : r_(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

// The top 53 bits as a fraction: uniform, and never 1.
double SystemRng::Next() { return static_cast<double>(r_() >> 11) * 0x1p-53; }

}  // namespace Tessivar::Game
