// SPDX-License-Identifier: MIT
#include "script/presentation/picture_sizing.h"

#include <algorithm>

#include "core/int_math.h"

// The products and sums are taken in extended precision before rounding, like the figures
// a story author checks against.
PicturePlacement SizePagePicture(int32_t MaxHeight, int32_t MaxWidth, int32_t Smode, int32_t PH,
                                 int32_t PW, int32_t FrameLeft, int32_t FrameTop) {
  PicturePlacement p;
  int32_t h = std::min(MaxHeight, PH);
  int32_t w = std::min(MaxWidth, PW);
  if (Smode == 1) {
    const double ratio = PW > 0 ? static_cast<double>(PH) / PW : 10.0;
    if (static_cast<long double>(w) * ratio < h) {
      h = RoundHalfEven(static_cast<long double>(w) * ratio);
    } else if (ratio > 0.01) {
      w = RoundHalfEven(static_cast<long double>(h) / ratio);
    }
  }
  p.Height = h;
  p.Width = w;
  p.FrameHeight = RoundHalfEven(static_cast<long double>(h) * 1.1L);
  p.FrameWidth = RoundHalfEven(static_cast<long double>(w) * 1.1L);
  p.Left = RoundHalfEven(static_cast<long double>(w) * 0.05L + FrameLeft);
  p.Top = RoundHalfEven(static_cast<long double>(h) * 0.05L + FrameTop);
  return p;
}
