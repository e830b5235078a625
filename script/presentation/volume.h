// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The volume bar's position (0 to 100) as a channel volume: position x 655, kept to 16 bits,
// so the bar's end gives 65500 and only the close handler's 65535 is full volume.
uint16_t BarVolume(int32_t Position);

// The audio output has one volume for both channels: the average of left and right, as a
// linear factor from 0 to 1.
float OutputVolume(uint16_t volL, uint16_t volR);
