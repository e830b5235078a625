// SPDX-License-Identifier: MIT
// A fixed signature of the bot's decisions: fixtures/search_signature.txt holds hands (either
// side first, bonus dice, the man's requests, sampled hands with a fixed seed) and what the
// reference written from the rules decided for each: the reroll request IMax, its expected
// advantage ScoreMax, and the conversion plan MainTree after both rerolls. The engine must
// decide the same; the reference is checked against the table where it is quick enough.
//
// To write the table again (only when the rules themselves change):
//   battle_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_WriteTable'
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/bot_search.h"
#include "battle/dice_arithmetic.h"
#include "core/random_source.h"
#include "dice_builders.h"
#include "literal_search.h"

namespace {

const std::string kTablePath = std::string(FIXTURES_DIR) + "/search_signature.txt";

struct Hand {
  uint32_t seed = 1;
  bool botHod = false;
  TDices man{}, bot{}, request{};
  int attack = 0;  // the man's twos sent into attack when he fixes his combination first
};

struct Decision {
  TDices IMax{};
  double ScoreMax = 0;
  TDices MainTree{};
};

struct Row {
  Hand hand;
  Decision expected;
};

// The bot's reroll, both rerolls applied, then its lead or its reply to the man's sum.
Decision EngineDecision(const Hand& h) {
  BattleState st = StateOf(h);
  RandomSource random(h.seed);
  const RerollChoice choice = FindBotReroll(st, random, {});
  ApplyBothRerolls(st, choice.IMax, random);
  Decision d{choice.IMax, choice.ScoreMax, {}};
  if (st.BotHod) {
    GetTree(d.MainTree, st.RazborBot, st.RazborMan, false, false);
  } else {
    TDices s1{};
    MakeSum(s1, st.RazborMan, h.attack);
    GetTree(d.MainTree, st.RazborBot, s1, true, false);
  }
  return d;
}

Decision ReferenceDecision(const Hand& h) {
  BattleState st = StateOf(h);
  RandomSource random(h.seed);
  const RerollChoice choice = literal::FindBotReroll(st, random);
  BattleState after = StateOf(h);
  RandomSource again(h.seed);
  literal::SolveSecondThrow(after, again);
  Decision d{choice.IMax, choice.ScoreMax, {}};
  if (after.BotHod) {
    literal::GetTree(d.MainTree, after.RazborBot, after.RazborMan, false, false);
  } else {
    TDices s1{};
    literal::MakeSum(s1, after.RazborMan, h.attack);
    literal::GetTree(d.MainTree, after.RazborBot, s1, true, false);
  }
  return d;
}

struct Cost {
  int64_t minimaxCalls = 0;  // 6^(n + m) per exact candidate, 10000 per sampled one
  bool sampled = false;
};

// What the reference's search goes through for a hand.
Cost ReferenceCost(const Hand& h) {
  const int n = h.botHod ? 0 : h.request[0];
  Cost cost;
  TDices i{};
  while (h.bot[6] - h.bot[7] >= i[6]) {
    int m = 0;
    for (int j = 1; j <= 6; ++j) m += i[j];
    const bool exact = (n == 0 && m < 7) || (n + m < 6 && !h.botHod);
    int64_t outcomes = 1;
    for (int k = 0; k < n + m; ++k) outcomes *= 6;
    cost.minimaxCalls += exact ? outcomes : 10000;
    cost.sampled = cost.sampled || !exact;
    ++i[1];
    for (int j = 1; j <= 5; ++j) {
      if (i[j] > h.bot[j]) {
        i[j] = 0;
        ++i[j + 1];
      }
    }
  }
  return cost;
}

// The count table of `thrown` faces plus `bonus` bonus dice.
TDices Thrown(std::mt19937& gen, int thrown, int bonus) {
  TDices t{};
  std::uniform_int_distribution<int> face(1, 6);
  for (int i = 0; i < thrown; ++i) ++t[face(gen)];
  t[0] = static_cast<int16_t>(thrown + bonus);
  t[6] = static_cast<int16_t>(t[6] + bonus);
  t[7] = static_cast<int16_t>(bonus);
  return t;
}

// A valid request of up to `n` of the man's thrown dice.
TDices Request(std::mt19937& gen, const TDices& man, int n) {
  std::vector<int> faces;
  for (int f = 1; f <= 6; ++f) {
    for (int i = 0; i < (f == 6 ? man[6] - man[7] : man[f]); ++i) faces.push_back(f);
  }
  std::shuffle(faces.begin(), faces.end(), gen);
  TDices r{};
  for (int i = 0; i < n && i < static_cast<int>(faces.size()); ++i) {
    ++r[faces[static_cast<size_t>(i)]];
    ++r[0];
  }
  return r;
}

// The hands of the table: some chosen by hand, the rest drawn with a fixed seed.
std::vector<Hand> SignatureHands() {
  std::vector<Hand> hands = {
      // No dice at all, a bot holding only bonus dice, the man only threes.
      {1, true, Table({0, 0, 0, 0, 0, 0}, 0), Table({0, 0, 0, 0, 0, 0}, 0), {}, 0},
      {2, true, Table({0, 0, 6, 0, 0, 0}, 0), Table({0, 0, 0, 0, 0, 0}, 3), {}, 0},
      // Threes to convert on both sides, either side first.
      {3, true, Table({0, 1, 3, 1, 0, 1}, 0), Table({1, 0, 2, 2, 0, 1}, 1), {}, 0},
      {4, false, Table({0, 1, 3, 1, 0, 1}, 0), Table({1, 0, 2, 2, 0, 1}, 1), {}, 1},
      // Twos to split, power against power.
      {5, false, Table({0, 3, 0, 2, 0, 1}, 0), Table({0, 2, 1, 1, 0, 2}, 0),
       Table({0, 1, 0, 0, 0, 0}, 0), 2},
      {6, true, Table({2, 0, 0, 2, 1, 1}, 2), Table({0, 2, 1, 2, 1, 0}, 0), {}, 0},
      // Ones and fives against fours without a six.
      {7, false, Table({2, 0, 1, 0, 2, 0}, 0), Table({0, 0, 1, 4, 0, 0}, 1),
       Table({1, 0, 1, 0, 0, 0}, 0), 0},
      // The man rerolls everything he threw.
      {8, false, Table({1, 1, 1, 0, 0, 0}, 1), Table({0, 1, 1, 0, 1, 0}, 0),
       Table({1, 1, 1, 0, 0, 0}, 0), 1},
      // Sampled, yet small: the man rerolls six dice, the bot has one die or none to reroll.
      {9, false, Table({1, 1, 1, 1, 1, 1}, 0), Table({0, 0, 0, 1, 0, 0}, 2),
       Table({1, 1, 1, 1, 1, 1}, 0), 0},
      {10, false, Table({0, 2, 2, 0, 1, 1}, 1), Table({0, 0, 0, 0, 0, 0}, 2),
       Table({0, 2, 2, 0, 1, 1}, 0), 1},
  };
  std::mt19937 gen(20240611);
  std::uniform_int_distribution<int> bonusOf(0, 3);
  // Exact hands of two to five thrown dice, bot first and man first.
  for (int i = 0; i < 30; ++i) {
    Hand h;
    h.seed = static_cast<uint32_t>(100 + i);
    h.botHod = i % 2 == 0;
    h.man = Thrown(gen, 2 + static_cast<int>(gen() % 4), bonusOf(gen));
    h.bot = Thrown(gen, 2 + static_cast<int>(gen() % 4), bonusOf(gen));
    if (!h.botHod) h.request = Request(gen, h.man, static_cast<int>(gen() % 3));
    h.attack = static_cast<int>(gen() % 3);
    hands.push_back(h);
  }
  // Six thrown dice, as in a real first throw.
  for (int i = 0; i < 6; ++i) {
    Hand h;
    h.seed = static_cast<uint32_t>(200 + i);
    h.botHod = i % 2 == 0;
    h.man = Thrown(gen, 6, i % 3);
    h.bot = Thrown(gen, 6, (i + 1) % 3);
    if (!h.botHod) h.request = Request(gen, h.man, 1 + i % 2);
    h.attack = i % 2;
    hands.push_back(h);
  }
  // Sampled hands: the man moved first and rerolls so many dice that some of the bot's
  // requests are sampled.
  for (int i = 0; i < 6; ++i) {
    Hand h;
    h.seed = static_cast<uint32_t>(300 + i);
    h.botHod = false;
    h.man = Thrown(gen, 6, i % 2);
    h.bot = Thrown(gen, 3, 1 + i % 2);
    h.request = Request(gen, h.man, 4 + i % 3);
    h.attack = i % 3;
    hands.push_back(h);
  }
  return hands;
}

void WriteSlots(std::ostream& out, const TDices& t, int last) {
  for (int k = 0; k <= last; ++k) out << ' ' << t[static_cast<size_t>(k)];
  out << " |";
}

std::string FormatRow(const Hand& h, const Decision& d) {
  std::ostringstream out;
  out << h.seed << ' ' << (h.botHod ? 1 : 0) << " |";
  WriteSlots(out, h.man, 7);
  WriteSlots(out, h.bot, 7);
  WriteSlots(out, h.request, 6);
  out << ' ' << h.attack << " |";
  WriteSlots(out, d.IMax, 6);
  char score[64];
  std::snprintf(score, sizeof score, "%a", d.ScoreMax);
  out << ' ' << score << " |";
  WriteSlots(out, d.MainTree, 5);
  std::string line = out.str();
  line.pop_back();  // the last separator
  line.pop_back();
  return line;
}

// Reads a row; false (with a test failure) when the line is not one.
bool ParseRow(const std::string& line, Row& row) {
  std::istringstream in(line);
  const auto slots = [&](TDices& t, int last) {
    for (int k = 0; k <= last; ++k) {
      int v = 0;
      if (!(in >> v)) return false;
      t[static_cast<size_t>(k)] = static_cast<int16_t>(v);
    }
    return true;
  };
  const auto bar = [&] {
    std::string s;
    return static_cast<bool>(in >> s) && s == "|";
  };
  int hod = 0;
  std::string score;
  const bool ok = (in >> row.hand.seed >> hod) && bar() && slots(row.hand.man, 7) && bar() &&
                  slots(row.hand.bot, 7) && bar() && slots(row.hand.request, 6) && bar() &&
                  (in >> row.hand.attack) && bar() && slots(row.expected.IMax, 6) && bar() &&
                  (in >> score) && bar() && slots(row.expected.MainTree, 5);
  std::string rest;
  if (!ok || (in >> rest)) {
    ADD_FAILURE() << "not a row of the signature: " << line;
    return false;
  }
  row.hand.botHod = hod != 0;
  row.expected.ScoreMax = std::strtod(score.c_str(), nullptr);
  return true;
}

std::vector<Row> ReadTable() {
  std::ifstream in(kTablePath);
  EXPECT_TRUE(in) << kTablePath;
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    Row row;
    if (ParseRow(line, row)) rows.push_back(row);
  }
  return rows;
}

void ExpectDecision(const Decision& got, const Row& row) {
  EXPECT_EQ(got.IMax, row.expected.IMax);
  EXPECT_EQ(got.ScoreMax, row.expected.ScoreMax) << std::hexfloat << got.ScoreMax;
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(got.MainTree[k], row.expected.MainTree[k]) << k;
}

TEST(SearchSignature, EngineDecidesAsTheTableSays) {
  const std::vector<Row> rows = ReadTable();
  ASSERT_FALSE(rows.empty());
  int sampled = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(FormatRow(row.hand, row.expected));
    ExpectDecision(EngineDecision(row.hand), row);
    if (ReferenceCost(row.hand).sampled) ++sampled;
  }
  EXPECT_GT(sampled, 0);  // the table still holds sampled hands
}

// The reference against the checked-in table, on the hands it plays through quickly.
TEST(SearchSignature, ReferenceDecidesAsTheTableSays) {
  int checked = 0;
  int sampled = 0;
  for (const Row& row : ReadTable()) {
    const Cost cost = ReferenceCost(row.hand);
    if (cost.minimaxCalls > 12000) continue;
    SCOPED_TRACE(FormatRow(row.hand, row.expected));
    ExpectDecision(ReferenceDecision(row.hand), row);
    ++checked;
    if (cost.sampled) ++sampled;
  }
  EXPECT_GT(checked, 20);
  EXPECT_GT(sampled, 0);
}

// Not a check: writes the table from the reference (see the top of this file).
TEST(SearchSignature, DISABLED_WriteTable) {
  std::ofstream out(kTablePath, std::ios::binary);
  ASSERT_TRUE(out) << kTablePath;
  out << "# The bot's decisions on fixed hands, as the reference written from the rules made "
         "them.\n"
      << "# seed botHod | RazborMan 0..7 | RazborBot 0..7 | ManSecondThrow 0..6 | attack |"
         " IMax 0..6 | ScoreMax | MainTree 0..5\n"
      << "# Written by tests/battle/search_signature_test.cpp (DISABLED_WriteTable).\n";
  for (const Hand& h : SignatureHands()) out << FormatRow(h, ReferenceDecision(h)) << '\n';
}

}  // namespace
