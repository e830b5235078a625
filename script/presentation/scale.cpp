// SPDX-License-Identifier: MIT
// Full-screen stories give coordinates for a 1920 x 1080 screen; these map them to the
// window's client area.
#include "script/presentation/scale.h"

#include "core/int_math.h"
#include "script/presentation/layout_bounds.h"

int32_t Scale(const WindowOptions& options, const CompilerHost& host, int32_t A, bool Y) {
  if (!options.FullScreen) return BoundPosition(A);
  if (Y) return BoundPosition(RoundHalfEven(Product32(A, host.ClientHeight()) / kReferenceHeight));
  return BoundPosition(RoundHalfEven(Product32(A, host.ClientWidth()) / kReferenceWidth));
}
