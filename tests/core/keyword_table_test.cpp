// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/keyword_table.h"
#include "core/story_error.h"
#include "core/story_model.h"
#include "core/text_rules.h"

namespace {

// A table whose entries are "k0".."k61", with a few entries the cases need.
Keywords TestKeywords() {
  Keywords k;
  for (int i = 0; i < kw::MinimumCount; ++i) k.push_back(u"k" + std::u16string(1, u'0' + i % 10));
  k[1] = u";";      // one character
  k[2] = u"begin";  // lower case
  k[3] = u"Begin";  // with a capital
  k[4] = u"end ";   // blank at its end
  k[5] = u"'";      // quote
  k[6] = u"";       // empty: never found
  k[7] = u"ёж";     // Cyrillic
  k[8] = u"Ёж";
  return k;
}

TEST(FindOperator, FindsKeywordsByTheScannerRules) {
  const Keywords k = TestKeywords();
  struct Case {
    std::u16string line;
    int number;
    int64_t pos;
    bool lower;
    int expected;
  };
  const Case cases[] = {
      {u";", 1, 1, false, -1},  // a one-character line never matches
      {u"a;", 1, 1, false, 2},
      {u"a;b;", 1, 3, false, 4},
      {u"a;b;", 1, 5, false, -1},  // past the last start
      {u"a;b;", 1, 0, false, 2},   // pos 0 acts as 1
      {u"a;b;", 1, -9, false, 2},
      {u"be", 2, 1, false, -1},      // keyword longer than the line
      {u"xbeginx", 2, 1, false, 2},  // no word boundary
      {u"BEGIN", 2, 1, true, 1},     // lowered line finds a lower-case keyword
      {u"BEGIN", 3, 1, true, -1},    // ...never one stored with capitals
      {u"Begin", 3, 1, false, 1},
      {u"the end", 4, 1, false, -1},  // the keyword's trailing blank must be there
      {u"the end here", 4, 1, false, 5},
      {u"ЁЖ ёж", 7, 1, true, 4},  // Cyrillic is not lowered
      {u"ЁЖ Ёж", 7, 1, true, -1},
      {u"anything", 6, 1, false, -1},   // empty keyword
      {u"anything", 62, 1, false, -1},  // index the table lacks
      {u"anything", -1, 1, false, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindOperator(k, c.line, c.number, c.pos, c.lower), c.expected)
        << "keyword " << c.number << " pos " << c.pos;
  }
}

TEST(FindStrWithOperator, GivesTheFirstLineHoldingTheKeyword) {
  const Keywords k = TestKeywords();
  EXPECT_EQ(FindStrWithOperator(k, {u"x", u"no", u"a;", u"b;"}, 1), 2);
  EXPECT_EQ(FindStrWithOperator(k, {u"x", u"no"}, 1), -1);
  EXPECT_EQ(FindStrWithOperator(k, {}, 1), -1);
}

TEST(GetStringWithOperator, CutsBetweenOccurrences) {
  const Keywords k = TestKeywords();
  EXPECT_EQ(GetStringWithOperator(k, u"pic 'a.png' rest", 5, 1), u"a.png");
  EXPECT_EQ(GetStringWithOperator(k, u"pic 'a.png", 5, 1), u"a.png");
  EXPECT_EQ(GetStringWithOperator(k, u"'a'b'c", 5, 1), u"a");
  EXPECT_EQ(GetStringWithOperator(k, u"no quote", 5, 1), u"");
  EXPECT_EQ(GetStringWithOperator(k, u"x'", 5, 1), u"");
  // A longer keyword: the rest opens with its remaining characters.
  EXPECT_EQ(GetStringWithOperator(k, u"begin abc begin", 2, 1), u"egin abc ");
}

TEST(BlankFinders, FindBlanksAndWords) {
  struct Case {
    std::u16string line;
    int64_t n;
    int to, downto;
  };
  const Case cases[] = {
      {u"ab cd", 2, 3, 1}, {u"abcd", 2, 5, 1}, {u"a b", 3, 4, 2},    {u"ab", 2, 3, 1},
      {u"  ", -1, -1, -1}, {u"", -1, -1, -1},  {u" \tx ", -1, 3, 3}, {u"a\tb", 0, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToCycle(c.line, c.n), c.to) << U16ToUtf8(c.line) << " " << c.n;
    EXPECT_EQ(DowntoCycle(c.line, c.n), c.downto) << U16ToUtf8(c.line) << " " << c.n;
  }
  EXPECT_EQ(FindSpaceBar(u"ab cd", 2, false), 3);
  EXPECT_EQ(FindSpaceBar(u"abcd", 2, false), -1);
  EXPECT_EQ(FindSpaceBar(u"ab", 3, false), -1);
  EXPECT_EQ(FindSpaceBar(u"a b", 3, true), 2);
}

TEST(CheckVariable, FindsTheNameAndLeavesItInTheScratchSlot) {
  StoryModel model;
  model.Operators = TestKeywords();
  model.Variables = {{u"CurrentBlock", 0}, {u"Level", 0}, {u"Gold", 3}};
  model.Blocks.resize(1);
  model.Blocks[0].Text = {u"Goldsmith := 1;", u"x"};
  EXPECT_EQ(CheckVariable(model, 0, 2), 1);  // a longer word that begins with the name
  EXPECT_EQ(model.Operators[kw::Scratch], u"Gold");
  EXPECT_EQ(CheckVariable(model, 1, 2), -1);
  EXPECT_EQ(CheckVariable(model, u"if Level > 3", 1), 4);
  EXPECT_THROW(CheckVariable(model, 5, 2), StoryError);
  EXPECT_THROW(CheckVariable(model, u"x", 7), StoryError);
  model.CurrentBlock = 4;
  EXPECT_THROW(CheckVariable(model, 0, 2), StoryError);
}

}  // namespace
