// SPDX-License-Identifier: MIT
#include "core/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

int32_t Scaled(std::mt19937& gen, int32_t n) {
  return static_cast<int32_t>((static_cast<uint64_t>(gen()) * static_cast<uint64_t>(n)) >> 32);
}

// Saved games and the bot's tests depend on the exact sequence of std::mt19937, across
// several refills of the generator's block and after a reseed.
TEST(RandomSource, DrawsTheSequenceOfMt19937) {
  for (const uint64_t seed : {0ull, 1ull, 42ull, 5489ull, 0xFFFFFFFFull, 0x1234567890ull}) {
    SCOPED_TRACE(seed);
    RandomSource source(seed);
    std::mt19937 reference(static_cast<uint32_t>(seed));
    for (int i = 0; i < 3000; ++i) {
      const int32_t n = i % 3 == 0 ? 6 : (i % 3 == 1 ? 1000000 : 2147483647);
      ASSERT_EQ(source.Random(n), Scaled(reference, n)) << "draw " << i;
    }
    source.Reseed();
    reference.seed(static_cast<uint32_t>(seed));
    for (int i = 0; i < 700; ++i) ASSERT_EQ(source.Random(6), Scaled(reference, 6));
  }
}

TEST(RandomSource, NonPositiveRangeGivesZeroWithoutDrawing) {
  RandomSource source(7);
  std::mt19937 reference(7);
  EXPECT_EQ(source.Random(0), 0);
  EXPECT_EQ(source.Random(-5), 0);
  EXPECT_EQ(source.Random(6), Scaled(reference, 6));
}

}  // namespace
