// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "dice_builders.h"

#include <algorithm>

#include "battle/dice_arithmetic.h"
#include "core/story_error.h"

namespace {

TDices Sum(int ones, int defence, int attack, int power) {
  return {-1,
          static_cast<int16_t>(ones),
          static_cast<int16_t>(defence),
          static_cast<int16_t>(attack),
          static_cast<int16_t>(power),
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0};
}

TEST(DiceArithmetic, CountTableAndMakeSumOfTheWorkedExample) {
  TDices table{};
  Razbor(table, List({1, 1, 2, 2, 2, 4, 4, 6}));
  EXPECT_EQ(table, Counts({8, 2, 3, 0, 2, 0, 1}));

  TDices sum{};
  MakeSum(sum, table, 1);
  EXPECT_EQ(sum[0], -1);
  EXPECT_EQ(sum[1], 2);  // ones plus fives
  EXPECT_EQ(sum[2], 2);  // defence
  EXPECT_EQ(sum[3], 1);  // attack
  EXPECT_EQ(sum[4], 4);  // 2 fours squared times 1 six
  EXPECT_EQ(sum[5], 0);
  EXPECT_EQ(table[2], 2);
  EXPECT_EQ(table[3], 1);

  TDices all = Counts({3, 0, 2, 1});
  MakeSum(sum, all, 12);  // more than he holds: all twos attack, the three is dropped
  EXPECT_EQ(all[2], 0);
  EXPECT_EQ(all[3], 2);
}

TEST(DiceArithmetic, BonusDieCountsAsASixAndSortsLast) {
  TDices dice = List({7, 6, 1, 7, 3, 6});
  Sortirovka(dice);
  EXPECT_EQ(dice, List({1, 3, 6, 6, 7, 7}));
  TDices table{};
  Razbor(table, dice);
  EXPECT_EQ(table[6], 4);
  EXPECT_EQ(table[7], 2);
}

TEST(DiceArithmetic, DiceListsNeverReachPastTwelveDice) {
  TDices dice = List({1});
  dice[0] = 13;
  TDices table{};
  EXPECT_THROW(Razbor(table, dice), StoryError);
  EXPECT_THROW(Sortirovka(dice), StoryError);
  dice = List({1, 13});
  EXPECT_THROW(Razbor(table, dice), StoryError);
}

TEST(DiceArithmetic, PowerNeedsASixAndScoresOnlyPastTheAttack) {
  TDices sum{};
  GetElemSum(sum, Counts({3, 0, 0, 0, 3, 0, 0}));
  EXPECT_EQ(sum[4], 0);  // fours without a six
  GetElemSum(sum, Counts({4, 0, 0, 0, 3, 0, 1}));
  EXPECT_EQ(sum[4], 9);

  struct Case {
    TDices s1, s2;
    int advantage;
  };
  const Case cases[] = {
      {Sum(2, 1, 0, 4), Sum(1, 0, 0, 0), 1 + 8},    // scores its power
      {Sum(2, 1, 0, 4), Sum(1, 0, 2, 0), 1},        // defence below attack: nothing
      {Sum(0, 2, 0, 3), Sum(0, 1, 2, 0), 6},        // defence equal to attack holds
      {Sum(0, 0, 1, 0), Sum(3, 1, 0, 5), -3 - 10},  // the other side scores
      {Sum(0, 0, 2, 0), Sum(3, 1, 0, 5), -3},       // our attack stops it
  };
  for (const Case& c : cases) {
    TDices s1 = c.s1;
    GetFullSum(s1, c.s2);
    EXPECT_EQ(s1[5], c.advantage);
  }
}

TEST(DiceArithmetic, GetScoreCountsDefenceEqualToAttack) {
  int32_t man = 1;
  int32_t bot = 2;
  GetScore(Sum(0, 2, 1, 4), Sum(0, 1, 2, 3), man, bot);  // both hold
  EXPECT_EQ(man, 5);
  EXPECT_EQ(bot, 5);
  GetScore(Sum(0, 1, 0, 4), Sum(0, 0, 2, 3), man, bot);  // man falls short
  EXPECT_EQ(man, 5);
  EXPECT_EQ(bot, 8);
}

TEST(DiceArithmetic, FoursAndSixesFollowThePlan) {
  struct Case {
    int r4, r6, a;
    int p4, p6;  // -1, -1: infeasible
  };
  const Case cases[] = {
      {2, 1, 0, 2, 1},    {2, 0, 2, 3, 1},   // a first gain without a six becomes one
      {2, 1, 2, 4, 1},    {1, 1, -2, 0, 0},  // losing all leaves none
      {1, 1, -3, -1, -1},                    // losing more is infeasible
      {1, 3, -2, 1, 1},                      // losses from the surplus sixes
      {3, 2, -3, 1, 1},                      // one six stays, the rest from the fours
      {3, 0, -2, 1, 0},
  };
  for (const Case& c : cases) {
    TDices r{};
    r[4] = static_cast<int16_t>(c.r4);
    r[6] = static_cast<int16_t>(c.r6);
    TDices plan = kZeroPlan;
    plan[2] = static_cast<int16_t>(c.a);
    TDices p{};
    p[4] = p[6] = 77;
    TreeTo46Convert(p, r, plan);
    SCOPED_TRACE(testing::Message() << c.r4 << " " << c.r6 << " " << c.a);
    if (c.p4 < 0) {
      EXPECT_EQ(p[5], kInfeasible);
      EXPECT_EQ(p[4], 77);
    } else {
      EXPECT_EQ(p[4], c.p4);
      EXPECT_EQ(p[6], c.p6);
    }
  }
}

TEST(DiceArithmetic, GetSumConvertsOrMarksTheInfeasible) {
  const TDices table = Counts({5, 1, 1, 1, 0, 1, 1});
  TDices result{};
  result[6] = 55;
  GetSum(result, table, {-2, 0, 0, 9, 1, 0}, true);  // a five stands in for the missing one
  EXPECT_EQ(result, (TDices{5, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
  GetSum(result, table, {-3, 0, 0, 9, 1, 0}, false);
  EXPECT_EQ(result[5], kInfeasible);
}

TEST(DiceArithmetic, BestReplyPrefersTheFirstOfEqualPlans) {
  TDices plan{};
  // No threes: only the zero plan, every split equal, so defence 0 and attack 2 stays.
  GetTree(plan, Counts({2, 0, 2, 0, 0, 0, 0}), Sum(0, 0, 0, 0), true, false);
  EXPECT_EQ(plan[0], 0);
  EXPECT_EQ(plan[3], 9);
  EXPECT_EQ(plan[4], 0);
  EXPECT_EQ(plan[5], 2);
  EXPECT_EQ(plan[6], kInfeasible);
  // A three turns the four into a one: one more point than keeping it.
  GetTree(plan, Counts({2, 0, 0, 1, 1, 0, 0}), Sum(0, 0, 0, 0), true, false);
  EXPECT_EQ(plan, (TDices{1, 0, -1, 9, 0, 0, -100, 0, 0, 0, 0, 0, 0}));
  // Twos defend against the man's attack to score the power.
  GetTree(plan, Counts({4, 0, 2, 0, 1, 0, 1}), Sum(0, 0, 2, 0), true, false);
  EXPECT_EQ(plan[4], 2);
  EXPECT_EQ(plan[5], 0);
}

TEST(DiceArithmetic, GetTreeFallsBackToTheZeroPlan) {
  // Against a power that scores whatever the bot does, every reply is below -100.
  TDices plan;
  plan.fill(33);
  GetTree(plan, Counts({1, 1}), Sum(0, 12, 0, 200), true, false);
  EXPECT_TRUE(std::equal(plan.begin(), plan.begin() + 6, kZeroPlan.begin()));
  // In the minimax every answer of a side holding 6 fours and 6 sixes is 120 or more.
  plan.fill(33);
  const TDices strong = Counts({12, 0, 0, 0, 6, 0, 6});
  GetTree(plan, Counts({0}), strong, false, false);
  EXPECT_TRUE(std::equal(plan.begin(), plan.begin() + 6, kZeroPlan.begin()));
  GetTree(plan, Counts({0}), strong, false, true);
  EXPECT_EQ(plan[5], kMinimaxBound);
}

TEST(DiceArithmetic, GetTreeMayWriteIntoItsOwnArgument) {
  const TDices table = Counts({4, 0, 2, 1, 1, 0, 0});
  const TDices sum = Sum(1, 1, 1, 0);
  TDices apart{};
  GetTree(apart, table, sum, false, false);
  TDices same = sum;
  GetTree(same, table, same, false, false);
  EXPECT_EQ(same, apart);
  TDices minimax{};
  GetTree(minimax, table, Counts({3, 1, 1, 1}), false, true);
  TDices reused = Counts({3, 1, 1, 1});
  GetTree(reused, table, reused, false, true);
  EXPECT_TRUE(std::equal(reused.begin(), reused.begin() + 6, minimax.begin()));
}

}  // namespace
