// SPDX-License-Identifier: MIT
#include "script/compiler/full_screen_text_box.h"

#include "core/int_math.h"
#include "script/presentation/layout_bounds.h"
#include "script/presentation/scale.h"

// The frame is scaled first and written back into element 9, so the margins below are measured
// from the frame as it stands on screen.
void PlaceFullScreenTextBox(StoryModel& model, CompilerHost& host) {
  const int32_t W = host.ClientWidth();
  const int32_t H = host.ClientHeight();
  TElement& frame = model.FLImages[9];
  // Each value is multiplied by the client size before the division by the reference size, then
  // rounded half-to-even and bounded.
  frame.Left = BoundPosition(RoundHalfEven(Product32(W, frame.Left) / kReferenceWidth));
  frame.Width = BoundStorySize(RoundHalfEven(Product32(W, frame.Width) / kReferenceWidth));
  frame.Top = BoundPosition(RoundHalfEven(Product32(H, frame.Top) / kReferenceHeight));
  frame.Height = BoundStorySize(RoundHalfEven(Product32(H, frame.Height) / kReferenceHeight));

  // The margins scale the same way: 30 reference pixels on each side, so the width loses 60, and
  // 10 above and below, so the height loses 20.
  const int32_t left = RoundHalfEven(Product32(W, 30) / kReferenceWidth + frame.Left);
  const int32_t width = RoundHalfEven(frame.Width - Product32(W, 60) / kReferenceWidth);
  const int32_t top = RoundHalfEven(Product32(H, 10) / kReferenceHeight + frame.Top);
  const int32_t height = RoundHalfEven(frame.Height - Product32(H, 20) / kReferenceHeight);
  host.PlaceTextBox(BoundPosition(left), BoundPosition(top), BoundShownSize(width),
                    BoundShownSize(height));
}
