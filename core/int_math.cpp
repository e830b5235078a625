// SPDX-License-Identifier: MIT
#include "core/int_math.h"

#include <cmath>
#include <limits>

// A NaN gives 0 and a value at or beyond either end of the 32-bit range is pinned to that end, so
// the casts below never see a number they cannot hold.
int32_t RoundHalfEven(long double x) {
  if (std::isnan(x)) return 0;
  constexpr long double kMin = std::numeric_limits<int32_t>::min();
  constexpr long double kMax = std::numeric_limits<int32_t>::max();
  if (x <= kMin) return std::numeric_limits<int32_t>::min();
  if (x >= kMax) return std::numeric_limits<int32_t>::max();
  const long double low = std::floor(x);
  const long double diff = x - low;
  int64_t r = static_cast<int64_t>(low);
  // An exact .5 rounds up only from an odd floor: 2.5 floors to 2 and stays 2, 3.5 floors to 3 and
  // becomes 4, and -2.5 floors to -3, which is odd, and becomes -2.
  if (diff > 0.5L || (diff == 0.5L && r % 2 != 0)) ++r;
  return static_cast<int32_t>(r);
}
