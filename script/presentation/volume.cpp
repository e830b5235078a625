// SPDX-License-Identifier: MIT
#include "script/presentation/volume.h"

// Position 100 gives 65500, and the product is cut to 16 bits.
uint16_t BarVolume(int32_t Position) {
  return static_cast<uint16_t>(static_cast<uint32_t>(Position) * 655u);
}

float OutputVolume(uint16_t volL, uint16_t volR) {
  return static_cast<float>((static_cast<double>(volL) + volR) / 2.0 / 65535.0);
}
