// Full-screen stories give coordinates for a 1920 x 1080 screen; these map them to the
// window's client area.
#include <cmath>
#include <cstdint>
#include <limits>

#include "script/layout_bounds.h"
#include "script/parser.h"
#include "script/scaling.h"

int32_t RoundHalfEven(long double x) {
  if (std::isnan(x)) return 0;
  constexpr long double kMin = std::numeric_limits<int32_t>::min();
  constexpr long double kMax = std::numeric_limits<int32_t>::max();
  if (x <= kMin) return std::numeric_limits<int32_t>::min();
  if (x >= kMax) return std::numeric_limits<int32_t>::max();
  const long double low = std::floor(x);
  const long double diff = x - low;
  int64_t r = static_cast<int64_t>(low);
  if (diff > 0.5L || (diff == 0.5L && r % 2 != 0)) ++r;
  return static_cast<int32_t>(r);
}

int32_t Product32(int32_t a, int32_t b) {
  // A 32-bit product that wraps like the original integer arithmetic, without undefined
  // behaviour.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t Scale(const WindowOptions& options, const CompilerHost& host, int32_t A, bool Y) {
  if (!options.FullScreen) return BoundPosition(A);
  if (Y) return BoundPosition(RoundHalfEven(Product32(A, host.ClientHeight()) / 1080.0L));
  return BoundPosition(RoundHalfEven(Product32(A, host.ClientWidth()) / 1920.0L));
}
