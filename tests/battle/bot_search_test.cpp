// SPDX-License-Identifier: MIT
// The fast reroll search against the plain loops of literal_search: same minimax values, same
// expectations to the last bit, same chosen request, same random draws.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "battle/bot_search.h"
#include "battle/dice_arithmetic.h"
#include "core/random_source.h"
#include "dice_builders.h"
#include "literal_search.h"

namespace {

// The count table of `thrown` random faces plus `bonus` bonus dice.
TDices RandomTable(std::mt19937& gen, int thrown, int bonus, int maxFace = 6) {
  TDices t{};
  t[0] = static_cast<int16_t>(thrown + bonus);
  std::uniform_int_distribution<int> face(1, maxFace);
  for (int i = 0; i < thrown; ++i) ++t[face(gen)];
  t[6] = static_cast<int16_t>(t[6] + bonus);
  t[7] = static_cast<int16_t>(bonus);
  return t;
}

// Tables at the edges: no dice, one face only, all threes, all twos, many bonus dice.
std::vector<TDices> ExtremeTables() {
  std::vector<TDices> out = {
      Table({0, 0, 0, 0, 0, 0}, 0), Table({0, 0, 0, 0, 0, 0}, 6), Table({1, 1, 1, 1, 1, 1}, 6),
      Table({0, 1, 5, 0, 0, 0}, 6), Table({0, 0, 6, 0, 0, 0}, 6), Table({0, 6, 0, 0, 0, 0}, 6),
      Table({0, 0, 0, 6, 0, 0}, 0), Table({6, 0, 0, 0, 0, 0}, 6), Table({0, 0, 0, 0, 6, 0}, 6),
      Table({0, 3, 3, 0, 0, 0}, 0), Table({0, 0, 1, 0, 0, 0}, 0), Table({0, 0, 3, 3, 0, 0}, 6)};
  return out;
}

int16_t LiteralMinimax(const TDices& planner, const TDices& replier) {
  TDices r{};
  GetTree(r, planner, replier, false, true);
  return r[5];
}

uint64_t Bits(double v) {
  return std::bit_cast<uint64_t>(v);
}

// The next draws of two random sources agree when they were used alike.
void ExpectSameDraws(RandomSource& a, RandomSource& b) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Random(1000000), b.Random(1000000));
}

TEST(BotSearch, MinimaxMatchesGetTreeOnRandomAndExtremeTables) {
  std::mt19937 gen(7);
  std::vector<std::pair<TDices, TDices>> pairs;
  const auto extremes = ExtremeTables();
  for (const auto& a : extremes) {
    for (const auto& b : extremes) pairs.emplace_back(a, b);
  }
  std::uniform_int_distribution<int> dice(0, 6);
  for (int i = 0; i < 150; ++i) {
    pairs.emplace_back(RandomTable(gen, dice(gen), dice(gen)),
                       RandomTable(gen, dice(gen), dice(gen)));
  }
  BotSearch search;
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(search.Minimax(a, b), LiteralMinimax(a, b))
        << "planner " << testing::PrintToString(a) << " replier " << testing::PrintToString(b);
  }
}

// Tables no throw can give (a hundred fours, so that the power wraps to a negative 16-bit
// value; negative counts) skip the shortcuts, which assume real dice.
TEST(BotSearch, MinimaxOfTablesBeyondRealDiceIsTheLiteralOne) {
  TDices wrapping = Table({0, 1, 2, 0, 0, 0}, 0);
  wrapping[4] = 100;
  wrapping[6] = 5;
  wrapping[0] = 110;
  TDices negative = Table({1, 0, 0, 0, 0, 0}, 0);
  negative[1] = -3;
  const std::vector<TDices> odd = {wrapping, negative};
  const auto extremes = ExtremeTables();
  BotSearch search;
  for (const TDices& a : odd) {
    for (const TDices& b : extremes) {
      EXPECT_EQ(search.Minimax(a, b), LiteralMinimax(a, b));
      EXPECT_EQ(search.Minimax(b, a), LiteralMinimax(b, a));
    }
  }
}

using Hand = RerollHand;

// A valid request of `n` of the man's thrown dice.
TDices RandomRequest(std::mt19937& gen, const TDices& man, int n) {
  TDices r{};
  std::vector<int> faces;
  for (int f = 1; f <= 6; ++f) {
    const int free = f == 6 ? man[6] - man[7] : man[f];
    for (int i = 0; i < free; ++i) faces.push_back(f);
  }
  std::shuffle(faces.begin(), faces.end(), gen);
  for (int i = 0; i < n && i < static_cast<int>(faces.size()); ++i) {
    ++r[faces[i]];
    ++r[0];
  }
  return r;
}

TEST(BotSearch, MakeFullMatchesTheLiteralSumToTheLastBit) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> dice(0, 6);
  std::uniform_int_distribution<int> few(0, 3);
  BotSearch search;
  for (int i = 0; i < 40; ++i) {
    Hand h;
    h.man = RandomTable(gen, dice(gen), few(gen));
    h.bot = RandomTable(gen, dice(gen), few(gen));
    h.botHod = i % 2 == 0;
    h.request = h.botHod ? TDices{} : RandomRequest(gen, h.man, few(gen) % 2);
    const TDices candidate = RandomRequest(gen, h.bot, few(gen) % 3);
    const BattleState st = StateOf(h);
    EXPECT_EQ(Bits(search.MakeFull(st, candidate)), Bits(literal::MakeFull(st, candidate)))
        << "hand " << i;
  }
}

TEST(BotSearch, MakeFastDrawsAndSumsLikeTheLiteralSampler) {
  std::mt19937 gen(5);
  BotSearch search;
  for (int i = 0; i < 2; ++i) {
    Hand h{RandomTable(gen, 3, 1), RandomTable(gen, 3, 0), {}, false};
    h.request = RandomRequest(gen, h.man, 3);
    const TDices candidate = RandomRequest(gen, h.bot, 3);
    const BattleState st = StateOf(h);
    RandomSource fast(100 + i);
    RandomSource slow(100 + i);
    EXPECT_EQ(Bits(search.MakeFast(st, candidate, fast)),
              Bits(literal::MakeFast(st, candidate, slow)));
    ExpectSameDraws(fast, slow);
  }
}

// A side rerolling more than six dice (no throw gives that) takes the sampler's plain path.
TEST(BotSearch, MakeFastBeyondSixRerolledDiceDrawsAndSumsLikeTheLiteralSampler) {
  const Hand h{Table({2, 1, 2, 1, 1, 1}, 1), Table({1, 0, 1, 0, 0, 0}, 0),
               Table({2, 1, 2, 1, 1, 0}, 0), false};
  const TDices candidate = Table({1, 0, 0, 0, 0, 0}, 0);
  const BattleState st = StateOf(h);
  BotSearch search;
  RandomSource fast(9);
  RandomSource slow(9);
  EXPECT_EQ(Bits(search.MakeFast(st, candidate, fast)),
            Bits(literal::MakeFast(st, candidate, slow)));
  ExpectSameDraws(fast, slow);
}

// Whole decisions, both sides moving first, on hands small enough for the plain loops.
TEST(BotSearch, SolveSecondThrowDecidesAndDrawsLikeTheLiteralSearch) {
  std::mt19937 gen(3);
  std::uniform_int_distribution<int> few(0, 3);
  std::vector<Hand> hands = {
      {Table({0, 0, 0, 0, 0, 0}, 6), Table({1, 1, 1, 0, 0, 0}, 3), {}, true},
      {Table({0, 1, 2, 0, 0, 0}, 0), Table({0, 0, 2, 1, 0, 0}, 2), {}, true},
      {Table({2, 0, 0, 0, 0, 1}, 0), Table({0, 0, 0, 1, 1, 1}, 0), {}, false},
  };
  for (int i = 0; i < 6; ++i) {
    Hand h{RandomTable(gen, 3, few(gen)), RandomTable(gen, 3, few(gen)), {}, i % 2 == 0};
    if (!h.botHod) h.request = RandomRequest(gen, h.man, few(gen));
    hands.push_back(h);
  }
  int index = 0;
  for (const Hand& h : hands) {
    SCOPED_TRACE("hand " + std::to_string(index++));
    BattleState fastState = StateOf(h);
    BattleState slowState = StateOf(h);
    RandomSource fastRandom(42);
    RandomSource slowRandom(42);
    int pumps = 0;
    const RerollChoice fast = FindBotReroll(fastState, fastRandom, [&] { ++pumps; });
    const RerollChoice slow = literal::FindBotReroll(slowState, slowRandom);
    EXPECT_EQ(fast.IMax, slow.IMax);
    EXPECT_EQ(Bits(fast.ScoreMax), Bits(slow.ScoreMax));
    EXPECT_GT(pumps, 0);
    ApplyBothRerolls(fastState, fast.IMax, fastRandom);
    BattleState literalAfter = StateOf(h);
    RandomSource literalRandom(42);
    literal::SolveSecondThrow(literalAfter, literalRandom);
    EXPECT_EQ(fastState.RazborBot, literalAfter.RazborBot);
    EXPECT_EQ(fastState.RazborMan, literalAfter.RazborMan);
    EXPECT_EQ(fastState.RazborBotDr, literalAfter.RazborBotDr);
    ExpectSameDraws(fastRandom, literalRandom);
  }
}

}  // namespace
