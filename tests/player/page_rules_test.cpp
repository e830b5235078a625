// The window's small rules on plain values: picture sizing with the worked figures, the
// centred label, the typewriter step, the battle head start, the volume values and the test
// panel's codes.

#include <QtTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/page_rules.h"
#include "script/picture_sizing.h"
#include "script/test_panel.h"
#include "script/typewriter.h"
#include "script/volume.h"

class PageRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void PictureSizing_data();
  void PictureSizing();
  void CentredLabelLeftTakesHalfTheCaption();
  void TypewriterByCharacters();
  void TypewriterByWords();
  void TypewriterPastTheLinesOfAnotherBlock();
  void BattleHeadStart_data();
  void BattleHeadStart();
  void VolumeValues();
  void TestPanelCodes();
};

void PageRulesTest::PictureSizing_data() {
  QTest::addColumn<int>("smode");
  QTest::addColumn<int>("pw");
  QTest::addColumn<int>("ph");
  QTest::addColumn<QList<int>>("expected");  // h, w, left, top, frame h, frame w
  // Element 7 at its defaults (145 high, 190 wide), the frame at 781, 32.
  QTest::newRow("400x300 fitted: the width limits")
      << 1 << 400 << 300 << QList<int>{142, 190, 790, 39, 156, 209};
  QTest::newRow("400x300 unstretched: cut to the box")
      << 0 << 400 << 300 << QList<int>{145, 190, 790, 39, 160, 209};
  QTest::newRow("100x80 fitted keeps its size")
      << 1 << 100 << 80 << QList<int>{80, 100, 786, 36, 88, 110};
  QTest::newRow("100x80 unstretched keeps its size")
      << 0 << 100 << 80 << QList<int>{80, 100, 786, 36, 88, 110};
  QTest::newRow("tall picture: the height limits")
      << 1 << 100 << 400 << QList<int>{145, 36, 783, 39, 160, 40};
  QTest::newRow("empty picture") << 1 << 0 << 0 << QList<int>{0, 0, 781, 32, 0, 0};
}

void PageRulesTest::PictureSizing() {
  QFETCH(int, smode);
  QFETCH(int, pw);
  QFETCH(int, ph);
  QFETCH(QList<int>, expected);
  const PicturePlacement p = SizePagePicture(145, 190, smode, ph, pw, 781, 32);
  QCOMPARE((QList<int>{p.Height, p.Width, p.Left, p.Top, p.FrameHeight, p.FrameWidth}), expected);
}

void PageRulesTest::CentredLabelLeftTakesHalfTheCaption() {
  QCOMPARE(CentredLabelLeft(500, 10, 6), 479);  // 0.35 x 10 x 6 = 21
  QCOMPARE(CentredLabelLeft(500, 10, 3), 490);  // R(10.5) = 10, the half to the even side
  QCOMPARE(CentredLabelLeft(500, 10, 0), 500);
  QCOMPARE(CentredLabelLeft(10, 20, 10), -60);  // may leave the window, as the story says
  QCOMPARE(CentredLabelLeft(-2147483647, 2147483647, 1000), -2147483647 - 1);  // no overflow
  QCOMPARE(LabelCellHeight(10), 13);
  QCOMPARE(LabelCellHeight(15), 20);  // R(19.5) = 20
}

namespace {

struct Ticker {
  std::vector<std::u16string> lines;
  bool byWords;
  uint32_t text = 1;
  uint32_t line = 0;
  // One tick as the text box sees it: "+piece", "+piece|" (then a new line), "|", or "end".
  QString Tick() {
    const TypewriterStep s = TypewriterTick(lines, byWords, text, line);
    if (s.Finished) return "end";
    return (s.Append.empty() ? QString() : "+" + QString::fromStdU16String(s.Append)) +
           (s.NewLine ? "|" : "");
  }
  QStringList Run(int ticks) {
    QStringList out;
    for (int i = 0; i < ticks; ++i) out << Tick();
    return out;
  }
};

}  // namespace

void PageRulesTest::TypewriterByCharacters() {
  Ticker t{{u"Ab", u"", u"Cd"}, false};
  // A line of m characters takes m + 1 ticks; an empty line one; then one tick to finish.
  QCOMPARE(t.Run(8), (QStringList{"+A", "+b", "|", "|", "+C", "+d", "|", "end"}));
  QCOMPARE(t.Tick(), QString("end"));

  Ticker none{{}, false};
  QCOMPARE(none.Tick(), QString("end"));
}

void PageRulesTest::TypewriterByWords() {
  // Two blanks between two words: the first word with its blank, the second blank alone,
  // then the last word with the line break. Tabs are blanks too.
  Ticker t{{u"Ab  cd", u"", u"x\ty"}, true};
  QCOMPARE(t.Run(7), (QStringList{"+Ab ", "+ ", "+cd|", "|", "+x\t", "+y|", "end"}));
}

// A block shown meanwhile (a battle behind a modal window) may have shorter lines.
void PageRulesTest::TypewriterPastTheLinesOfAnotherBlock() {
  Ticker chars{{u"ab"}, false};
  chars.text = 7;
  QCOMPARE(chars.Tick(), QString("|"));
  Ticker words{{u"ab"}, true};
  words.text = 7;
  QCOMPARE(words.Tick(), QString("|"));
  Ticker past{{u"ab"}, true};
  past.line = 3;
  QCOMPARE(past.Tick(), QString("end"));
}

void PageRulesTest::BattleHeadStart_data() {
  QTest::addColumn<int>("battleScore");
  QTest::addColumn<int>("man");
  QTest::addColumn<int>("bot");
  // The scores before are 9 and 8.
  QTest::newRow("1 to 6: the reader's head start") << 4 << 4 << 0;
  QTest::newRow("6") << 6 << 6 << 0;
  QTest::newRow("0: both start at 0") << 0 << 0 << 0;
  QTest::newRow("-3: the opponent's head start") << -3 << 0 << 3;
  QTest::newRow("-32768 fits") << -32768 << 0 << 32768;
  QTest::newRow("7 leaves the scores") << 7 << 9 << 8;
  QTest::newRow("100 leaves the scores") << 100 << 9 << 8;
}

void PageRulesTest::BattleHeadStart() {
  QFETCH(int, battleScore);
  QFETCH(int, man);
  QFETCH(int, bot);
  int32_t ScoreMan = 9, ScoreBot = 8;
  ApplyBattleScore(static_cast<int16_t>(battleScore), ScoreMan, ScoreBot);
  QCOMPARE(ScoreMan, man);
  QCOMPARE(ScoreBot, bot);
}

void PageRulesTest::VolumeValues() {
  QCOMPARE(BarVolume(0), uint16_t{0});
  QCOMPARE(BarVolume(50), uint16_t{32750});
  QCOMPARE(BarVolume(100), uint16_t{65500});
  QCOMPARE(OutputVolume(0, 0), 0.0f);
  QCOMPARE(OutputVolume(65535, 65535), 1.0f);
  QCOMPARE(OutputVolume(65500, 65500), static_cast<float>(65500.0 / 65535.0));
  QCOMPARE(OutputVolume(65535, 0), static_cast<float>(0.5 * 65535.0 / 65535.0));
}

void PageRulesTest::TestPanelCodes() {
  ::TestPanelCodes codes;
  QCOMPARE(ClassifyTestPanelText(u"ruvex", codes), TestPanelCommand::AutoWin);
  QCOMPARE(ClassifyTestPanelText(u"tombar", codes), TestPanelCommand::FreeCapture);
  QCOMPARE(ClassifyTestPanelText(u"", codes), TestPanelCommand::Reset);
  QCOMPARE(ClassifyTestPanelText(u"Ruvex", codes), TestPanelCommand::Jump);
  QCOMPARE(ClassifyTestPanelText(u"tombar ", codes), TestPanelCommand::Jump);
  QCOMPARE(ClassifyTestPanelText(u"12", codes), TestPanelCommand::Jump);

  // The codes are settings; an empty setting keeps the default.
  qputenv("STORYPLAYER_AUTOWIN_CODE", "победа");
  qputenv("STORYPLAYER_FREECAPTURE_CODE", "");
  const ::TestPanelCodes read = ReadTestPanelCodes();
  qunsetenv("STORYPLAYER_AUTOWIN_CODE");
  qunsetenv("STORYPLAYER_FREECAPTURE_CODE");
  QCOMPARE(ClassifyTestPanelText(u"победа", read), TestPanelCommand::AutoWin);
  QCOMPARE(ClassifyTestPanelText(u"ruvex", read), TestPanelCommand::Jump);
  QCOMPARE(ClassifyTestPanelText(u"tombar", read), TestPanelCommand::FreeCapture);
}

QTEST_GUILESS_MAIN(PageRulesTest)
#include "page_rules_test.moc"
