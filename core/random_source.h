// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Who decides the draws that steer a story (the campaign's, not the battle's dice) instead of
// chance: a tool that follows every reading takes each as a decision of its own.
class DrawAnswers {
 public:
  virtual ~DrawAnswers() = default;
  // Whether a chance comes true; `what` names it for a report.
  virtual bool Happens(std::string_view what) = 0;
  // Which of n (at least 1) equally likely outcomes comes: 0..n-1.
  virtual int32_t Which(int32_t n) = 0;
};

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

  // Draws that steer the story: by chance, or by the answers given (none: chance again).
  // Chance: whether Random(n) > above.
  bool Chance(int32_t n, int32_t above, std::string_view what) {
    return answers_ ? answers_->Happens(what) : Random(n) > above;
  }
  // One of n outcomes; 0 for n <= 0, as Random.
  int32_t Pick(int32_t n) {
    if (!answers_ || n <= 0) return Random(n);
    const int32_t k = answers_->Which(n);
    return k >= 0 && k < n ? k : 0;
  }
  bool Answered() const { return answers_ != nullptr; }
  void Answer(DrawAnswers* answers) { answers_ = answers; }

 private:
  static constexpr size_t kWords = 624;
  void Seed(uint32_t seed);
  void Refill();  // the generator's next kWords outputs into block_

  std::array<uint32_t, kWords> state_{};
  std::array<uint32_t, kWords> block_{};
  size_t next_ = kWords;
  bool fixed_ = false;
  uint64_t seed_ = 0;
  DrawAnswers* answers_ = nullptr;
};
