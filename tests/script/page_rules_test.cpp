// SPDX-License-Identifier: MIT
// Small page rules on plain values: picture sizing with the worked figures, the centred
// label, the typewriter step, the battle head start, the volume values and the test panel's
// codes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/presentation/page_rules.h"
#include "script/presentation/picture_sizing.h"
#include "script/presentation/test_panel.h"
#include "script/presentation/typewriter.h"
#include "script/presentation/volume.h"

namespace {

struct SizingCase {
  const char* name;
  int smode, pw, ph;
  std::array<int, 6> expected;  // h, w, left, top, frame h, frame w
};

TEST(PageRules, PictureSizing) {
  // Element 7 at its defaults (145 high, 190 wide), the frame at 781, 32.
  const SizingCase cases[] = {
      {"400x300 fitted: the width limits", 1, 400, 300, {142, 190, 790, 39, 156, 209}},
      {"400x300 unstretched: cut to the box", 0, 400, 300, {145, 190, 790, 39, 160, 209}},
      {"100x80 fitted keeps its size", 1, 100, 80, {80, 100, 786, 36, 88, 110}},
      {"100x80 unstretched keeps its size", 0, 100, 80, {80, 100, 786, 36, 88, 110}},
      {"tall picture: the height limits", 1, 100, 400, {145, 36, 783, 39, 160, 40}},
      {"empty picture", 1, 0, 0, {0, 0, 781, 32, 0, 0}},
  };
  for (const SizingCase& c : cases) {
    const PicturePlacement p = SizePagePicture(145, 190, c.smode, c.ph, c.pw, 781, 32);
    const std::array<int, 6> got{p.Height, p.Width, p.Left, p.Top, p.FrameHeight, p.FrameWidth};
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(PageRules, CentredLabelLeftTakesHalfTheCaption) {
  EXPECT_EQ(CentredLabelLeft(500, 10, 6), 479);  // 0.35 x 10 x 6 = 21
  EXPECT_EQ(CentredLabelLeft(500, 10, 3), 490);  // R(10.5) = 10, the half to the even side
  EXPECT_EQ(CentredLabelLeft(500, 10, 0), 500);
  EXPECT_EQ(CentredLabelLeft(10, 20, 10), -60);  // may leave the window, as the story says
  EXPECT_EQ(CentredLabelLeft(-2147483647, 2147483647, 1000), -2147483647 - 1);  // no overflow
  EXPECT_EQ(LabelCellHeight(10), 13);
  EXPECT_EQ(LabelCellHeight(15), 20);  // R(19.5) = 20
}

// The lines here are plain ASCII, so a piece reads as a narrow string.
std::string Narrow(const std::u16string& s) {
  return std::string(s.begin(), s.end());
}

struct Ticker {
  std::vector<std::u16string> lines;
  bool byWords;
  uint32_t text = 1;
  uint32_t line = 0;
  // One tick as the text box sees it: "+piece", "+piece|" (then a new line), "|", or "end".
  std::string Tick() {
    const TypewriterStep s = TypewriterTick(lines, byWords, text, line);
    if (s.Finished) return "end";
    return (s.Append.empty() ? std::string() : "+" + Narrow(s.Append)) + (s.NewLine ? "|" : "");
  }
  std::vector<std::string> Run(int ticks) {
    std::vector<std::string> out;
    for (int i = 0; i < ticks; ++i) out.push_back(Tick());
    return out;
  }
};

TEST(Typewriter, ByCharacters) {
  Ticker t{{u"Ab", u"", u"Cd"}, false};
  // A line of m characters takes m + 1 ticks; an empty line one; then one tick to finish.
  EXPECT_EQ(t.Run(8), (std::vector<std::string>{"+A", "+b", "|", "|", "+C", "+d", "|", "end"}));
  EXPECT_EQ(t.Tick(), "end");

  Ticker none{{}, false};
  EXPECT_EQ(none.Tick(), "end");
}

TEST(Typewriter, ByWords) {
  // Two blanks between two words: the first word with its blank, the second blank alone,
  // then the last word with the line break. Tabs are blanks too.
  Ticker t{{u"Ab  cd", u"", u"x\ty"}, true};
  EXPECT_EQ(t.Run(7), (std::vector<std::string>{"+Ab ", "+ ", "+cd|", "|", "+x\t", "+y|", "end"}));
}

// A block shown meanwhile (a battle behind a modal window) may have shorter lines.
TEST(Typewriter, PastTheLinesOfAnotherBlock) {
  Ticker chars{{u"ab"}, false};
  chars.text = 7;
  EXPECT_EQ(chars.Tick(), "|");
  Ticker words{{u"ab"}, true};
  words.text = 7;
  EXPECT_EQ(words.Tick(), "|");
  Ticker past{{u"ab"}, true};
  past.line = 3;
  EXPECT_EQ(past.Tick(), "end");
}

TEST(PageRules, BattleHeadStart) {
  struct Case {
    const char* name;
    int battleScore, man, bot;
  };
  // The scores before are 9 and 8.
  const Case cases[] = {
      {"1 to 6: the reader's head start", 4, 4, 0},
      {"6", 6, 6, 0},
      {"0: both start at 0", 0, 0, 0},
      {"-3: the opponent's head start", -3, 0, 3},
      {"-32768 fits", -32768, 0, 32768},
      {"7 leaves the scores", 7, 9, 8},
      {"100 leaves the scores", 100, 9, 8},
  };
  for (const Case& c : cases) {
    int32_t ScoreMan = 9, ScoreBot = 8;
    ApplyBattleScore(static_cast<int16_t>(c.battleScore), ScoreMan, ScoreBot);
    EXPECT_EQ(ScoreMan, c.man) << c.name;
    EXPECT_EQ(ScoreBot, c.bot) << c.name;
  }
}

TEST(PageRules, VolumeValues) {
  EXPECT_EQ(BarVolume(0), uint16_t{0});
  EXPECT_EQ(BarVolume(50), uint16_t{32750});
  EXPECT_EQ(BarVolume(100), uint16_t{65500});
  EXPECT_EQ(OutputVolume(0, 0), 0.0f);
  EXPECT_EQ(OutputVolume(65535, 65535), 1.0f);
  EXPECT_EQ(OutputVolume(65500, 65500), static_cast<float>(65500.0 / 65535.0));
  EXPECT_EQ(OutputVolume(65535, 0), static_cast<float>(0.5 * 65535.0 / 65535.0));
}

TEST(TestPanel, Codes) {
  ::TestPanelCodes codes;
  EXPECT_EQ(ClassifyTestPanelText(u"ruvex", codes), TestPanelCommand::AutoWin);
  EXPECT_EQ(ClassifyTestPanelText(u"tombar", codes), TestPanelCommand::FreeCapture);
  EXPECT_EQ(ClassifyTestPanelText(u"", codes), TestPanelCommand::Reset);
  EXPECT_EQ(ClassifyTestPanelText(u"Ruvex", codes), TestPanelCommand::Jump);
  EXPECT_EQ(ClassifyTestPanelText(u"tombar ", codes), TestPanelCommand::Jump);
  EXPECT_EQ(ClassifyTestPanelText(u"12", codes), TestPanelCommand::Jump);

  // The codes are settings; an empty setting keeps the default.
  setenv("STORYPLAYER_AUTOWIN_CODE", "победа", 1);
  setenv("STORYPLAYER_FREECAPTURE_CODE", "", 1);
  const ::TestPanelCodes read = ReadTestPanelCodes();
  unsetenv("STORYPLAYER_AUTOWIN_CODE");
  unsetenv("STORYPLAYER_FREECAPTURE_CODE");
  EXPECT_EQ(ClassifyTestPanelText(u"победа", read), TestPanelCommand::AutoWin);
  EXPECT_EQ(ClassifyTestPanelText(u"ruvex", read), TestPanelCommand::Jump);
  EXPECT_EQ(ClassifyTestPanelText(u"tombar", read), TestPanelCommand::FreeCapture);
}

}  // namespace
