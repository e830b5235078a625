// SPDX-License-Identifier: MIT
// The engine's conversion planner against the one written from the rules in literal_search:
// every mode of GetTree, on tables at the edges and on random ones, slot for slot.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "battle/dice_arithmetic.h"
#include "dice_builders.h"
#include "literal_search.h"

namespace {

std::vector<TDices> Tables() {
  std::vector<TDices> out = {
      Table({0, 0, 0, 0, 0, 0}, 0), Table({0, 0, 0, 0, 0, 0}, 4), Table({0, 0, 6, 0, 0, 0}, 0),
      Table({0, 0, 6, 0, 0, 0}, 6), Table({0, 6, 0, 0, 0, 0}, 0), Table({0, 0, 1, 0, 0, 0}, 0),
      Table({0, 0, 3, 3, 0, 0}, 0), Table({1, 1, 3, 0, 0, 1}, 0), Table({0, 2, 2, 2, 0, 0}, 0),
      Table({2, 0, 4, 0, 0, 0}, 0), Table({0, 0, 5, 0, 1, 0}, 0), Table({1, 1, 1, 1, 1, 1}, 6)};
  std::mt19937 gen(17);
  std::uniform_int_distribution<int> face(1, 6);
  std::uniform_int_distribution<int> count(0, 6);
  for (int i = 0; i < 28; ++i) {
    TDices t{};
    const int thrown = count(gen);
    const int bonus = count(gen) / 2;
    for (int d = 0; d < thrown; ++d) ++t[face(gen)];
    t[0] = static_cast<int16_t>(thrown + bonus);
    t[6] = static_cast<int16_t>(t[6] + bonus);
    t[7] = static_cast<int16_t>(bonus);
    out.push_back(t);
  }
  return out;
}

// An elementary sum a side could fix from a table: all twos in defence or all in attack.
TDices SumOf(const TDices& table, bool attack) {
  TDices s{};
  TDices r = table;
  r[3] = attack ? r[2] : 0;
  r[2] = attack ? 0 : r[2];
  GetElemSum(s, r);
  return s;
}

TEST(ReferencePlanner, GetTreeMatchesInEveryMode) {
  const std::vector<TDices> tables = Tables();
  int pairs = 0;
  for (const TDices& a : tables) {
    for (const TDices& b : tables) {
      SCOPED_TRACE(testing::PrintToString(a) + " against " + testing::PrintToString(b));
      struct Mode {
        TDices second;
        bool oneStage, getScore;
      };
      // The caller's array keeps the slots GetTree does not write.
      const TDices before = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
      for (const Mode& mode :
           {Mode{SumOf(b, false), true, false}, Mode{SumOf(b, true), false, false},
            Mode{b, false, false}, Mode{b, false, true}}) {
        TDices engine = before;
        TDices reference = before;
        GetTree(engine, a, mode.second, mode.oneStage, mode.getScore);
        literal::GetTree(reference, a, mode.second, mode.oneStage, mode.getScore);
        EXPECT_EQ(engine, reference)
            << "second " << testing::PrintToString(mode.second) << " oneStage " << mode.oneStage
            << " getScore " << mode.getScore;
      }
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 40 * 40);
}

// The reference's own arithmetic, on the cases the rules spell out.
TEST(ReferencePlanner, ArithmeticFollowsTheRules) {
  TDices man = Table({2, 3, 0, 2, 0, 1}, 0);
  TDices sum{};
  literal::MakeSum(sum, man, 1);
  EXPECT_EQ(sum[1], 2);
  EXPECT_EQ(sum[2], 2);
  EXPECT_EQ(sum[3], 1);
  EXPECT_EQ(sum[4], 4);
  EXPECT_EQ(sum[5], 0);

  struct Case {
    int fours, sixes, change, wantFours, wantSixes;
    bool feasible;
  };
  for (const Case& c :
       {Case{3, 0, 2, 4, 1, true}, Case{3, 1, 2, 5, 1, true}, Case{2, 2, -4, 0, 0, true},
        Case{2, 2, -5, 0, 0, false}, Case{3, 2, -2, 2, 1, true}, Case{3, 3, -2, 3, 1, true}}) {
    TDices r{};
    r[4] = static_cast<int16_t>(c.fours);
    r[6] = static_cast<int16_t>(c.sixes);
    TDices plan{};
    plan[2] = static_cast<int16_t>(c.change);
    TDices p{};
    literal::TreeTo46Convert(p, r, plan);
    EXPECT_EQ(p[5] != kInfeasible, c.feasible) << c.fours << ' ' << c.sixes << ' ' << c.change;
    if (c.feasible) {
      EXPECT_EQ(p[4], c.wantFours) << c.fours << ' ' << c.sixes << ' ' << c.change;
      EXPECT_EQ(p[6], c.wantSixes) << c.fours << ' ' << c.sixes << ' ' << c.change;
    }
  }
}

}  // namespace
