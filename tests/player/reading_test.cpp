// SPDX-License-Identifier: MIT
// Reading with real clicks: choices, pictures, sounds, head starts, the typewriter tick by
// tick, restart, and the failures of a page.

#include <QImage>
#include <QLabel>
#include <QtTest>

#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"
#include "player/reading/text_box.h"
#include "player_harness.h"
#include "support/session_test_access.h"

namespace {

void ClickText(PlayerHarness& h) {
  Click(h.ui.Memo1->viewport());
}

QStringList Ticks(PlayerHarness& h, int n) {
  QStringList shown;
  for (int i = 0; i < n; ++i) {
    h.form->Timer1Timer();
    shown << h.ui.Memo1->Lines().join("/");
  }
  return shown;
}

}  // namespace

class ReadingTest : public QObject {
  Q_OBJECT

 private slots:
  void SwitchedOffChoiceLeavesNoGap();
  void PicturesComeAndGo();
  void SoundPlaysOnlyWhenItChanges();
  void NoneBeforeAnySoundOnlyStops();
  void FailedPictureOrSoundLeavesAWorkingPage_data();
  void FailedPictureOrSoundLeavesAWorkingPage();
  void PictureFormats_data();
  void PictureFormats();
  void ChoiceToMissingBlockKeepsThePage();
  void ChoiceCaptionShownAsWritten();
  void TypewriterByCharacters();
  void TypewriterByWordsInFullScreen();
  void ClickFinishesTheTypewriter();
  void HugePageIsAllThere();
  void NewPageRestartsTheTypewriter();
  void RestartKeepsSwitchedOffChoices();
};

// Choice 2 of the first page leads through a code block that switches it off.
void ReadingTest::SwitchedOffChoiceLeavesNoGap() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  Choose(h, 2);
  QCOMPARE(h.errors.Messages, QStringList());
  QCOMPARE(h.form->windowTitle(), QString("Начало"));
  QCOMPARE(Visible(h.ui.Labels), (QStringList{"Первый", "Третий", "Карта", "Начать заново"}));
  QCOMPARE(h.Save(), std::string("0\r\n0\r\n0\r\n3\r\nwide.png\r\na.wav\r\nGold:=1;\r\n"));
  // Label 2 now shows, and leads to, the third choice.
  Choose(h, 2);
  QCOMPARE(h.form->windowTitle(), QString("Маленькая"));
  QCOMPARE(h.model.ScoreMan, 4);
  QCOMPARE(h.model.ScoreBot, 0);
}

void ReadingTest::PicturesComeAndGo() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  Choose(h, 1);  // a page without a picture
  QVERIFY(h.ui.Image1->isHidden());
  QVERIFY(h.ui.Image4->isHidden());
  QCOMPARE(h.model.CurrImage, std::u16string(u"wide.png"));
  QVERIFY(h.Save().find("\r\nwide.png\r\n") != std::string::npos);
  Choose(h, 1);  // back to the first page
  Choose(h, 3);  // 100 x 80 keeps its own size
  QVERIFY(!h.ui.Image1->isHidden());
  QCOMPARE(h.ui.Image1->geometry(), QRect(786, 36, 100, 80));
  QCOMPARE(h.ui.Image4->geometry(), QRect(781, 32, 110, 88));
  QCOMPARE(h.model.CurrImage, std::u16string(u"small.png"));
}

// Pages 0 and 1 share a sound, page 3 says "None", page 4 names the sound again.
void ReadingTest::SoundPlaysOnlyWhenItChanges() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  Choose(h, 1);
  Choose(h, 1);
  Choose(h, 3);
  QCOMPARE(h.model.CurrSound, std::u16string());
  Choose(h, 1);
  QCOMPARE(h.sound.Calls, (QStringList{"play a.wav", "stop", "play a.wav"}));
  QCOMPARE(h.errors.Messages, QStringList());
}

// The page is saved as usual.
void ReadingTest::NoneBeforeAnySoundOnlyStops() {
  PlayerHarness h("player_pages");
  h.dir.Write("save.txt", "3\r\n");
  QVERIFY(h.Start());
  QCOMPARE(h.errors.Messages, QStringList());
  QCOMPARE(h.sound.Calls, QStringList{"stop"});
  QCOMPARE(h.Save(), std::string("3\r\n0\r\n4\r\n0\r\nsmall.png\r\n\r\n"));
}

void ReadingTest::FailedPictureOrSoundLeavesAWorkingPage_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("bytes");  // written over the file; empty: the file is missing
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::newRow("missing picture") << 3 << "missing.png" << QByteArray() << "Без файла"
                                   << "Текст под пропавшей картинкой";
  QTest::newRow("corrupt picture")
      << 3 << "missing.png" << QByteArray("\x89PNG\r\n\x1a\nbroken") << "Без файла"
      << "Текст под пропавшей картинкой";
  QTest::newRow("missing sound") << 4 << "missing.wav" << QByteArray() << "Тихо"
                                 << "Текст без звука";
}

// The message, and the page all the same: its title, text and choices, saved as any page;
// never the last page's picture, never the window's placeholder text.
void ReadingTest::FailedPictureOrSoundLeavesAWorkingPage() {
  QFETCH(int, choice);
  QFETCH(QString, file);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, title);
  QFETCH(QString, text);
  PlayerHarness h("player_pages");
  h.dir.Write("save.txt", "4\r\n");
  if (!bytes.isEmpty()) h.dir.Write(file.toStdString(), bytes.toStdString());
  QVERIFY(h.Start());
  const std::string saved = h.Save();
  Choose(h, choice);
  QCOMPARE(h.errors.Messages.size(), 1);
  QVERIFY(h.errors.Messages[0].contains(file));
  QCOMPARE(h.form->windowTitle(), title);
  QCOMPARE(h.ui.Edit1->text(), title);
  QCOMPARE(h.ui.Memo1->Lines(), QStringList{text});
  QCOMPARE(Visible(h.ui.Labels), (QStringList{"Назад", "Начать заново"}));
  if (file.endsWith(".png")) QVERIFY(h.ui.Image1->Picture().isNull());
  QVERIFY(h.Save() != saved);
  // The window goes on.
  Choose(h, 1);
  QCOMPARE(h.form->windowTitle(), QString("Снова звук"));
  QCOMPARE(h.errors.Messages.size(), 1);
}

void ReadingTest::PictureFormats_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QSize>("size");  // empty: refused
  QTest::newRow("PNG") << "wide.png" << QSize(400, 300);
  QTest::newRow("JPEG") << "photo.jpg" << QSize(40, 30);
  QTest::newRow("BMP") << "tiny.bmp" << QSize(20, 10);
  QTest::newRow("not a picture") << "broken.png" << QSize();
  QTest::newRow("no such file") << "none.png" << QSize();
}

void ReadingTest::PictureFormats() {
  QFETCH(QString, file);
  QFETCH(QSize, size);
  WorkingDirectory cwd(FIXTURES_DIR "/player_pages");
  PictureBox box;
  box.SetPicture(QImage(7, 7, QImage::Format_RGB32));
  try {
    box.Load(file);
    QVERIFY(size.isValid());
    QCOMPARE(box.Picture().size(), size);
  } catch (const StoryError& e) {
    QVERIFY(!size.isValid());
    QVERIFY(QString::fromUtf8(e.what()).contains(file));
    QCOMPARE(box.Picture().size(), QSize(7, 7));
  }
}

void ReadingTest::ChoiceToMissingBlockKeepsThePage() {
  PlayerHarness h("player_pages");
  h.dir.Write("save.txt", "4\r\n");
  QVERIFY(h.Start());
  Choose(h, 1);
  QCOMPARE(h.errors.Messages.size(), 1);
  QVERIFY(h.errors.Messages[0].contains("99"));
  QCOMPARE(h.model.CurrentBlock, 4);
  QCOMPARE(h.form->windowTitle(), QString("Снова звук"));
  h.modal.Expect(h.battle, [&] { h.battle->close(); });  // lost
  Choose(h, 2);                                          // still a working page
  QVERIFY(h.modal.Done());
  QCOMPARE(h.form->windowTitle(), QString("Поражение"));
}

// A caption that looks like markup is still shown letter for letter.
void ReadingTest::ChoiceCaptionShownAsWritten() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  const QString caption = "<b>Север</b> &lt; юг";
  SessionTestAccess::Model(h.app.Session).Blocks[0].Next[0].S = caption.toStdU16String();
  Click(h.ui.Labels[5]);
  const ClickLabel* label = h.ui.Labels[0];
  QCOMPARE(label->Caption(), caption);
  QVERIFY(label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(caption));
}

void ReadingTest::TypewriterByCharacters() {
  PlayerHarness h("player_typewriter");
  QVERIFY(h.Start());
  const ReadingWindow& f = h.ui;
  QCOMPARE(h.typewriterInterval, 50);
  QVERIFY(f.Timer1->isActive());
  QCOMPARE(f.Memo1->Lines(), QStringList{""});
  // Outside full-screen mode the choices are there at once.
  QCOMPARE(Visible(f.Labels), (QStringList{"Дальше", "Начать заново"}));
  QCOMPARE(Ticks(h, 10), (QStringList{"A", "Ab", "Ab/", "Ab//", "Ab//C", "Ab//Cd", "Ab//Cd/",
                                      "Ab//Cd/E", "Ab//Cd/Ef", "Ab//Cd/Ef/"}));
  QVERIFY(f.Timer1->isActive());
  Ticks(h, 1);
  QVERIFY(!f.Timer1->isActive());

  // A page without text: one empty line, and the first tick ends it.
  Choose(h, 1);
  QCOMPARE(f.Memo1->Lines(), QStringList{""});
  QVERIFY(f.Timer1->isActive());
  Ticks(h, 1);
  QVERIFY(!f.Timer1->isActive());
  QCOMPARE(f.Memo1->Lines(), QStringList{""});
}

// The choices appear with the last tick.
void ReadingTest::TypewriterByWordsInFullScreen() {
  PlayerHarness h("player_fullscreen", QSize(960, 540));
  QVERIFY(h.Start());
  const ReadingWindow& f = h.ui;
  QCOMPARE(Ticks(h, 5), (QStringList{"Ab ", "Ab  ", "Ab  cd/", "Ab  cd//", "Ab  cd//Эф/"}));
  QCOMPARE(Visible(f.Labels), QStringList{"Начать заново"});
  Ticks(h, 1);
  QVERIFY(!f.Timer1->isActive());
  QCOMPARE(Visible(f.Labels), (QStringList{"Дальше", "Начать заново"}));
  // Centred on 960 of 1920: R(0.35 x 10 x 6) = 21 off, then scaled, R(469.5) = 470.
  QCOMPARE(f.Labels[0]->pos(), QPoint(470, 270));
  QVERIFY(f.Labels[0]->AutoSize());
}

void ReadingTest::ClickFinishesTheTypewriter() {
  {
    PlayerHarness h("player_typewriter");
    QVERIFY(h.Start());
    Ticks(h, 5);  // into the third line
    ClickText(h);
    QVERIFY(!h.ui.Timer1->isActive());
    QCOMPARE(h.ui.Memo1->Lines(), (QStringList{"Ab", "", "Cd", "Ef"}));
    ClickText(h);  // finished: nothing more
    QCOMPARE(h.ui.Memo1->Lines(), (QStringList{"Ab", "", "Cd", "Ef"}));
  }
  {
    PlayerHarness h("player_fullscreen", QSize(960, 540));
    QVERIFY(h.Start());
    Ticks(h, 1);
    ClickText(h);
    QCOMPARE(h.ui.Memo1->Lines(), (QStringList{"Ab  cd", "", "Эф"}));
    QCOMPARE(Visible(h.ui.Labels), (QStringList{"Дальше", "Начать заново"}));
  }
  {
    PlayerHarness h("player_pages");  // no typewriter
    QVERIFY(h.Start());
    const QStringList shown = h.ui.Memo1->Lines();
    ClickText(h);
    QCOMPARE(h.ui.Memo1->Lines(), shown);
  }
}

// A word far wider than the box, typed and finished by a click, then shown at once; a title
// and a choice too long to read are cut for display.
void ReadingTest::HugePageIsAllThere() {
  const std::u16string word(300'000, u'ы');
  const std::u16string title(2000, u't');
  const std::u16string choice = u"😀" + std::u16string(2000, u'c');
  const QStringList text{"Ab", QString::fromStdU16String(word), "Cd"};
  for (const char* fixture : {"player_typewriter", "player_pages"}) {
    PlayerHarness h(fixture);
    QVERIFY(h.Start());
    TBlock& page = SessionTestAccess::Model(h.app.Session).Blocks[0];
    page.Text = {u"Ab", word, u"Cd"};
    page.Title = title;
    page.Next[0].S = choice;
    Click(h.ui.Labels[5]);
    if (h.options.TextTimer) {
      Ticks(h, 3);
      ClickText(h);
    }
    QCOMPARE(h.errors.Messages, QStringList());
    QCOMPARE(h.ui.Memo1->Lines(), text);
    QCOMPARE(h.ui.Memo1->toPlainText().remove(u'\n'), text.join(QString()));
    QCOMPARE(h.form->windowTitle(), QString(511, u't') + QChar(0x2026));
    QCOMPARE(h.ui.Labels[0]->Caption(),
             QString::fromStdU16String(choice.substr(0, 511)) + QChar(0x2026));
  }
}

void ReadingTest::NewPageRestartsTheTypewriter() {
  PlayerHarness h("player_typewriter");
  QVERIFY(h.Start());
  Ticks(h, 4);
  Choose(h, 1);
  Choose(h, 1);
  QVERIFY(h.ui.Timer1->isActive());
  QCOMPARE(h.ui.Memo1->Lines(), QStringList{""});
  QCOMPARE(Ticks(h, 2), (QStringList{"A", "Ab"}));
}

// Variables and the map start over; a choice switched off stays off.
void ReadingTest::RestartKeepsSwitchedOffChoices() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  Choose(h, 2);  // Gold 1, the second choice off
  Choose(h, 2);  // the small picture's page, head start 4
  SessionTestAccess::Map(h.app.Session).Turns = 3;
  SessionTestAccess::Model(h.app.Session).Variables[1].N = 12;
  Click(h.ui.Labels[5]);
  QCOMPARE(h.errors.Messages, QStringList());
  QCOMPARE(h.form->windowTitle(), QString("Начало"));
  QCOMPARE(h.model.Variables[1].N, 0);
  QCOMPARE(h.model.Variables[2].N, 0);
  QCOMPARE(h.campaign.Turns, uint8_t{7});
  QCOMPARE(h.map->findChild<QLabel*>("Label34")->text(), QString("Осталось ходов: 7"));
  QCOMPARE(Visible(h.ui.Labels), (QStringList{"Первый", "Третий", "Карта", "Начать заново"}));
  // Nothing playing after "None", so the first page's sound starts again.
  QCOMPARE(h.sound.Calls, (QStringList{"play a.wav", "stop", "play a.wav"}));
  QCOMPARE(h.Save(), std::string("0\r\n0\r\n0\r\n3\r\nwide.png\r\na.wav\r\n"));
}

QTEST_MAIN(ReadingTest)
#include "reading_test.moc"
