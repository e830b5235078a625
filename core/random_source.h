#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The one random source of the program. Random(n) is uniform over 0..n-1. The program seeds
// it from the clock; tests give a fixed seed, and then every reseed repeats that seed, so a
// battle started twice plays the same.
class RandomSource {
 public:
  RandomSource();                        // seeded from the clock
  explicit RandomSource(uint64_t seed);  // fixed seed, also for every Reseed()

  int32_t Random(int32_t n);  // 0 for n <= 0
  void Reseed();              // at each battle start

 private:
  std::mt19937 gen_;
  bool fixed_ = false;
  uint64_t seed_ = 0;
};
