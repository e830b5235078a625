// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The one random source of the program. Random(n) is uniform over 0..n-1. The program seeds
// it from the clock; tests give a fixed seed, and then every reseed repeats that seed, so a
// battle started twice plays the same.
//
// The generator is std::mt19937, number for number, written out so that each draw is one
// load: the bot's sampler draws millions of faces per decision, and the library's engine
// spent most of that time tempering one word at a time.
class RandomSource {
 public:
  RandomSource();                        // seeded from the clock
  explicit RandomSource(uint64_t seed);  // fixed seed, also for every Reseed()

  int32_t Random(int32_t n) {  // 0 for n <= 0
    if (n <= 0) return 0;
    if (next_ == kWords) Refill();
    // Scaling a 32-bit draw keeps the sequence the same on every platform.
    return static_cast<int32_t>((uint64_t{block_[next_++]} * static_cast<uint64_t>(n)) >> 32);
  }
  void Reseed();  // at each battle start

 private:
  static constexpr size_t kWords = 624;
  void Seed(uint32_t seed);
  void Refill();  // the generator's next kWords outputs into block_

  std::array<uint32_t, kWords> state_{};
  std::array<uint32_t, kWords> block_{};
  size_t next_ = kWords;
  bool fixed_ = false;
  uint64_t seed_ = 0;
};
