// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/story_error.h"
#include "core/story_model.h"
#include "core/text_rules.h"
#include "support/thrown.h"

namespace {

// Builds a keyword table with only the paragraph entry set, so AddText sees no other mark.
Keywords WithParagraphMark(std::u16string mark) {
  Keywords k(kw::MinimumCount, u"unused");
  k[kw::Paragraph] = std::move(mark);
  return k;
}

TEST(TBlock, AddTextOpensParagraphsAtTheMark) {
  struct Case {
    std::u16string mark, line;
    bool m;
    std::vector<std::u16string> text;
  };
  // With m set, a line that holds the mark anywhere gets an empty line pushed before it. Its first
  // three characters, whatever they are, turn into blanks, and a two-character line becomes two
  // blanks. A line without the mark, or any line when m is false, is added as it stands.
  const Case cases[] = {
      {u"#", u"Hello", true, {u"Hello"}},
      {u"#", u"ab #cd", true, {u"", u"   #cd"}},  // mark stays where it stands
      {u"#", u"#Hello", true, {u"", u"   llo"}},
      {u"<p>", u"<p>Text", true, {u"", u"   Text"}},
      {u"<pp>", u"<pp>Text", true, {u"", u"   >Text"}},  // a longer mark leaves its tail
      {u"#", u"a#", true, {u"", u"  "}},                 // short line: all replaced
      {u"#", u"ab #cd", false, {u"ab #cd"}},
      {u"#", u"", true, {u""}},
  };
  for (const auto& c : cases) {
    TBlock block;
    block.AddText(WithParagraphMark(c.mark), c.line, c.m);
    EXPECT_EQ(block.Text, c.text) << U16ToUtf8(c.line);
  }
}

TEST(TBlock, KeepsFiveChoicesAndWrapsNumbers) {
  TBlock block;
  // Seven choices go in but only the first five are kept, so Next[4] is c4.
  for (int i = 0; i < 7; ++i) block.AddNext(u"c" + std::u16string(1, u'0' + i), i, false);
  ASSERT_EQ(block.Next.size(), 5u);
  EXPECT_EQ(block.Next[4].S, u"c4");
  TBlock wrap;
  // Choice numbers wrap to 16 unsigned bits, so 65539 becomes 3 and -1 becomes 65535; the last
  // argument sets D.
  wrap.AddNext(u"a", 65536 + 3, false);
  wrap.AddNext(u"b", -1, true);
  EXPECT_EQ(wrap.Next[0].N, 3);
  EXPECT_EQ(wrap.Next[1].N, 65535);
  EXPECT_TRUE(wrap.Next[1].D);
}

TEST(TBlock, DisableIgnoresIndicesOutsideTheChoices) {
  TBlock block;
  block.AddNext(u"a", 1, false);
  block.AddNext(u"b", 2, false);
  // Indices are zero-based, so -1, 2 (one past the last) and 1000000 change nothing.
  for (int64_t i : {-1, 2, 1000000}) block.Disable(i);
  EXPECT_FALSE(block.Next[0].D);
  EXPECT_FALSE(block.Next[1].D);
  block.Disable(1);
  EXPECT_TRUE(block.Next[1].D);
}

TEST(TBlock, InitBattleAndScoreFollowTheirRules) {
  TBlock block;
  block.AddTitle(u"Title");
  block.Sound = u"s.wav";
  block.Text = {u"x"};
  block.AddNext(u"a", 1, false);
  block.Code();
  // Init clears title, sound, image, text and choices, sets Format back to bfPlain and takes its
  // argument as BattleScore.
  block.Init(7);
  EXPECT_TRUE(block.Title.empty() && block.Sound.empty() && block.Image.empty());
  EXPECT_TRUE(block.Text.empty() && block.Next.empty());
  EXPECT_EQ(block.Format, bfPlain);
  EXPECT_EQ(block.BattleScore, 7);

  block.AddTitle(u"Old");
  block.Battle(u"2234");
  EXPECT_EQ(block.Format, bfBattle);
  EXPECT_EQ(block.Title, u"2234");
  block.SetBattleScore(-3);
  EXPECT_EQ(block.BattleScore, -3);
  // SetBattleScore wraps to signed 16 bits: 65541 gives 5 and 40000 gives -25536.
  block.SetBattleScore(65536 + 5);
  EXPECT_EQ(block.BattleScore, 5);
  block.SetBattleScore(40000);
  EXPECT_EQ(block.BattleScore, 40000 - 65536);
}

TEST(StoryModel, BlockNumbersOutsideTheStoryAreNamedErrors) {
  StoryModel model;
  model.Blocks.resize(3);
  EXPECT_NO_THROW(model.BlockAt(2));
  // Each out-of-range number must appear in the thrown message, so a reader can tell which block
  // was asked for.
  for (int64_t n : {-1, 3, 65535}) {
    const std::string message = ThrownMessage([&] { model.BlockAt(n); });
    EXPECT_NE(message.find(std::to_string(n)), std::string::npos) << n << ": " << message;
  }
  TElement element;
  // Init leaves Height and Color at -1 and Smode at 0.
  element.Init();
  EXPECT_EQ(element.Height, -1);
  EXPECT_EQ(element.Color, -1);
  EXPECT_EQ(element.Smode, 0);
}

}  // namespace
