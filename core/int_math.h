// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The integer arithmetic of the story's fixed-width fields. Whatever must wrap is done in
// unsigned types: signed overflow is undefined behaviour in C++.

// a + b in 32 bits, wrapping.
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// a * b in 32 bits, wrapping.
constexpr int32_t Product32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// v modulo 2^16, as a 16-bit dice slot keeps it.
constexpr int16_t ToSlot(int64_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// R(x): the nearest integer, an exact half to the even neighbour; beyond 32 bits the nearest
// 32-bit value, and 0 for NaN.
int32_t RoundHalfEven(long double x);
