// SPDX-License-Identifier: MIT
#include "core/random_source.h"

#include <chrono>

namespace {

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

constexpr size_t kShift = 397;

// One word of the twist: the top bit of a, the low bits of b, mixed into c.
uint32_t Twist(uint32_t a, uint32_t b, uint32_t c) {
  const uint32_t y = (a & 0x80000000u) | (b & 0x7fffffffu);
  return c ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
}

}  // namespace

RandomSource::RandomSource() {
  Seed(static_cast<uint32_t>(ClockSeed()));
}

RandomSource::RandomSource(uint64_t seed) : fixed_(true), seed_(seed) {
  Seed(static_cast<uint32_t>(seed));
}

void RandomSource::Reseed() {
  Seed(static_cast<uint32_t>(fixed_ ? seed_ : ClockSeed()));
}

void RandomSource::Seed(uint32_t seed) {
  state_[0] = seed;
  for (size_t i = 1; i < kWords; ++i) {
    const uint32_t prev = state_[i - 1];
    state_[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
  }
  next_ = kWords;
}

void RandomSource::Refill() {
  auto& s = state_;
  // Loops of whole vector widths, so that the compiler's cheapest vectorising takes them.
  constexpr size_t kWhole = (kWords - kShift) / 8 * 8;
  for (size_t k = 0; k < kWhole; ++k) s[k] = Twist(s[k], s[k + 1], s[k + kShift]);
  for (size_t k = kWhole; k < kWords - kShift; ++k) s[k] = Twist(s[k], s[k + 1], s[k + kShift]);
  for (size_t k = kWords - kShift; k < kWords - 1; ++k) {
    s[k] = Twist(s[k], s[k + 1], s[k + kShift - kWords]);
  }
  s[kWords - 1] = Twist(s[kWords - 1], s[0], s[kShift - 1]);
  for (size_t k = 0; k < kWords; ++k) {
    uint32_t z = s[k];
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    block_[k] = z ^ (z >> 18);
  }
  next_ = 0;
}
