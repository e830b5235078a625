// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "core/int_math.h"

// Every dice quantity of the battle: a dice list, a count table, an elementary sum, a
// conversion plan or a reroll request, by where it is held.
using TDices = std::array<int16_t, 13>;

// The most dice a dice list can hold (slots 1..12).
inline constexpr int kMaxDice = 12;

// The infeasible mark and the starting bound of the minimax search.
inline constexpr int16_t kInfeasible = -100;
inline constexpr int16_t kMinimaxBound = 120;

// What GetTree hands back when it found no plan: nothing changes, slot 3 is the usual 9.
inline constexpr TDices kZeroPlan = {0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Slots are 16-bit; sums are done in int and kept modulo 2^16 (ToSlot) like the original
// fields.
