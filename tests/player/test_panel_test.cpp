// SPDX-License-Identifier: MIT
// Sound loop, volume and the hidden test panel of the reading window.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "player/reading/picture_box.h"
#include "player/sound/media_sound_output.h"
#include "player/sound/volume_bar.h"
#include "player_harness.h"

namespace {

// Shows the panel: the eleventh click on any picture.
void OpenPanel(PlayerHarness& h) {
  // Ten clicks leave the panel hidden and the eleventh shows it, so calling this helper a second
  // time would hide the panel again rather than keep it open.
  for (int i = 0; i < 11; ++i) Click(h.ui.Image3);
}

}  // namespace

class TestPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void EleventhPictureClickTogglesThePanel();
  void AccessCodesSwitchTheModes();
  void AutoWinPassesBattles();
  void JumpCommands_data();
  void JumpCommands();
  void VolumeBarAndCloseHandler();
  void SoundLoopsOnCompletion();
  void MediaPlayerRefusesMissingFile();
};

void TestPanelTest::EleventhPictureClickTogglesThePanel() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  const ReadingWindow& f = h.ui;
  // The four pictures share the count.
  PictureBox* pictures[] = {f.Image1, f.Image2, f.Image3, f.Image4};
  // i % 4 cycles through Image1 to Image4, so each picture gets only two or three of the ten
  // clicks, yet the panel still opens on the next click; the count is shared across pictures.
  for (int i = 0; i < 10; ++i) Click(pictures[i % 4]);
  QVERIFY(f.Edit2->isHidden());
  QVERIFY(f.Button6->isHidden());
  Click(f.Image2);
  QVERIFY(!f.Edit2->isHidden());
  QVERIFY(!f.Button6->isHidden());
  QCOMPARE(f.Button6->text(), QString("Читерить!!!"));
  // The twelfth click hides the panel and the thirteenth shows it again, so past the eleventh
  // every picture click toggles it.
  Click(f.Image4);
  QVERIFY(f.Edit2->isHidden());
  QVERIFY(f.Button6->isHidden());
  Click(f.Image1);
  QVERIFY(!f.Edit2->isHidden());
  // Cheat holds the total of picture clicks: ten in the loop plus three single clicks gives 13.
  QCOMPARE(h.player.Cheat, 13);
}

// Both codes, then the empty command.
void TestPanelTest::AccessCodesSwitchTheModes() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  TForm1& f = *h.form;
  const ReadingWindow& w = h.ui;
  // Kept so the test can check that the empty command restores the designed colour, not just some
  // non-red colour.
  const QColor designed = f.FormColour();
  OpenPanel(h);
  // "ruvex" turns on AutoWin alone (red form, background picture hidden); "tombar" then adds
  // FreeCaptureMode and keeps AutoWin (blue form).
  Command(h, "ruvex");
  QVERIFY(h.app.Session.AutoWin());
  QVERIFY(!h.campaign.FreeCaptureMode);
  QCOMPARE(f.FormColour(), QColor(255, 0, 0));
  QVERIFY(w.Image2->isHidden());
  Command(h, "tombar");
  QVERIFY(h.app.Session.AutoWin());
  QVERIFY(h.campaign.FreeCaptureMode);
  QCOMPARE(f.FormColour(), QColor(0, 0, 255));
  // The empty command clears both modes at once and brings back the colour and the background
  // picture.
  Command(h, "");
  QVERIFY(!h.app.Session.AutoWin());
  QVERIFY(!h.campaign.FreeCaptureMode);
  QCOMPARE(f.FormColour(), designed);
  QVERIFY(!w.Image2->isHidden());
  QCOMPARE(h.errors.Messages, QStringList());
}

// A battle block typed into the panel is interpreted first: with AutoWinMode it is won at
// once, without the battle window.
void TestPanelTest::AutoWinPassesBattles() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  OpenPanel(h);
  Command(h, "ruvex");
  // With AutoWin on, the battle block reaches the victory page directly, and the save file's first
  // line becomes 6.
  Command(h, "5");
  QCOMPARE(h.errors.Messages, QStringList());
  QCOMPARE(h.form->windowTitle(), QString("Победа"));
  QVERIFY(h.campaign.Win);
  QCOMPARE(h.Save().substr(0, 3), std::string("6\r\n"));
  // No battle window, so nothing in the battle log either.
  QCOMPARE(h.modal.Shown(), 0);
  QCOMPARE(h.Log(), std::string());
}

void TestPanelTest::JumpCommands_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("title");    // the page shown afterwards
  QTest::addColumn<QString>("message");  // the start of the error message, or empty
  QTest::addColumn<bool>("battle");      // the battle window opens (and is closed: lost)
  // The codes must match exactly: "Ruvex" and "tombar " are not taken as codes and fail as
  // integers. Leading spaces are accepted before a number.
  QTest::newRow("a page") << "7"
                          << "Поражение"
                          << "" << false;
  QTest::newRow("spaces before the number") << "  3"
                                            << "Маленькая"
                                            << "" << false;
  QTest::newRow("a battle: interpreted first") << "5"
                                               << "Поражение"
                                               << "" << true;
  QTest::newRow("capital code") << "Ruvex"
                                << "Начало"
                                << "'Ruvex' is not a valid integer value" << false;
  QTest::newRow("code and a blank") << "tombar "
                                    << "Начало"
                                    << "'tombar ' is not a valid integer value" << false;
  // Block numbers outside the story fail on both sides, 12 and -1, and the reader stays on the
  // first page.
  QTest::newRow("no such block") << "12"
                                 << "Начало"
                                 << "Блока 12 нет в истории" << false;
  QTest::newRow("negative") << "-1"
                            << "Начало"
                            << "Блока -1 нет в истории" << false;
}

void TestPanelTest::JumpCommands() {
  QFETCH(QString, text);
  QFETCH(QString, title);
  QFETCH(QString, message);
  QFETCH(bool, battle);
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  // Taken before the jump so a successful row can prove that the save file was rewritten.
  const std::string saved = h.Save();
  OpenPanel(h);
  // Closing the battle window at once loses the battle, which is why the battle row ends on
  // "Поражение".
  if (battle) h.modal.Expect(h.battle, [&] { h.battle->close(); });
  Command(h, text);
  QVERIFY(h.modal.Done());
  QCOMPARE(h.modal.Shown(), battle ? 1 : 0);
  QCOMPARE(h.form->windowTitle(), title);
  if (message.isEmpty()) {
    QCOMPARE(h.errors.Messages, QStringList());
    QVERIFY(h.Save() != saved);
  } else {
    QCOMPARE(h.errors.Messages.size(), 1);
    QVERIFY2(h.errors.Messages[0].startsWith(message), qPrintable(h.errors.Messages[0]));
  }
  // No jump row may leave AutoWin switched on.
  QVERIFY(!h.app.Session.AutoWin());
}

void TestPanelTest::VolumeBarAndCloseHandler() {
  {
    PlayerHarness h("player_fullscreen", QSize(960, 540));
    QVERIFY(h.Start());
    h.sound.Take();
    h.ui.TrackBar1->setValue(100);
    h.ui.TrackBar1->setValue(0);
    h.ui.TrackBar1->setValue(1);
    // The volume sent is the bar value times 655 on both channels: 100 gives 65500, 0 gives 0 and
    // 1 gives 655.
    QCOMPARE(h.sound.Take(), (QStringList{"volume 65500 65500", "volume 0 0", "volume 655 655"}));
    Click(h.ui.BitBtn1);  // the full-screen close button
    QVERIFY(h.form->Closed());
    // Closing in full-screen mode puts both channels back to the full 65535.
    QCOMPARE(h.sound.Take(), QStringList{"volume 65535 65535"});
  }
  {
    PlayerHarness h("player_pages");  // not full screen: closing leaves the volume
    QVERIFY(h.Start());
    h.sound.Take();
    h.form->close();
    QVERIFY(h.form->Closed());
    QCOMPARE(h.sound.Take(), QStringList());
  }
}

void TestPanelTest::SoundLoopsOnCompletion() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  h.sound.Take();
  // A completed sound is replayed, which gives the loop; an unsuccessful completion adds no call.
  h.sound.Completed(true);
  h.sound.Completed(false);  // aborted or superseded: ignored
  QCOMPARE(h.sound.Take(), QStringList{"replay"});
  // A failure message reaches the reader word for word.
  h.sound.Failed("Не удалось проиграть звук «a.wav»");
  QCOMPARE(h.errors.Messages, QStringList{"Не удалось проиграть звук «a.wav»"});
}

void TestPanelTest::MediaPlayerRefusesMissingFile() {
  // Set to the fixture folder so that the relative file name is looked up there.
  WorkingDirectory cwd(FIXTURES_DIR "/player_pages");
  MediaSoundOutput sound;
  sound.Stop();  // nothing opened yet: no failure
  // A missing file throws StoryError from Play itself, while Stop before any Play reports nothing.
  QVERIFY_THROWS_EXCEPTION(StoryError, sound.Play("missing.wav"));
}

QTEST_MAIN(TestPanelTest)
#include "test_panel_test.moc"
