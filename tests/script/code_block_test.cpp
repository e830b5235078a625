// SPDX-License-Identifier: MIT
// Code blocks: conditions, assignments, jumps and switching choices off.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "code_story.h"
#include "core/text_rules.h"
#include "script/interpreter/code_block.h"
#include "script/interpreter/interpreter.h"
#include "support/session_test_access.h"
#include "support/thrown.h"

namespace {

// Indexes into the Variables table that SetUpCodeStory builds, in declaration order; index 0 is
// the variable whose assignment can request a jump, which is why several cases below treat it
// apart from the others.
enum Var { kCurrentBlock = 0, kLevel = 1, kGold = 2, kKeys = 3 };

// One interpreter scenario: the code lines placed in block 0, values written into variables before
// the run, the block the session must end on, and the values checked afterwards; a variable
// missing from after is not checked at all.
struct CodeCase {
  const char* name;
  std::vector<std::u16string> lines;
  std::vector<std::pair<Var, int32_t>> before;
  int32_t block;  // where the interpreter stops
  std::vector<std::pair<Var, int32_t>> after;
};

// Block 0's first choice leads to page 1, so a case ends on block 1 unless a jump is requested.
// For "Keys:=Gold+Keys" with Gold 3 and Keys 4, Gold comes before Keys in the table, so Gold
// receives 3 + 4 = 7 and Keys stays 4.
TEST(CodeBlock, AssignmentsJumpsAndConditions) {
  // Worked values: "CurrentBlock:=Gold+2" with Gold 1 gives 3 and ends on block 3; in the two-line
  // case, 3 is requested first, then Gold+Keys writes 0 into variable 0 without cancelling that
  // request; INT_MAX + 1 wraps to INT_MIN, and INT_MIN + INT_MIN wraps to 0.
  const std::vector<CodeCase> cases = {
      {"a number", {u"Gold:=5;"}, {}, 1, {{kGold, 5}}},
      {"a variable plus a number", {u"Gold:=Gold+4;"}, {{kGold, 3}}, 1, {{kGold, 7}}},
      {"the target is the first variable of the table named in the line",
       {u"Keys:=Gold+Keys;"},
       {{kGold, 3}, {kKeys, 4}},
       1,
       {{kGold, 7}, {kKeys, 4}}},
      {"left operand without a variable assigns nothing",
       {u"Gold:=5+Keys;"},
       {{kGold, 1}},
       1,
       {{kGold, 1}}},
      {"a number into variable 0 jumps", {u"CurrentBlock:=3;"}, {}, 3, {{kCurrentBlock, 3}}},
      {"-1 into variable 0 is no jump", {u"CurrentBlock:=-1;"}, {}, 1, {}},
      {"two variables into variable 0 change it but do not jump",
       {u"CurrentBlock:=Gold+Level;"},
       {{kGold, 3}},
       1,
       {{kCurrentBlock, 3}}},
      {"a variable plus a number into variable 0 jumps",
       {u"CurrentBlock:=Gold+2;"},
       {{kGold, 1}},
       3,
       {}},
      {"the last jump request decides", {u"CurrentBlock:=3;", u"CurrentBlock:=4;"}, {}, 4, {}},
      {"a later sum of two variables keeps the jump",
       {u"CurrentBlock:=3;", u"CurrentBlock:=Gold+Keys;"},
       {},
       3,
       {{kCurrentBlock, 0}}},
      {"greater holds", {u"if Gold > 5 then Keys:=1;"}, {{kGold, 6}}, 1, {{kKeys, 1}}},
      {"greater fails", {u"if Gold > 5 then Keys:=1;"}, {{kGold, 5}}, 1, {{kKeys, 0}}},
      {"less", {u"if Gold < 5 then Keys:=1;"}, {{kGold, 4}}, 1, {{kKeys, 1}}},
      {"equal", {u"if Gold = 5 then Keys:=1;"}, {{kGold, 5}}, 1, {{kKeys, 1}}},
      {"both at-least marks hold at the bound",
       {u"if Gold >= 5 then Keys:=1;", u"if Gold ≥ 5 then Level:=1;"},
       {{kGold, 5}},
       1,
       {{kKeys, 1}, {kLevel, 1}}},
      {"both at-least marks fail below it",
       {u"if Gold >= 5 then Keys:=1;", u"if Gold ≥ 5 then Level:=1;"},
       {{kGold, 4}},
       1,
       {{kKeys, 0}, {kLevel, 0}}},
      {"a digit against the condition end mark is lost: 15 reads as 1",
       {u"if Gold > 15then Keys:=1;"},
       {{kGold, 2}},
       1,
       {{kKeys, 1}}},
      {"a name after the comparison mark does not count",
       {u"if 5 < Gold then Keys:=1;"},
       {{kGold, 9}},
       1,
       {{kKeys, 0}}},
      {"a condition that holds can jump", {u"if Gold = 0 then CurrentBlock:=4;"}, {}, 4, {}},
      {"sums wrap around in 32 bits",
       {u"Gold:=Gold+1;", u"Level:=Keys+Keys;"},
       {{kGold, INT_MAX}, {kKeys, INT_MIN}},
       1,
       {{kGold, INT_MIN}, {kLevel, 0}}},
      {"an at-least bound at the lowest value wraps and never holds",
       {u"if Gold >= -2147483648 then Keys:=1;"},
       {{kGold, 0}},
       1,
       {{kKeys, 0}}},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh story for each case, so values written by one case never reach the next.
    CodeStory run(c.lines);
    StoryModel& m = SessionTestAccess::Model(run.session);
    // Values are written straight into the model before the run; JumpTo(0) then interprets block 0
    // and moves on to wherever the story leads.
    for (const auto& [var, value] : c.before) m.Variables[var].N = value;
    EXPECT_TRUE(run.session.JumpTo(0));
    EXPECT_EQ(m.CurrentBlock, c.block);
    for (const auto& [var, value] : c.after) {
      // The variable's name is streamed so that a failing check says which variable it was.
      EXPECT_EQ(m.Variables[var].N, value) << U16ToUtf8(m.Variables[var].S);
    }
  }
}

// The message quotes the exact text that failed to convert, spaces and all: a missing statement
// end mark leaves nothing to convert, so it quotes an empty text, and "5then" yields a single
// space.
TEST(CodeBlock, ConversionErrorsNameTheText) {
  const std::vector<std::pair<std::u16string, std::string>> cases = {
      {u"Gold:=abc;", "'abc' is not a valid integer value"},
      {u"Gold:=5", "'' is not a valid integer value"},  // no statement end mark
      {u"Gold:=Gold+x;", "'x' is not a valid integer value"},
      {u"if Gold > 5then Keys:=1;", "' ' is not a valid integer value"},
      {u"Pages[1].Disable(a);", "'a' is not a valid integer value"},
  };
  // A fresh story for each line; JumpTo(0) must throw, and its message is compared whole.
  for (const auto& [line, message] : cases) {
    CodeStory run({line});
    EXPECT_EQ(ThrownMessage([&] { run.session.JumpTo(0); }), message);
  }
}

// The first visit, with Gold 6, leaves block 0's line as " Keys:=Keys+1;" with the condition
// removed, so the second visit adds 1 again even though Gold is 0, and Keys ends at 2.
TEST(CodeBlock, AConditionThatHeldIsGoneOnTheNextVisit) {
  CodeStory run({u"if Gold > 5 then Keys:=Keys+1;"});
  StoryModel& m = SessionTestAccess::Model(run.session);
  m.Variables[kGold].N = 6;
  run.session.JumpTo(0);
  EXPECT_EQ(U16ToUtf8(m.Blocks[0].Text[0]), " Keys:=Keys+1;");
  m.Variables[kGold].N = 0;
  run.session.JumpTo(0);
  EXPECT_EQ(m.Variables[kKeys].N, 2);
}

// Disable(0) switches off block 1's first choice, and the offered labels then skip it: label 0
// goes to the second choice (block 4), label 1 to the third (block 0). Disable(7) names no
// existing choice, yet the run still reaches block 1.
TEST(CodeBlock, SwitchedOffChoicesAreSkippedByTheChoiceLabels) {
  CodeStory run({u"Pages[1].Disable(0);", u"Pages[1].Disable(7);"});
  const StoryModel& m = run.session.Model();
  run.session.JumpTo(0);
  ASSERT_EQ(m.CurrentBlock, 1);
  EXPECT_TRUE(m.Blocks[1].Next[0].D);
  EXPECT_EQ(SolveNextBlock(m, 0), 4);
  EXPECT_EQ(SolveNextBlock(m, 1), 0);
  EXPECT_EQ(SolveNextBlock(m, 2), 1);  // no third offered choice: stay
}

// Block 5 would set Gold to 99; Gold still reading 0 after landing there shows the jump target was
// shown without running its code.
TEST(CodeBlock, AJumpTargetIsPresentedWithoutBeingInterpreted) {
  CodeStory run({u"CurrentBlock:=5;"});
  EXPECT_TRUE(run.session.JumpTo(0));
  EXPECT_EQ(run.session.Model().CurrentBlock, 5);
  EXPECT_EQ(run.session.Model().Variables[kGold].N, 0);
}

// The single scripted battle result is a loss, so the pass continues through battle block 2 to its
// lose target, block 4; botStrings records the battle's text.
TEST(CodeBlock, TheFirstChoiceIsInterpretedInTheSamePass) {
  CodeStory run({u"Gold:=1;"});
  SessionTestAccess::Model(run.session).Blocks[0].Next[0].N = 2;  // a battle block
  run.host.windows.battles = {false};
  EXPECT_TRUE(run.session.JumpTo(0));
  EXPECT_EQ(run.session.Model().CurrentBlock, 4);
  EXPECT_EQ(run.host.windows.botStrings, (std::vector<std::u16string>{u"123"}));
}

// Rows are matched against the line, and where more than one mark fits, as ">=" also holds "=",
// the later row gives the outputs; a line with no mark leaves both outputs untouched.
TEST(CodeBlock, FindAndCheckIfTakesTheLastMatchingRow) {
  StoryModel m;
  SetUpCodeStory(m, {});
  struct Case {
    std::u16string line;
    int32_t q, c;
  };
  for (const Case& k : std::vector<Case>{{u"if A = 5 then", 1, 6},
                                         {u"if A < 5 then B:=1;", 2, 6},
                                         {u"if A >= 5 then", 4, 7},
                                         {u"if A ≥ 5 then", 5, 7},
                                         {u"no mark", -9, -9}}) {
    // Seeded with -9 so that the "no mark" row shows the outputs were not written.
    int32_t q = -9;
    int32_t c = -9;
    FindAndCheckIf(m.Operators, q, c, k.line);
    EXPECT_EQ(q, k.q) << U16ToUtf8(k.line);
    EXPECT_EQ(c, k.c) << U16ToUtf8(k.line);
  }
}

// ResetVariables zeroes every value but leaves each name, so the table still answers to "Gold" at
// index 2.
TEST(CodeBlock, ResetVariablesKeepsTheNames) {
  StoryModel m;
  SetUpCodeStory(m, {});
  for (auto& v : m.Variables) v.N = 5;
  ResetVariables(m);
  for (const auto& v : m.Variables) EXPECT_EQ(v.N, 0);
  EXPECT_EQ(U16ToUtf8(m.Variables[2].S), "Gold");
}

}  // namespace
