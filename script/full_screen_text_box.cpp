/*
 * Scales the text box frame, element 9, from a 1920×1080 layout to the host's client area. It then
 * places the host's text box inside the frame, inset by 30 scaled pixels on each side and 10 at
 * top and bottom. Example: with W=960, frame.Left 200 becomes 100 and the box's left becomes 115.
 * The frame fields are overwritten, so each call scales them again.
 */
#include "script/layout_bounds.h"
#include "script/parser.h"
#include "script/scaling.h"

void PlaceFullScreenTextBox(StoryModel& model, CompilerHost& host) {
  const int32_t W = host.ClientWidth();
  const int32_t H = host.ClientHeight();
  TElement& frame = model.FLImages[9];
  frame.Left = BoundPosition(RoundHalfEven(Product32(W, frame.Left) / 1920.0L));
  frame.Width = BoundStorySize(RoundHalfEven(Product32(W, frame.Width) / 1920.0L));
  frame.Top = BoundPosition(RoundHalfEven(Product32(H, frame.Top) / 1080.0L));
  frame.Height = BoundStorySize(RoundHalfEven(Product32(H, frame.Height) / 1080.0L));

  const int32_t left = RoundHalfEven(Product32(W, 30) / 1920.0L + frame.Left);
  const int32_t width = RoundHalfEven(frame.Width - Product32(W, 60) / 1920.0L);
  const int32_t top = RoundHalfEven(Product32(H, 10) / 1080.0L + frame.Top);
  const int32_t height = RoundHalfEven(frame.Height - Product32(H, 20) / 1080.0L);
  host.PlaceTextBox(BoundPosition(left), BoundPosition(top), BoundShownSize(width),
                    BoundShownSize(height));
}
