// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Where the page picture (Image1) and its frame (Image4) go outside full-screen mode.
struct PicturePlacement {
  int32_t Height = 0;  // Image1
  int32_t Width = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t FrameHeight = 0;  // Image4, whose top left corner stays
  int32_t FrameWidth = 0;
};

// Fits a picture of PW x PH pixels into element 7's largest size (MaxHeight x MaxWidth);
// Smode 1 keeps the picture's proportions. The frame at FrameLeft, FrameTop becomes 10 %
// larger than the picture, which sits 5 % of its own size inside it.
PicturePlacement SizePagePicture(int32_t MaxHeight, int32_t MaxWidth, int32_t Smode, int32_t PH,
                                 int32_t PW, int32_t FrameLeft, int32_t FrameTop);
