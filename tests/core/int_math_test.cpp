// SPDX-License-Identifier: MIT
#include "core/int_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(IntMath, RoundHalfEven) {
  struct Case {
    long double x;
    int32_t expected;
  };
  const Case cases[] = {
      {19.5L, 20},  {12.5L, 12},   {-1.5L, -2},    {-2.5L, -2}, {2.4999L, 2},
      {2.5001L, 3}, {1e20L, kMax}, {-1e20L, kMin}, {0.0L, 0},   {2147483646.5L, 2147483646},
      {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.expected) << static_cast<double>(c.x);
}

// Wrapping is what the original fixed-width fields did; the sanitizer build checks that no
// signed overflow happens on the way.
TEST(IntMath, WrapsLikeFixedWidthFields) {
  EXPECT_EQ(WrapAdd(kMax, 1), kMin);
  EXPECT_EQ(WrapAdd(kMin, -1), kMax);
  EXPECT_EQ(WrapAdd(-5, 3), -2);
  EXPECT_EQ(Product32(1000000, 4000), -294967296);
  EXPECT_EQ(Product32(kMin, -1), kMin);
  EXPECT_EQ(Product32(-3, 7), -21);
  EXPECT_EQ(ToSlot(32768), -32768);
  EXPECT_EQ(ToSlot(65536 + 5), 5);
  EXPECT_EQ(ToSlot(-1), -1);
  EXPECT_EQ(ToSlot(-32769), 32767);
}

}  // namespace
