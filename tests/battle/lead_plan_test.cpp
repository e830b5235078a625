// SPDX-License-Identifier: MIT
// The bot's plan when it fixes its combination first: the fast search picks GetTree's plan,
// the first of the lowest, and the zero plan when every reply reaches the bound.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "battle/bot_search.h"
#include "battle/dice_arithmetic.h"
#include "dice_builders.h"

namespace {

TDices RandomTable(std::mt19937& gen, int thrown, int bonus) {
  TDices t = Table({0, 0, 0, 0, 0, 0}, bonus);
  std::uniform_int_distribution<int> face(1, 6);
  for (int i = 0; i < thrown; ++i) ++t[face(gen)];
  t[0] = static_cast<int16_t>(t[0] + thrown);
  return t;
}

TEST(LeadPlan, IsGetTreesPlanOnRandomAndExtremeHands) {
  std::vector<std::pair<TDices, TDices>> hands = {
      {Table({0, 0, 0, 0, 0, 0}, 0), Table({0, 0, 0, 0, 0, 0}, 0)},
      {Table({1, 1, 1, 1, 1, 1}, 0), Table({0, 0, 0, 6, 0, 6}, 0)},
      // However the bot splits its twos, the man defends and scores 2 * 4 * 4 * 4 = 128.
      {Table({0, 2, 0, 0, 0, 0}, 0), Table({0, 2, 0, 4, 0, 2}, 2)},
      {Table({0, 0, 6, 0, 0, 0}, 0), Table({0, 6, 0, 0, 0, 0}, 6)},
      {Table({0, 3, 3, 0, 0, 0}, 2), Table({0, 0, 3, 3, 0, 0}, 6)},
      {Table({6, 0, 0, 0, 0, 0}, 6), Table({0, 0, 0, 0, 6, 0}, 6)},
      {Table({0, 0, 0, 4, 0, 2}, 6), Table({1, 1, 1, 1, 1, 1}, 0)},
  };
  std::mt19937 gen(31);
  std::uniform_int_distribution<int> dice(0, 6);
  std::uniform_int_distribution<int> bonus(0, 4);
  for (int i = 0; i < 300; ++i) {
    hands.emplace_back(RandomTable(gen, dice(gen), bonus(gen)),
                       RandomTable(gen, dice(gen), bonus(gen)));
  }
  ForgetBotSearches();
  for (const auto& [bot, man] : hands) {
    SCOPED_TRACE("bot " + testing::PrintToString(bot) + " man " + testing::PrintToString(man));
    TDices literal = Counts({0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5, 5});
    TDices fast = literal;
    GetTree(literal, bot, man, false, false);
    FindLeadPlan(fast, bot, man);
    EXPECT_EQ(fast, literal);
  }
  TDices plan{};
  FindLeadPlan(plan, hands[2].first, hands[2].second);
  EXPECT_EQ(plan, kZeroPlan);
}

}  // namespace
