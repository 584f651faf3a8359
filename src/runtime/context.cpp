#include "runtime/context.h"

namespace Tessivar::Runtime {

void EngineRandom::Seed(std::uint32_t seed) {
  // Spread the seed over the whole state (splitmix32 steps), so that nearby seeds differ at once
  // and the state is never all zero.
  std::uint32_t x = seed;
  for (std::uint32_t& word : s_) {
    x += 0x9E3779B9u;
    std::uint32_t z = x;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    word = z ^ (z >> 16);
  }
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t EngineRandom::Next() {
  std::uint32_t t = s_[3];
  const std::uint32_t s = s_[0];
  s_[3] = s_[2];
  s_[2] = s_[1];
  s_[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  s_[0] = t ^ s ^ (s >> 19);
  return s_[0];
}

float EngineRandom::Value() {
  // 2^23 + 1 evenly spaced values, 0 and 1 included, each exact in a float.
  const std::uint32_t n = Next() % 8388609u;
  return static_cast<float>(n) / 8388608.0f;
}

int EngineRandom::Range(int low, int high) {
  if (high <= low) return low;
  const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
  return static_cast<int>(static_cast<std::uint32_t>(low) + Next() % span);
}

}  // namespace Tessivar::Runtime
