#include "core/random_source.h"

#include <chrono>

namespace {

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

RandomSource::RandomSource() : gen_(static_cast<std::mt19937::result_type>(ClockSeed())) {}

RandomSource::RandomSource(uint64_t seed)
    : gen_(static_cast<std::mt19937::result_type>(seed)), fixed_(true), seed_(seed) {}

int32_t RandomSource::Random(int32_t n) {
  if (n <= 0) return 0;
  // Scaling a 32-bit draw keeps the sequence the same on every platform.
  return static_cast<int32_t>((static_cast<uint64_t>(gen_()) * static_cast<uint64_t>(n)) >> 32);
}

void RandomSource::Reseed() {
  gen_.seed(static_cast<std::mt19937::result_type>(fixed_ ? seed_ : ClockSeed()));
}
