// SPDX-License-Identifier: MIT
// What a thread's search keeps between decisions: a hand decided after others is decided as a
// fresh search decides it, to the last bit and the last random draw.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "battle/bot_search.h"
#include "core/random_source.h"
#include "dice_builders.h"

namespace {

using Hand = RerollHand;

struct Decided {
  TDices IMax{};
  uint64_t Score = 0;
  TDices ManSecondThrow{};
  std::array<int32_t, 3> NextDraws{};  // the random source after the decision
  int Pumps = 0;                       // the window is served as long as the search would take
  bool operator==(const Decided&) const = default;
};

Decided Decide(const Hand& h) {
  BattleState st = StateOf(h);
  RandomSource random(17);
  Decided d;
  const RerollChoice choice = FindBotReroll(st, random, [&] { ++d.Pumps; });
  d.IMax = choice.IMax;
  d.Score = std::bit_cast<uint64_t>(choice.ScoreMax);
  d.ManSecondThrow = st.ManSecondThrow;
  for (int32_t& draw : d.NextDraws) draw = random.Random(1000000);
  return d;
}

// Hands alike but for one thing the decision depends on: who moves first, the man's request
// (which faces, how many), a bonus die on either side; then a sampled hand and
// random ones.
std::vector<Hand> Hands() {
  const TDices man = Table({1, 1, 1, 1, 1, 1}, 0);
  const TDices bot = Table({0, 2, 1, 1, 0, 2}, 0);
  std::vector<Hand> hands = {
      {man, bot, {}, true},
      {man, bot, {}, false},
      {man, bot, Counts({1, 1}), false},
      {man, bot, Counts({1, 0, 0, 0, 0, 0, 1}), false},
      {man, bot, Counts({2, 1, 0, 0, 0, 0, 1}), false},
      {Table({1, 1, 1, 1, 1, 1}, 1), bot, {}, true},
      {man, Table({0, 2, 1, 1, 0, 2}, 1), {}, true},
      {man, bot, Counts({3, 1, 1, 1}), false},  // more than five dice between both: sampled
  };
  // Each random pair of tables both ways round, so that a table is met in both roles.
  std::mt19937 gen(23);
  std::uniform_int_distribution<int> face(1, 6);
  for (int i = 0; i < 16; ++i) {
    Hand h{Table({0, 0, 0, 0, 0, 0}, i % 3), Table({0, 0, 0, 0, 0, 0}, i % 2), {}, false};
    for (int d = 0; d < 6; ++d) {
      ++h.man[face(gen)];
      ++h.man[0];
      ++h.bot[face(gen)];
      ++h.bot[0];
    }
    hands.push_back(h);
    h.botHod = true;
    hands.push_back(h);
  }
  return hands;
}

TEST(KeptSearch, AHandDecidedAfterOthersIsDecidedAsAFreshSearchDecidesIt) {
  const std::vector<Hand> hands = Hands();
  std::vector<Decided> fresh;
  for (const Hand& h : hands) {
    ForgetBotSearches();
    fresh.push_back(Decide(h));
  }
  // The look-alike hands are told apart: they are decided differently.
  EXPECT_NE(fresh[0].IMax, fresh[1].IMax);
  EXPECT_NE(fresh[2].Score, fresh[3].Score);
  EXPECT_NE(fresh[3].Score, fresh[4].Score);
  EXPECT_NE(fresh[0].Score, fresh[5].Score);
  EXPECT_NE(fresh[0].Score, fresh[6].Score);

  ForgetBotSearches();
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = hands.size(); i-- > 0;) {
      SCOPED_TRACE("pass " + std::to_string(pass) + ", hand " + std::to_string(i));
      EXPECT_EQ(Decide(hands[i]), fresh[i]);
    }
  }
}

}  // namespace
