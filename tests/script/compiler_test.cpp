// SPDX-License-Identifier: MIT
// The compiler on story folders: the model that story.pas, operators.txt and save.txt give.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/story_model.h"
#include "core/text_rules.h"
#include "map/map_model.h"
#include "script/compiler/line_cuts.h"
#include "script/compiler/parser.h"
#include "script/compiler/window_options.h"
#include "script/presentation/scale.h"
#include "script_doubles.h"
#include "support/story_copy.h"
#include "support/thrown.h"

namespace {

// What the compiler makes of a story folder, and what the window saw of it.
struct Compiled {
  // Parser reads the folder's files into model, campaign and options and talks to the fake host;
  // compiling again on the same object reuses all four members, which the another-folder test
  // relies on.
  void Compile(const std::filesystem::path& folder) {
    Parser(model, campaign, options, compiler, folder);
  }

  StoryModel model;
  Campaign campaign;
  WindowOptions options;
  FakeCompilerHost compiler;
};

// Converts the model's UTF-16 text to UTF-8 so gtest can compare it with string literals and print
// it on failure.
std::string U8(std::u16string_view s) {
  return U16ToUtf8(s);
}

std::vector<std::string> U8(const std::vector<std::u16string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(U16ToUtf8(line));
  return out;
}

// A choice reduced to its text and target, so whole choice lists can be compared in one EXPECT_EQ.
struct Choice {
  std::string S;
  uint16_t N;
};

// Keeps the order of Next, so comparisons also check the order choices were added in.
std::vector<Choice> ChoicesOf(const TBlock& block) {
  std::vector<Choice> out;
  for (const SNumber& n : block.Next) out.push_back({U16ToUtf8(n.S), n.N});
  return out;
}

// operator== and PrintTo sit in the same namespace as Choice, so gtest finds them by
// argument-dependent lookup when comparing and printing vectors of Choice.
bool operator==(const Choice& a, const Choice& b) {
  return a.S == b.S && a.N == b.N;
}

void PrintTo(const Choice& c, std::ostream* os) {
  *os << "('" << c.S << "', " << c.N << ")";
}

TEST(Compiler, CompilesTheFixtureStoryIntoTheModel) {
  const StoryCopy dir({"story_basic"});
  Compiled run;
  run.Compile(dir.Folder());
  const StoryModel& m = run.model;

  // The block-array name goes after the 63 keyword lines.
  ASSERT_EQ(m.Operators.size(), 64u);
  EXPECT_EQ(U8(m.Operators.back()), "Pages");
  ASSERT_EQ(m.Variables.size(), 4u);
  EXPECT_EQ(U8(m.Variables[0].S), "CurrentBlock");
  EXPECT_EQ(U8(m.Variables[1].S), "Level");
  EXPECT_EQ(U8(m.Variables[2].S), "Gold");
  EXPECT_EQ(U8(m.Variables[3].S), "Keys");  // declared with "INTEGER"
  // Fifteen blocks come from the fixture's block-count line; indexes beyond it, such as Pages[15]
  // and Pages[99], are checked at the end of this group to touch nothing.
  ASSERT_EQ(m.Blocks.size(), 15u);

  const TBlock& gate = m.Blocks[0];
  EXPECT_EQ(gate.Format, bfPlain);
  EXPECT_EQ(U8(gate.Title), "Ворота");
  EXPECT_EQ(U8(gate.Image), "gate.png");
  EXPECT_EQ(U8(gate.Sound), "wind.wav");
  EXPECT_EQ(gate.BattleScore, 7);
  EXPECT_EQ(U8(gate.Text),
            (std::vector<std::string>{"Перед тобой старые ворота.", "", "   За ними — город."}));
  // Targets are kept as written, including 13 and 12, which point to the map and game blocks.
  EXPECT_EQ(ChoicesOf(gate), (std::vector<Choice>{{"Войти, не оглядываясь", 1},
                                                  {"Сразиться со стражем", 5},
                                                  {"К карте", 13},
                                                  {"В подземелье", 12}}));

  EXPECT_EQ(m.Blocks[1].Format, bfCode);
  EXPECT_EQ(U8(m.Blocks[1].Text),
            (std::vector<std::string>{"Gold:=Gold+10;", "if Gold >= 20 then CurrentBlock:=3;",
                                      "Pages[2].Disable(0);"}));
  EXPECT_EQ(ChoicesOf(m.Blocks[1]), (std::vector<Choice>{{"дальше", 2}}));
  EXPECT_EQ(m.Blocks[3].Format, bfLogic);
  EXPECT_EQ(ChoicesOf(m.Blocks[4]).size(), 5u);  // seven given, the first five kept
  EXPECT_EQ(ChoicesOf(m.Blocks[4]).back(), (Choice{"Пятый", 14}));
  EXPECT_EQ(m.Blocks[5].Format, bfBattle);
  EXPECT_EQ(U8(m.Blocks[5].Title), "6655");  // the battle's text replaced the title
  EXPECT_EQ(m.Blocks[6].BattleScore, 3);
  EXPECT_EQ(m.Blocks[8].Format, bfMap);
  EXPECT_EQ(m.Blocks[12].Format, bfGame);
  EXPECT_EQ(ChoicesOf(m.Blocks[12]), (std::vector<Choice>{{"/sub", 0}}));
  EXPECT_EQ(U8(m.Blocks[14].Title), "Запас");  // "Pages[15]" and "Pages[99]" touch nothing

  // A layout number the story never set reads -1, which is how the checks below tell an ignored
  // option from an applied one.
  const auto& e = m.FLImages;
  EXPECT_EQ(e[0].Height, 600);
  EXPECT_EQ(e[0].Width, 900);
  EXPECT_EQ(e[1].Top, -1);  // options on a label other than 0 are ignored
  EXPECT_EQ(e[6].Color, 0x00FF00);
  EXPECT_EQ(e[7].Smode, 1);
  EXPECT_EQ(U8(e[8].Picture), "back.jpg");
  EXPECT_EQ(e[10].Left, 700);
  EXPECT_EQ(e[9].Top, -1);  // "Image9" and "Label12" are outside 0..10
  EXPECT_TRUE(run.options.TextTimer);
  EXPECT_TRUE(run.options.ByWords);
  EXPECT_TRUE(run.options.Center);
  EXPECT_FALSE(run.options.FullScreen);
  EXPECT_EQ(run.options.SmallFont, 12);
  EXPECT_EQ(run.options.BigFont, 15);
  // Without the full-screen option the host is never asked to go full screen and no text box is
  // placed.
  EXPECT_EQ(run.compiler.fullScreenCalls, 0);
  EXPECT_FALSE(run.compiler.textBox);

  EXPECT_EQ(run.campaign.Map.size(), 34u);  // map.txt first
  EXPECT_EQ(m.CurrentBlock, 0);             // empty save.txt: a fresh start
}

// The save file is read after the story: its first line gives CurrentBlock 4, then Level 12 and
// ScoreMan 2, the fifth line gives the image, and the code line "Keys:=-7;" is run to set Keys.
TEST(Compiler, RestoresTheSaveFileLast) {
  const StoryCopy dir({"story_basic"});
  dir.Write("save.txt", "4\r\n12\r\n2\r\n1\r\npic.png\r\nsnd.wav\r\nKeys:=-7;\r\n");
  Compiled run;
  run.Compile(dir.Folder());
  EXPECT_EQ(run.model.CurrentBlock, 4);
  EXPECT_EQ(Var(run.model, u"Level"), 12);
  EXPECT_EQ(Var(run.model, u"Keys"), -7);
  EXPECT_EQ(run.model.ScoreMan, 2);
  EXPECT_EQ(U8(run.model.CurrImage), "pic.png");
}

// Gold is set to 9 before the second compile, so reading 4 at index 2 afterwards shows the
// variable table was rebuilt from sub's story and its save file.
TEST(Compiler, ACompileInAnotherFolderReplacesTheStoryButKeepsLevelAndOptions) {
  const StoryCopy dir({"story_basic"});
  Compiled run;
  run.Compile(dir.Folder());
  run.model.Variables[2].N = 9;
  run.Compile(dir.Folder() / "sub");
  const StoryModel& m = run.model;
  EXPECT_EQ(U8(m.Operators.back()), "Chapters");
  ASSERT_EQ(m.Variables.size(), 3u);
  EXPECT_EQ(U8(m.Variables[2].S), "Torch");
  EXPECT_EQ(m.Variables[2].N, 4);  // from sub/save.txt
  EXPECT_EQ(Var(run.model, u"Level"), 10);
  ASSERT_EQ(m.Blocks.size(), 3u);
  EXPECT_EQ(U8(m.Blocks[0].Title), "Подземелье");
  EXPECT_EQ(m.CurrentBlock, 2);
  EXPECT_EQ(m.FLImages[0].Height, -1);  // the layout is reset ...
  EXPECT_TRUE(run.options.TextTimer);   // ... but no option is switched back
}

// story.pas with the usual head (two variables, the given block count) and body lines.
std::string StoryWith(const std::string& body, const std::string& count = "4") {
  // The count is spliced in as text, unchecked, so tests can pass values such as "-1" or "2000000"
  // and see how the compiler answers them.
  return "program T;\nvar\nPages : array of TBlock;\nGold : integer;\nbegin\nSetLength(Pages, " +
         count + ");\n" + body + "\n";
}

// A story body with its own check; each case gets a fresh copy of the fixture folder, so written
// files never leak between cases.
struct BodyCase {
  const char* name;
  std::string body;
  std::function<void(const Compiled&)> check;
};

TEST(Compiler, BodyRules) {
  const std::vector<BodyCase> cases = {
      {"logic wins over a choice on the same line", "Pages[0].Logic.Choice('a', 1);",
       [](const Compiled& r) {
         EXPECT_EQ(r.model.Blocks[0].Format, bfLogic);
         EXPECT_TRUE(r.model.Blocks[0].Next.empty());
       }},
      {"a picture wins over a sound", "Pages[0].Picture('a.png').Sound('b.wav');",
       [](const Compiled& r) {
         EXPECT_EQ(U8(r.model.Blocks[0].Image), "a.png");
         EXPECT_EQ(U8(r.model.Blocks[0].Sound), "");
       }},
      {"map, code and sound on one line: code is last", "Pages[0].Map.Code.Sound('s.wav');",
       [](const Compiled& r) {
         EXPECT_EQ(r.model.Blocks[0].Format, bfCode);
         EXPECT_EQ(U8(r.model.Blocks[0].Sound), "s.wav");
       }},
      {"the later of title and battle wins",
       "Pages[0].Battle('123');\nPages[0].Title('Заголовок');\nPages[1].Title('x');\n"
       "Pages[1].Battle('456');",
       [](const Compiled& r) {
         EXPECT_EQ(U8(r.model.Blocks[0].Title), "Заголовок");
         EXPECT_EQ(r.model.Blocks[0].Format, bfBattle);
         EXPECT_EQ(U8(r.model.Blocks[1].Title), "456");
       }},
      {"choice texts keep separators; the target is cut at the last one",
       "Pages[0].Choice('Да, нет, может быть',   2);\n3) Pages[1].Choice\n"
       "Pages[2].Choice('x', 65537);\nPages[2].Choice('y', -1);",
       [](const Compiled& r) {
         EXPECT_EQ(ChoicesOf(r.model.Blocks[0]), (std::vector<Choice>{{"Да, нет, может быть", 2}}));
         // no separator: no text, and the target runs from the start of the line
         EXPECT_EQ(ChoicesOf(r.model.Blocks[1]), (std::vector<Choice>{{"", 3}}));
         // Consistent with a target kept in 16 bits: 65537 − 65536 = 1 and −1 + 65536 = 65535.
         EXPECT_EQ(ChoicesOf(r.model.Blocks[2]), (std::vector<Choice>{{"x", 1}, {"y", 65535}}));
       }},
      {"a text body ends only at a line that begins with the end mark, and is compiled too",
       "Pages[0].Text('\nпервая\n '); ещё не конец\n\nPages[1].Title('Изнутри');\n');\n"
       "Pages[0].Title('После');",
       [](const Compiled& r) {
         // The empty part after the opening quote is dropped; " '); ещё не конец" stays because it
         // does not begin with the end mark; the Title line is kept as text and also compiled,
         // which is why block 1 gets its title.
         EXPECT_EQ(U8(r.model.Blocks[0].Text),
                   (std::vector<std::string>{"первая", " '); ещё не конец", "",
                                             "Pages[1].Title('Изнутри');"}));
         EXPECT_EQ(U8(r.model.Blocks[1].Title), "Изнутри");
         EXPECT_EQ(U8(r.model.Blocks[0].Title), "После");
       }},
      {"a text body without its end line ends with the story", "Pages[2].Text('\nдо конца\nфайла",
       [](const Compiled& r) {
         EXPECT_EQ(U8(r.model.Blocks[2].Text), (std::vector<std::string>{"до конца", "файла"}));
       }},
      {"window options only on element 0; a value without the end mark is -1",
       "Label3.Typewriter;\nImage1.ByWords;\nWindow.SmallFont := 12\nLabel0.BigFont := 20;",
       [](const Compiled& r) {
         EXPECT_FALSE(r.options.TextTimer);
         EXPECT_FALSE(r.options.ByWords);
         // "Window.SmallFont := 12" lacks the statement end mark, so its value reads as -1.
         EXPECT_EQ(r.options.SmallFont, -1);
         EXPECT_EQ(r.options.BigFont, 20);
       }},
      {"element numbers: picture boxes are 7..10, an unreadable number counts as -1",
       "Image3.Picture := 'f.png';\nImage.Top := 5;\nLabel.Top := 6;\nImage4.Height Width := 8;",
       [](const Compiled& r) {
         // Image n lands on layout element n + 6: Image3 on 9, Image4 on 10; a line naming both
         // Height and Width sets both.
         EXPECT_EQ(U8(r.model.FLImages[9].Picture), "f.png");
         EXPECT_EQ(r.model.FLImages[5].Top, 5);  // -1 + 6
         EXPECT_EQ(r.model.FLImages[10].Height, 8);
         EXPECT_EQ(r.model.FLImages[10].Width, 8);
       }},
      {"layout numbers are bounded to what a screen can show; a negative one still means none",
       "Label4.Height := 2147483647;\nLabel4.Top := -99999;\nImage2.Width := 99999;\n"
       "Image2.Left := 40000;\nWindow.Height := 2147483647;\nLabel2.Width := -5;\n"
       "Label3.Left := 32767;\nLabel3.Height := 16384;",
       [](const Compiled& r) {
         const auto& e = r.model.FLImages;
         // Heights and widths are capped at 16384 and positions kept within -32768..32767, while a
         // negative width such as -5 is left as it is.
         EXPECT_EQ(e[4].Height, 16384);
         EXPECT_EQ(e[4].Top, -32768);
         EXPECT_EQ(e[8].Width, 16384);
         EXPECT_EQ(e[8].Left, 32767);
         EXPECT_EQ(e[0].Height, 16384);
         EXPECT_EQ(e[2].Width, -5);
         EXPECT_EQ(e[3].Left, 32767);
         EXPECT_EQ(e[3].Height, 16384);
       }},
      {"declarations end at the first line without the type, whatever follows", "Late : integer;",
       [](const Compiled& r) { EXPECT_EQ(r.model.Variables.size(), 3u); }},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StoryCopy dir({"story_basic"});
    dir.Write("story.pas", StoryWith(c.body));
    Compiled run;
    run.Compile(dir.Folder());
    // Every body here is built with the default count of 4.
    ASSERT_EQ(run.model.Blocks.size(), 4u);
    c.check(run);
  }
}

// The name ends two characters before the declaration mark, so "Keys: integer;" with no space
// before the colon loses its last letter, while "BIG : INTEGER;" keeps its whole name and the
// upper-case type is still accepted.
TEST(Compiler, DeclarationNamesEndTwoCharactersBeforeTheMark) {
  const StoryCopy dir({"story_basic"});
  dir.Write("story.pas",
            "var\nPages : array of TBlock;\nKeys: integer;\nBIG : INTEGER;\nSetLength(Pages,1);\n");
  Compiled run;
  run.Compile(dir.Folder());
  ASSERT_EQ(run.model.Variables.size(), 4u);
  EXPECT_EQ(U8(run.model.Variables[2].S), "Key");
  EXPECT_EQ(U8(run.model.Variables[3].S), "BIG");
}

// Each story lacks one line the compiler needs; it returns without throwing, builds no blocks and
// never reads save.txt, so the "2" there leaves CurrentBlock at 0.
TEST(Compiler, StopsQuietlyWithoutReadingTheSaveFile) {
  const std::vector<std::pair<const char*, std::string>> stories = {
      {"no header line", "Pages : array of TBlock;\nSetLength(Pages, 4);\n"},
      {"header is the last line", "SetLength(Pages, 4);\nvar"},
      {"block-array line without the declaration mark", "var\nPages array\nSetLength(Pages, 4);\n"},
      {"variable line without the declaration mark",
       "var\nPages : array of TBlock;\nGold integer;\nSetLength(Pages, 4);\n"},
      {"no block-count line", "var\nPages : array of TBlock;\nPages[0].Title('x');\n"},
  };
  for (const auto& [name, story] : stories) {
    SCOPED_TRACE(name);
    const StoryCopy dir({"story_basic"});
    dir.Write("story.pas", story);
    dir.Write("save.txt", "2\r\n");
    Compiled run;
    run.Compile(dir.Folder());
    EXPECT_TRUE(run.model.Blocks.empty());
    EXPECT_EQ(run.model.CurrentBlock, 0);
    EXPECT_EQ(run.model.Variables.size(), 2u);
  }
}

// Each story throws before the save file is reached; numbers are not trimmed, so " 1 " fails, and
// "6OO" holds letters, not zeros.
TEST(Compiler, FailuresNameTheirCause) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {StoryWith("", "-1"), "Range check error"},
      {StoryWith("", "2000000"), "Слишком много блоков: 2000000 (не больше 1000000)"},
      {StoryWith("Pages[x].Title('a');"), "'x' is not a valid integer value"},
      {StoryWith("Pages[0].Choice('a', 1 );"), "' 1 ' is not a valid integer value"},
      {StoryWith("Pages[0].BattleScore(abc);"), "'abc' is not a valid integer value"},
      {StoryWith("Window.Height := 6OO;"), "' 6OO' is not a valid integer value"},
  };
  for (const auto& [story, message] : cases) {
    SCOPED_TRACE(message);
    const StoryCopy dir({"story_basic"});
    dir.Write("story.pas", story);
    dir.Write("save.txt", "2\r\n");
    Compiled run;
    EXPECT_EQ(ThrownMessage([&] { run.Compile(dir.Folder()); }), message);
    EXPECT_EQ(run.model.CurrentBlock, 0);  // the save file is not read
  }
}

// Without operators.txt the compile throws; with only two keyword lines no other keyword is ever
// found, so nothing is compiled.
TEST(Compiler, MissingFilesAndAShortKeywordFile) {
  {
    const StoryCopy dir({"story_basic"});
    std::filesystem::remove(dir.File("operators.txt"));
    Compiled run;
    EXPECT_EQ(ThrownMessage([&] { run.Compile(dir.Folder()); }), "File not found");
  }
  {
    // Missing keywords are never found: the story compiles to nothing, without a crash.
    const StoryCopy dir({"story_basic"});
    dir.Write("operators.txt", ":=\n+\n");
    Compiled run;
    run.Compile(dir.Folder());
    EXPECT_TRUE(run.model.Blocks.empty());
  }
}

// Cut helpers run against the keywords of a real compile: mode 1 strips the quotes, mode 0 keeps
// them, and a missing closing bracket gives an empty text.
TEST(Compiler, LineCuts) {
  const StoryCopy dir({"story_basic"});
  Compiled run;
  run.Compile(dir.Folder());
  const Keywords& ops = run.model.Operators;
  EXPECT_EQ(GetNumBlock(ops, u"Pages[12].Title('x');"), 12);
  EXPECT_EQ(U8(GetStrInParenthesis(ops, u"Pages[3].Title('Ворота');", 1)), "Ворота");
  EXPECT_EQ(U8(GetStrInParenthesis(ops, u"Pages[3].Title('Ворота');", 0)), "'Ворота'");
  EXPECT_EQ(U8(GetStrInParenthesis(ops, u"Pages[3].Title('Ворота'", 0)), "");
  struct NumberCase {
    std::u16string line;
    int64_t A;
    int32_t expected;
  };
  // An element number is read between the element name and its end mark; no digits, or no end mark
  // after them, gives -1.
  for (const NumberCase& c : std::vector<NumberCase>{{u"Image12.Top := 5;", 5, 12},
                                                     {u"Image.Top := 5;", 5, -1},
                                                     {u"Image12 Top", 5, -1},
                                                     {u"Image12.Top", -1, -1}}) {
    EXPECT_EQ(ParseBulkNumber(ops, c.line, c.A, kw::ElementNumberEnd), c.expected) << U8(c.line);
  }
  // The number runs from the assignment mark to the statement end mark; a missing end mark or an
  // empty number gives -1, and with no assignment mark reading starts at the line's beginning,
  // leading spaces allowed.
  EXPECT_EQ(ParseNumber(ops, u"Window.Height := 600;"), 600);
  EXPECT_EQ(ParseNumber(ops, u"Window.Height := 600"), -1);
  EXPECT_EQ(ParseNumber(ops, u"Window.Height :=;"), -1);
  EXPECT_EQ(ParseNumber(ops, u"  77;"), 77);  // no assignment mark: from the line's start
}

// With a 960x540 host in full screen, every value is halved and halves round to even: 1 → 0.5 → 0,
// 3 → 1.5 → 2, 5 → 2.5 → 2, -3 → -1.5 → -2.
TEST(Compiler, ScaleRoundsHalvesToEven) {
  WindowOptions options;
  FakeCompilerHost host(960, 540);
  EXPECT_EQ(Scale(options, host, 5, false), 5);  // not full-screen: unchanged
  options.FullScreen = true;
  struct Case {
    int32_t A;
    bool Y;
    int32_t expected;
  };
  for (const Case& c : std::vector<Case>{{1, false, 0},
                                         {3, false, 2},
                                         {5, false, 2},
                                         {3, true, 2},
                                         {5, true, 2},
                                         {-3, false, -2},
                                         {1920, false, 960}}) {
    EXPECT_EQ(Scale(options, host, c.A, c.Y), c.expected) << c.A << (c.Y ? " Y" : " X");
  }
  FakeCompilerHost wide(4000, 1080);
  // 1000000 x 4000 wraps to -294967296 in 32 bits, as the original product did; the result
  // is then bounded to a screen.
  EXPECT_EQ(Scale(options, wide, 1000000, false), -32768);
  // A 3840x2160 host doubles: 16383 gives 32766, while 32767 would give 65534 and is bounded to
  // 32767. Out of full screen, values are still bounded.
  FakeCompilerHost large(3840, 2160);
  EXPECT_EQ(Scale(options, large, 32767, true), 32767);
  EXPECT_EQ(Scale(options, large, 16383, true), 32766);
  options.FullScreen = false;
  EXPECT_EQ(Scale(options, large, 2147483647, true), 32767);
  EXPECT_EQ(Scale(options, large, -2147483647, false), -32768);
}

// A 1366-pixel-wide host in full screen: the compiler asks once for full screen and scales the
// text frame, element 9, which then places the text box.
TEST(Compiler, FullScreenStoryPlacesTheTextBoxInItsFrame) {
  const StoryCopy dir({"story_fullscreen"});
  Compiled run;
  run.compiler = FakeCompilerHost(1366, 768);
  run.Compile(dir.Folder());
  EXPECT_TRUE(run.options.FullScreen);
  EXPECT_EQ(run.compiler.fullScreenCalls, 1);
  const TElement& frame = run.model.FLImages[9];
  EXPECT_EQ(frame.Left, 137);    // 136.6
  EXPECT_EQ(frame.Width, 1089);  // 1088.53
  EXPECT_EQ(frame.Top, 71);      // 71.11
  EXPECT_EQ(frame.Height, 619);  // 618.67
  ASSERT_TRUE(run.compiler.textBox);
  EXPECT_EQ(*run.compiler.textBox, (std::array<int32_t, 4>{158, 78, 1046, 605}));
  // Labels are scaled by the window, not by the compiler.
  EXPECT_EQ(run.model.FLImages[1].Left, 1500);
  EXPECT_EQ(Scale(run.options, run.compiler, 1500, false), 1067);
}

// Full screen with no text frame given still places a text box, and its last two numbers are 0.
TEST(Compiler, FullScreenStoryWithoutATextFrameGetsAnEmptyTextBox) {
  const StoryCopy dir({"story_fullscreen"});
  dir.Write("story.pas",
            "var\nPages : array of TBlock;\nSetLength(Pages, 1);\nWindow.FullScreen;\n");
  Compiled run;
  run.compiler = FakeCompilerHost(1920, 1080);
  run.Compile(dir.Folder());
  ASSERT_TRUE(run.compiler.textBox);
  EXPECT_EQ(*run.compiler.textBox, (std::array<int32_t, 4>{29, 9, 0, 0}));
}

}  // namespace

// The text frame's numbers are bounded when the story gives them and again once scaled, so
// the text box stays on a screen.
TEST(Compiler, FullScreenTextBoxStaysWithinAScreen) {
  // Every frame number is set to the largest int32 and bounded on reading, to 32767 for positions
  // and 16384 for sizes; scaling by 2 on a 3840x2160 host is then bounded again, so the text box
  // numbers stay within 32767.
  const StoryCopy dir({"story_fullscreen"});
  dir.Write("story.pas",
            "var\nPages : array of TBlock;\nSetLength(Pages, 1);\nWindow.FullScreen;\n"
            "Image3.Left := 2147483647;\nImage3.Top := 2147483647;\n"
            "Image3.Width := 2147483647;\nImage3.Height := 2147483647;\n");
  Compiled run;
  run.compiler = FakeCompilerHost(3840, 2160);
  run.Compile(dir.Folder());
  const TElement& frame = run.model.FLImages[9];
  EXPECT_EQ(frame.Left, 32767);
  EXPECT_EQ(frame.Top, 32767);
  EXPECT_EQ(frame.Width, 16384);
  EXPECT_EQ(frame.Height, 16384);
  ASSERT_TRUE(run.compiler.textBox);
  EXPECT_EQ(*run.compiler.textBox, (std::array<int32_t, 4>{32767, 32767, 16264, 16344}));
}
