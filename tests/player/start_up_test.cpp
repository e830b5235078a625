// SPDX-License-Identifier: MIT
// Start-up of the reading window on fixture story folders: the designed window, the
// story's layout lines, the full-screen layout, the resumed page, and start-up failures.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"
#include "player/reading/text_box.h"
#include "player/sound/volume_bar.h"
#include "player_harness.h"

namespace {

QRect Geometry(const QWidget* w) {
  return w->geometry();
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void DesignedWindowWithoutLayoutLines();
  void LayoutLinesPlaceLabelsAndPictures();
  void LayoutNumbersBeyondAScreenAreBounded();
  void FullScreenScalesFromTheReferenceScreen_data();
  void FullScreenScalesFromTheReferenceScreen();
  void FullScreenWithoutTextFrameGivesAnEmptyTextBox();
  void ResumedPageShowsSavedPictureAndSound();
  void SavedBattlePageRunsAtStart();
  void BrokenStoryLeavesTheDesignedWindow();
  void SavedBlockOutsideTheStory();
};

// A fresh start on a story without layout lines: the designed places, the first page's own
// picture and sound, and the save file written.
void StartUpTest::DesignedWindowWithoutLayoutLines() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  QCOMPARE(h.errors.Messages, QStringList());
  TForm1& f = *h.form;
  const ReadingWindow& w = h.ui;
  QCOMPARE(f.size(), QSize(1000, 561));
  QCOMPARE(Geometry(w.Labels[0]), QRect(761, 190, 231, 50));
  QCOMPARE(Geometry(w.Labels[4]), QRect(761, 310, 231, 16));
  QCOMPARE(Geometry(w.Labels[5]), QRect(761, 504, 231, 25));
  QCOMPARE(w.Labels[0]->CellHeight(), 13);
  QCOMPARE(w.Labels[4]->CellHeight(), 13);
  QCOMPARE(w.Labels[5]->CellHeight(), 20);
  QCOMPARE(Geometry(w.Memo1), QRect(40, 56, 689, 473));
  QCOMPARE(Geometry(w.Image3), QRect(16, 32, 739, 521));
  QCOMPARE(w.Image2->Picture().size(), QSize(1000, 666));
  QCOMPARE(w.Image4->Picture().size(), QSize(750, 581));
  QVERIFY(w.Image4->Picture().hasAlphaChannel());
  QVERIFY(w.BitBtn1->isHidden());
  QVERIFY(w.TrackBar1->isHidden());
  QCOMPARE(h.typewriterInterval, 50);

  QCOMPARE(f.windowTitle(), QString("Начало"));
  QCOMPARE(w.Edit1->text(), QString("Начало"));
  QCOMPARE(w.Memo1->Lines(), (QStringList{"Первая строка", "", "   Абзац"}));
  QCOMPARE(Visible(w.Labels),
           (QStringList{"Первый", "Второй", "Третий", "Карта", "Начать заново"}));
  // The first page's own picture, unstretched, in the enlarged frame.
  QVERIFY(!w.Image1->isHidden());
  QCOMPARE(Geometry(w.Image1), QRect(790, 39, 190, 145));
  QCOMPARE(Geometry(w.Image4), QRect(781, 32, 209, 160));
  QCOMPARE(h.sound.Calls, QStringList{"play a.wav"});
  QCOMPARE(h.Save(), std::string("0\r\n0\r\n0\r\n3\r\nwide.png\r\na.wav\r\n"));
}

void StartUpTest::LayoutLinesPlaceLabelsAndPictures() {
  PlayerHarness h("player_layout");
  QVERIFY(h.Start());
  TForm1& f = *h.form;
  const ReadingWindow& w = h.ui;
  // Width 816 is the outer width; Height 0 leaves the designed height.
  QCOMPARE(f.size(), QSize(800, 561));
  QCOMPARE(Geometry(w.Labels[0]), QRect(761, 0, 231, 50));  // Top 0 is the top edge
  QCOMPARE(Geometry(w.Labels[1]), QRect(100, 220, 231, 16));
  QCOMPARE(Geometry(w.Labels[2]), QRect(761, 246, 231, 40));
  QCOMPARE(Geometry(w.Labels[3]), QRect(761, 280, 300, 16));
  QCOMPARE(w.Labels[4]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  QCOMPARE(w.Labels[0]->palette().color(QPalette::WindowText), QColor(Qt::white));
  QCOMPARE(w.Labels[0]->CellHeight(), 26);
  QCOMPARE(w.Labels[5]->CellHeight(), 39);
  QVERIFY(w.Labels[0]->fontInfo().pixelSize() <= 26);
  // Stretch 1 keeps the 400 x 300 picture's proportions in 145 x 190.
  QVERIFY(w.Image1->Stretch());
  QCOMPARE(Geometry(w.Image1), QRect(790, 39, 190, 142));
  QCOMPARE(Geometry(w.Image4), QRect(781, 32, 209, 156));
}

// Numbers no screen can show would overflow the window's rectangle arithmetic or ask for a
// back buffer of many gigabytes: they are bounded to 32767 for a position, 16384 for a size.
void StartUpTest::LayoutNumbersBeyondAScreenAreBounded() {
  PlayerHarness h("player_layout");
  h.dir.Write("story.pas",
              "program Huge;\r\nPage : array of TBlock;\r\n\r\nbegin\r\n"
              "  SetLength(Page, 1);\r\n"
              "  Form1.Height := 2147483647;\r\n"
              "  Label4.Top := 2147483647;\r\n  Label4.Height := 2147483647;\r\n"
              "  Label2.Left := 2147483647;\r\n  Label2.Width := 2147483647;\r\n"
              "  Image2.Top := 2147483647;\r\n  Image3.Width := 2147483647;\r\n"
              "  Image1.Height := 2147483647;\r\n  Image1.Width := 2147483647;\r\n"
              "  Page[0].Title('A');\r\n  Page[0].Image('wide.png');\r\nend.\r\n");
  QVERIFY(h.Start());
  QCOMPARE(h.errors.Messages, QStringList());
  TForm1& f = *h.form;
  const ReadingWindow& w = h.ui;
  QCOMPARE(f.size(), QSize(1000, 16384 - 39));
  QCOMPARE(Geometry(w.Labels[3]), QRect(761, 32767, 231, 16384));
  QCOMPARE(Geometry(w.Labels[1]), QRect(32767, 220, 16384, 16));
  QCOMPARE(Geometry(w.Image2), QRect(0, 32767, 1008, 600));
  QCOMPARE(Geometry(w.Image3), QRect(16, 32, 16384, 521));
  QCOMPARE(w.Image1->size(), QSize(400, 300));  // the picture's own size fits
}

void StartUpTest::FullScreenScalesFromTheReferenceScreen_data() {
  QTest::addColumn<QSize>("screen");
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QRect>("memo");
  QTest::addColumn<QPoint>("label");
  QTest::newRow("reference screen: nothing changes")
      << QSize(1920, 1080) << QRect(192, 108, 960, 540) << QRect(222, 118, 900, 520)
      << QPoint(960, 540);
  QTest::newRow("half size") << QSize(960, 540) << QRect(96, 54, 480, 270)
                             << QRect(111, 59, 450, 260) << QPoint(480, 270);
}

void StartUpTest::FullScreenScalesFromTheReferenceScreen() {
  QFETCH(QSize, screen);
  QFETCH(QRect, frame);
  QFETCH(QRect, memo);
  QFETCH(QPoint, label);
  PlayerHarness h("player_fullscreen", screen);
  QVERIFY(h.Start());
  QCOMPARE(h.errors.Messages, QStringList());
  TForm1& f = *h.form;
  const ReadingWindow& w = h.ui;
  QVERIFY(h.options.FullScreen);
  QCOMPARE(f.size(), screen);
  QVERIFY(f.windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QCOMPARE(w.BitBtn1->pos(), QPoint(screen.width() - 23, 0));
  QCOMPARE(w.TrackBar1->pos(), QPoint(screen.width() - 200, 0));
  QVERIFY(!w.BitBtn1->isHidden());
  QVERIFY(!w.TrackBar1->isHidden());
  QCOMPARE(Geometry(w.Image3), frame);  // the frame's picture box is placed by the story
  QCOMPARE(Geometry(w.Memo1), memo);
  QCOMPARE(w.Labels[0]->pos(), label);
  QCOMPARE(h.typewriterInterval, 400);  // word by word
  // The page picture fills the background and marks the volume bar.
  QCOMPARE(w.Image2->Picture().size(), QSize(400, 300));
  QCOMPARE(w.TrackBar1->Ticks(), QList<int>{50});
  // Choices wait for the typewriter in full-screen mode.
  QVERIFY(w.Labels[0]->isHidden());
}

void StartUpTest::FullScreenWithoutTextFrameGivesAnEmptyTextBox() {
  PlayerHarness h("player_noframe", QSize(960, 540));
  QVERIFY(h.Start());
  QCOMPARE(h.errors.Messages, QStringList());
  QCOMPARE(h.ui.Memo1->size(), QSize(0, 0));
  // Typewriter off in full-screen mode: no choice is ever shown, only the restart label.
  QCOMPARE(Visible(h.ui.Labels), QStringList{"Начать заново"});
}

// The saved picture and sound go to the resumed page, which has no picture of its own and
// another sound.
void StartUpTest::ResumedPageShowsSavedPictureAndSound() {
  PlayerHarness h("player_pages");
  h.dir.Write("save.txt", "1\r\n0\r\n5\r\n6\r\nsmall.png\r\nb.wav\r\nGold:=4;\r\n");
  QVERIFY(h.Start());
  QCOMPARE(h.errors.Messages, QStringList());
  TForm1& f = *h.form;
  const ReadingWindow& w = h.ui;
  QCOMPARE(f.windowTitle(), QString("Без картинки"));
  QVERIFY(!w.Image1->isHidden());
  QCOMPARE(w.Image1->Picture().size(), QSize(100, 80));
  QCOMPARE(h.sound.Calls, QStringList{"play b.wav"});
  QCOMPARE(h.model.Variables[2].N, 4);
  // BattleScore 7 keeps the saved scores.
  QCOMPARE(h.Save(), std::string("1\r\n0\r\n5\r\n6\r\nsmall.png\r\nb.wav\r\nGold:=4;\r\n"));
}

// Block 5 is a battle: the first page already needs the battle window. Closed before the
// battle is decided, it is lost.
void StartUpTest::SavedBattlePageRunsAtStart() {
  PlayerHarness h("player_pages");
  h.dir.Write("save.txt", "5\r\n");
  h.modal.Expect(h.battle, [&] { h.battle->close(); });
  QVERIFY(h.Start());
  QVERIFY(h.modal.Done());
  QCOMPARE(h.errors.Messages, QStringList());
  QCOMPARE(h.form->windowTitle(), QString("Поражение"));
  QVERIFY(!h.campaign.Win);
  QVERIFY(!h.form->Closed());
  QVERIFY(h.form->isVisible());
}

// The message, and the window as designed but for its placeholder text; the restart label
// then fails cleanly too.
void StartUpTest::BrokenStoryLeavesTheDesignedWindow() {
  PlayerHarness h("player_broken");
  QVERIFY(!h.Start());
  QCOMPARE(h.errors.Messages, QStringList{"' x' is not a valid integer value"});
  TForm1& f = *h.form;
  const ReadingWindow& w = h.ui;
  QCOMPARE(f.windowTitle(), QString("Интерпретатор историй - 1.1"));
  // No placeholder text where a page's text would be.
  QCOMPARE(w.Memo1->Lines().join(QString()), QString());
  QCOMPARE(Visible(w.Labels), QStringList{"Начать заново"});
  QTest::mouseClick(w.Labels[5], Qt::LeftButton);
  QCOMPARE(h.errors.Messages.size(), 2);
  QVERIFY(h.errors.Messages[1].contains("Блока 0 нет"));
  QCOMPARE(h.Save(), std::string());
}

void StartUpTest::SavedBlockOutsideTheStory() {
  PlayerHarness h("player_pages");
  h.dir.Write("save.txt", "99\r\n");
  QVERIFY(!h.Start());
  QCOMPARE(h.errors.Messages.size(), 1);
  QVERIFY(h.errors.Messages[0].contains("99"));
  QVERIFY(h.errors.Messages[0].contains("Начать заново"));
  // Restart leads back into the story.
  QTest::mouseClick(h.ui.Labels[5], Qt::LeftButton);
  QCOMPARE(h.errors.Messages.size(), 1);
  QCOMPARE(h.form->windowTitle(), QString("Начало"));
}

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
