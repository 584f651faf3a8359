#include "core/random.h"

#include <cmath>

namespace Tessivar::Core {

namespace {
constexpr std::int64_t MASK = 2147483647;
}

SeededRng::SeededRng(std::int64_t seed) : _s(seed & MASK) {
  if (_s == 0 || _s == 1) _s = 1;
}

double SeededRng::Next() {
  const std::uint32_t x = static_cast<std::uint32_t>(_s) * 1103515245u + 12345u;
  _s = static_cast<std::int64_t>(x) & MASK;
  // Once in its period the state reaches 2^31 - 1, which would give exactly 1; callers index with
  // floor(Next() * n), so that one draw gives the largest double below 1 instead.
  if (_s == MASK) return std::nextafter(1.0, 0.0);
  return static_cast<double>(_s) / 2147483647.0;
}

}  // namespace Tessivar::Core
