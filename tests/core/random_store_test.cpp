/*
 * Pins the seeded generator's exact arithmetic, the store's distinction between a missing and an
 * empty value, and what ParseInt refuses.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "core/store.h"
#include "core/text/parse.h"

namespace Tessivar::Core {
namespace {

TEST(SeededRng, DegenerateSeedsStartFromOne) {
  // Worked from state 1: 1103515245 + 12345 = 1103527590 fits in 31 bits, so nothing wraps in the
  // expected value.
  const double first = (1103515245.0 + 12345.0) / 2147483647.0;
  for (std::int64_t seed : {0LL, 1LL, 1LL << 31, (1LL << 31) + 1}) {
    SeededRng rng(seed);
    EXPECT_EQ(rng.State(), 1) << seed;
    EXPECT_DOUBLE_EQ(rng.Next(), first) << seed;
  }
}

TEST(SeededRng, SameSeedSameSequenceAlwaysBelowOne) {
  SeededRng a(12345), b(12345);
  for (int i = 0; i < 100000; ++i) {
    const double x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

TEST(SeededRng, WrapsIn32Bits) {
  SeededRng rng(2147483646);
  rng.Next();
  // Unsigned arithmetic wraps at 32 bits, and the mask then keeps the low 31.
  const std::uint32_t expected = (2147483646u * 1103515245u + 12345u) & 0x7fffffffu;
  EXPECT_EQ(rng.State(), static_cast<std::int64_t>(expected));
}

TEST(MemoryStore, AbsentAndEmptyDiffer) {
  MemoryStore store;
  EXPECT_FALSE(store.Get("k").has_value());
  store.Set("k", "");
  EXPECT_EQ(store.Get("k"), "");
  store.Set("k", "v");
  EXPECT_EQ(store.Get("k"), "v");
}

TEST(ParseInt, AcceptsOnlyWholeDecimalNumbers) {
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt(" -7\t"), -7);
  EXPECT_EQ(ParseInt("+3"), 3);
  // 99999999999 is all digits but too large for an int, so it is refused rather than cut down.
  for (const char* bad : {"", " ", "4x", "1.5", "+-3", "--1", "99999999999", "0x10"}) {
    EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace Tessivar::Core
