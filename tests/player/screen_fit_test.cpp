// SPDX-License-Identifier: MIT
// Windows on screens too small for them: the reading window shown whole and in proportion,
// its story still laid out in its own pixels and played by clicks; the battle and the map on
// screen; the battle's rules beside it, not over it.

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "player/battle/battle_help.h"
#include "player/reading/reader_controls.h"
#include "player/reading/screen_fit.h"
#include "player/reading/text_box.h"
#include "player_harness.h"

namespace {

// The program with a screen of the given available area; an empty one is the test's screen.
struct SmallScreen {
  explicit SmallScreen(QRect area)
      : folder(CopyFixture(dir, "player_huge_window")),
        app(PlayerServices{
            folder,
            rng,
            sound,
            errors,
            TestPanelCodes{},
            [] { return QSize(1920, 1080); },
            data.path(),
            {},
            [area](const QWidget& w) { return area.isEmpty() ? AvailableArea(w) : area; }}) {
    app.Start();
    app.Show();
  }

  TempDir dir;
  TempDir data;
  std::filesystem::path folder;
  RandomSource rng{1};
  RecordingReporter errors;
  RecordingSound sound;
  StoryPlayer app;
  TForm1& form = app.Form1();
};

// Within a pixel of the story's rectangle scaled by `f`.
bool Near(const QRect& shown, const QRect& story, double f) {
  const auto near = [](int a, double b) { return std::abs(a - b) <= 1; };
  return near(shown.left(), story.left() * f) && near(shown.top(), story.top() * f) &&
         near(shown.width(), story.width() * f) && near(shown.height(), story.height() * f);
}

// The label that shows `caption`.
ClickLabel* Captioned(const QWidget& form, const QString& caption) {
  for (ClickLabel* label : form.findChildren<ClickLabel*>()) {
    if (label->Caption() == caption) return label;
  }
  qFatal("no label %s", qPrintable(caption));
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void FactorFitsClientAndFrame_data();
  void FactorFitsClientAndFrame();
  void LargeStoryWindowIsShownWholeAndInProportion_data();
  void LargeStoryWindowIsShownWholeAndInProportion();
  void ReaderTextSizeIsScaledToo();
  void SmallerStoryIsShownAtItsOwnSize();
  void BattleHelpHidesNoneOfTheBattle_data();
  void BattleHelpHidesNoneOfTheBattle();
  void BattleAndHelpOnTheScreen();
};

void ScreenFitTest::FactorFitsClientAndFrame_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QSize>("area");
  QTest::addColumn<double>("factor");
  QTest::newRow("fits") << QSize(1000, 561) << QSize(16, 39) << QSize(1920, 1040) << 1.0;
  QTest::newRow("fits exactly") << QSize(1000, 561) << QSize(16, 39) << QSize(1016, 600) << 1.0;
  QTest::newRow("too wide") << QSize(2000, 500) << QSize(16, 39) << QSize(1016, 1000) << 0.5;
  QTest::newRow("too high") << QSize(1000, 1200) << QSize(0, 0) << QSize(1920, 600) << 0.5;
  QTest::newRow("both: the tighter wins")
      << QSize(2000, 2000) << QSize(0, 0) << QSize(1000, 500) << 0.25;
  QTest::newRow("no client") << QSize(0, 0) << QSize(16, 39) << QSize(800, 600) << 1.0;
  QTest::newRow("a speck of a screen") << QSize(1000, 561) << QSize(16, 39) << QSize(20, 40) << 0.1;
}

void ScreenFitTest::FactorFitsClientAndFrame() {
  QFETCH(QSize, client);
  QFETCH(QSize, frame);
  QFETCH(QSize, area);
  QFETCH(double, factor);
  QCOMPARE(FitFactor(client, frame, area), factor);
}

void ScreenFitTest::LargeStoryWindowIsShownWholeAndInProportion_data() {
  QTest::addColumn<QRect>("area");
  QTest::newRow("1280 x 720") << QRect(0, 0, 1280, 720);
  QTest::newRow("1024 x 768 under a panel") << QRect(0, 30, 1024, 738);
  QTest::newRow("a second screen") << QRect(1920, 0, 1280, 1024);
  QTest::newRow("the test's own screen") << QRect();
}

void ScreenFitTest::LargeStoryWindowIsShownWholeAndInProportion() {
  QFETCH(QRect, area);
  SmallScreen s(area);
  TForm1& f = s.form;
  const bool ownScreen = area.isEmpty();
  if (ownScreen) area = AvailableArea(f);
  QCOMPARE(s.errors.Messages, QStringList());
  // The story keeps its own client size, 2576 x 1439 outside.
  QCOMPARE(f.ClientWidth(), 2560);
  QCOMPARE(f.ClientHeight(), 1400);
  const double k = FitFactor(QSize(2560, 1400), QSize(16, 39), area.size());
  QVERIFY(k < 1);
  QVERIFY(std::abs(f.width() - 2560 * k) <= 1);
  QVERIFY(std::abs(f.height() - 1400 * k) <= 1);
  QVERIFY(f.width() + 16 <= area.width() && f.height() + 39 <= area.height());
  // Placed whole on its screen.
  if (ownScreen) QVERIFY(area.contains(f.frameGeometry()));

  ClickLabel* choice = Captioned(f, "Дальше");
  QVERIFY(Near(choice->geometry(), QRect(2000, 900, 400, 40), k));
  QVERIFY(Near(f.findChild<TextBox*>()->geometry(), QRect(40, 56, 689, 473), k));
  const QList<PictureBox*> pictures = f.findChildren<PictureBox*>();
  QVERIFY(std::any_of(pictures.begin(), pictures.end(), [&](const PictureBox* p) {
    return Near(p->geometry(), QRect(16, 32, 1900, 1300), k);  // the text frame
  }));
  ClickLabel unscaled("Дальше");
  unscaled.setFont(choice->font());
  unscaled.SetCellHeight(choice->CellHeight());
  QVERIFY(std::abs(choice->font().pixelSize() - unscaled.font().pixelSize() * k) <= 1);
  // Everything the story placed inside its window shows inside the scaled one.
  for (const PictureBox* p : pictures) QVERIFY(f.rect().contains(p->geometry()));
  QVERIFY(f.rect().contains(choice->geometry()));

  // A click on the scaled choice chooses it.
  QTest::mouseClick(choice, Qt::LeftButton, {}, choice->rect().center());
  QCOMPARE(f.windowTitle(), QString("Второй"));
  QCOMPARE(s.errors.Messages, QStringList());
  // The next page is laid out in the story's pixels and shown at the same scale.
  QCOMPARE(f.ClientWidth(), 2560);
  QVERIFY(Near(Captioned(f, "Начать заново")->geometry(), QRect(761, 504, 231, 25), k));
}

void ScreenFitTest::ReaderTextSizeIsScaledToo() {
  SmallScreen s(QRect(0, 0, 1280, 720));
  const double k = FitFactor(QSize(2560, 1400), QSize(16, 39), QSize(1280, 720));
  auto* text = s.form.findChild<TextBox*>();
  const int shown = text->font().pixelSize();
  QVERIFY(std::abs(shown - 19 * k) <= 1);
  s.app.Reader().ChangeTextSize(3);
  QCOMPARE(s.app.Reader().Settings().TextSize, 25);
  QVERIFY(std::abs(text->font().pixelSize() - 25 * k) <= 1);
  // A page later the reader's size holds, still scaled.
  QTest::mouseClick(Captioned(s.form, "Дальше"), Qt::LeftButton);
  QVERIFY(std::abs(text->font().pixelSize() - 25 * k) <= 1);
}

// A game block that opens a story with a window that fits shows it unscaled again.
void ScreenFitTest::SmallerStoryIsShownAtItsOwnSize() {
  SmallScreen s(QRect(0, 0, 1280, 720));
  TForm1& f = s.form;
  QTest::mouseClick(Captioned(f, "Поменьше"), Qt::LeftButton);
  QCOMPARE(s.errors.Messages, QStringList());
  QCOMPARE(f.windowTitle(), QString("Малое окно"));
  QCOMPARE(f.size(), QSize(800, 561));
  QCOMPARE(f.ClientWidth(), 800);
  QCOMPARE(f.findChild<TextBox*>()->geometry(), QRect(40, 56, 689, 473));
  QCOMPARE(f.findChild<TextBox*>()->font().pixelSize(), 19);
  QCOMPARE(Captioned(f, "Начать заново")->geometry(), QRect(761, 504, 231, 25));
  for (const PictureBox* p : f.findChildren<PictureBox*>()) QCOMPARE(p->Scale(), 1.0);
}

void ScreenFitTest::BattleHelpHidesNoneOfTheBattle_data() {
  QTest::addColumn<QRect>("battle");
  QTest::addColumn<QRect>("area");
  QTest::addColumn<QString>("where");
  const QRect battle(192, 120, 696, 389);
  QTest::newRow("1920: right") << battle << QRect(0, 0, 1920, 1040) << "beside";
  QTest::newRow("1280, battle at the right: left")
      << battle.translated(380, 0) << QRect(0, 0, 1280, 984) << "beside";
  QTest::newRow("1280, battle centred: moved aside")
      << battle.translated(100, 0) << QRect(0, 0, 1280, 984) << "beside";
  QTest::newRow("960 (twice the pixels): narrower")
      << battle.translated(-100, -60) << QRect(0, 0, 960, 510) << "beside";
  QTest::newRow("800 x 600: below") << battle << QRect(0, 0, 800, 600) << "below";
  QTest::newRow("640 x 480: over the buttons")
      << QRect(0, 0, 696, 389) << QRect(0, 0, 640, 480) << "over";
}

void ScreenFitTest::BattleHelpHidesNoneOfTheBattle() {
  QFETCH(QRect, battle);
  QFETCH(QRect, area);
  QFETCH(QString, where);
  const BattleHelpPlace place = PlaceBattleHelp(battle, 380, area);
  const QRect moved(place.Battle, battle.size());
  QVERIFY(area.contains(place.Help));
  QVERIFY(place.Help.width() >= 240 && place.Help.height() >= 160);
  if (where == "over") {
    // The dice and the request field (left of x 290) stay in sight.
    QVERIFY(place.Help.left() >= moved.left() + 290);
    return;
  }
  QVERIFY(!place.Help.intersects(moved));
  QVERIFY(area.contains(moved));
  if (where == "beside") {
    QCOMPARE(place.Help.top() < moved.bottom(), true);
    QVERIFY(place.Help.left() > moved.right() || place.Help.right() < moved.left());
  } else {
    QVERIFY(place.Help.top() > moved.bottom());
  }
}

// The offscreen screen is 800 x 600: the battle at its designed place would reach past it.
void ScreenFitTest::BattleAndHelpOnTheScreen() {
  PlayerHarness h("player_wired");
  QVERIFY(h.Start());
  QRect area;
  QRect battleFrame;
  QRect helpFrame;
  h.modal.Expect(h.battle, [&] {
    area = AvailableArea(*h.battle);
    QTest::keyClick(Child<QLineEdit>(h.battle, "LabeledEdit1"), Qt::Key_F1);
    battleFrame = h.battle->frameGeometry();
    helpFrame = Child<QWidget>(h.battle, "BattleHelp")->frameGeometry();
    auto* edit = Child<QLineEdit>(h.battle, "LabeledEdit1");
    for (int i = 0; i < 100 && h.battle->isVisible(); ++i) QTest::keyClick(edit, Qt::Key_Enter);
  });
  QTest::keyClick(Captioned(*h.form, "В бой"), Qt::Key_Space);
  QVERIFY(h.WaitForPage());
  QVERIFY2(area.contains(battleFrame), qPrintable(QString("%1 %2 %3 %4")
                                                      .arg(battleFrame.x())
                                                      .arg(battleFrame.y())
                                                      .arg(battleFrame.width())
                                                      .arg(battleFrame.height())));
  QVERIFY(area.contains(helpFrame));
  QVERIFY(!helpFrame.intersects(battleFrame));
}

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
