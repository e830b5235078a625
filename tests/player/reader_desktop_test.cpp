// SPDX-License-Identifier: MIT
// The reading window on a reader's desktop: full screen and maximised fill the screen with the
// story's layout in proportion, the page title in sight; the corner buttons say what they do;
// Qt's own buttons and the bookmark dialog speak Russian. The screen is 1280 x 800.

#include <cmath>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "player/bookmarks/reading_marks.h"
#include "player/reading/reader_controls.h"
#include "player/reading/window_pictures.h"
#include "player/settings/qt_translations.h"
#include "player_harness.h"

namespace {

constexpr QSize kScreen(1280, 800);

// The story's rectangle `story` shown at `factor` from `origin`, within a pixel.
bool ShownAt(const QRect& shown, const QRect& story, double factor, QPoint origin) {
  const auto near = [](int a, double b) { return std::abs(a - b) <= 1; };
  return near(shown.left(), origin.x() + story.left() * factor) &&
         near(shown.top(), origin.y() + story.top() * factor) &&
         near(shown.width(), story.width() * factor) &&
         near(shown.height(), story.height() * factor);
}

QLabel* PageTitle(const QWidget* form) {
  return Child<QLabel>(form, "PageTitle", Qt::FindDirectChildrenOnly);
}

void PressKey(QWidget* window, const QKeySequence& keys) {
  QTest::keySequence(window, keys);
}

}  // namespace

class ReaderDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void StretchKeepsProportionsAndCentres_data();
  void StretchKeepsProportionsAndCentres();
  void LargerWindowShowsTheLayoutScaledWithTheTitle_data();
  void LargerWindowShowsTheLayoutScaledWithTheTitle();
  void FullScreenStoryKeepsItsOwnLayout();
  void CornerButtonsSayWhatTheyDo();
  void KeysHelpNamesTheWayBackToTheShelf();
  void BookmarkDialogSpeaksRussian();
  void QtButtonsSpeakRussian();
};

void ReaderDesktopTest::StretchKeepsProportionsAndCentres_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QSize>("window");
  QTest::addColumn<double>("factor");
  QTest::addColumn<QPoint>("offset");
  QTest::newRow("wider: bands left and right")
      << QSize(1000, 500) << QSize(3000, 1000) << 2.0 << QPoint(500, 0);
  QTest::newRow("higher: bands above and below")
      << QSize(1000, 500) << QSize(2000, 2000) << 2.0 << QPoint(0, 500);
  QTest::newRow("exactly") << QSize(1000, 500) << QSize(1000, 500) << 1.0 << QPoint(0, 0);
  QTest::newRow("smaller") << QSize(1000, 500) << QSize(500, 500) << 0.5 << QPoint(0, 125);
  QTest::newRow("no client") << QSize(0, 0) << QSize(800, 600) << 1.0 << QPoint(0, 0);
  QTest::newRow("no window") << QSize(800, 600) << QSize(0, 0) << 1.0 << QPoint(0, 0);
}

void ReaderDesktopTest::StretchKeepsProportionsAndCentres() {
  QFETCH(QSize, client);
  QFETCH(QSize, window);
  QFETCH(double, factor);
  QFETCH(QPoint, offset);
  const Stretch s = StretchInto(client, window);
  QCOMPARE(s.Factor, factor);
  QCOMPARE(s.Offset, offset);
}

void ReaderDesktopTest::LargerWindowShowsTheLayoutScaledWithTheTitle_data() {
  QTest::addColumn<bool>("fullScreen");  // F11; else maximised
  QTest::newRow("F11") << true;
  QTest::newRow("maximised") << false;
}

// The text frame, the text, the choices and the picture frame keep their places in the
// story's layout, scaled together and centred; around them the window's night colour; back
// to the window's own size, everything is where it was.
void ReaderDesktopTest::LargerWindowShowsTheLayoutScaledWithTheTitle() {
  QFETCH(bool, fullScreen);
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  TForm1& f = *h.form;
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  const QSize designed = f.size();
  const QSize client(f.ClientWidth(), f.ClientHeight());
  QCOMPARE(designed, client);
  const QRect text = h.ui.Memo1->geometry();
  const QRect frame = h.ui.Image3->geometry();
  const QRect choice = h.ui.Labels[0]->geometry();
  const int choiceFont = h.ui.Labels[0]->font().pixelSize();
  QVERIFY(PageTitle(&f)->isHidden());

  if (fullScreen) {
    PressKey(&f, QKeySequence(Qt::Key_F11));
  } else {
    f.showMaximized();
  }
  QTRY_VERIFY(f.width() > designed.width() + 100);
  const Stretch s = StretchInto(client, f.size());
  QVERIFY(s.Factor > 1);
  QVERIFY(ShownAt(h.ui.Memo1->geometry(), text, s.Factor, s.Offset));
  QVERIFY(ShownAt(h.ui.Image3->geometry(), frame, s.Factor, s.Offset));
  QVERIFY(ShownAt(h.ui.Labels[0]->geometry(), choice, s.Factor, s.Offset));
  QVERIFY(std::abs(h.ui.Labels[0]->font().pixelSize() - choiceFont * s.Factor) <= 1);
  // The story still works in its own pixels.
  QCOMPARE(QSize(f.ClientWidth(), f.ClientHeight()), client);
  // The bands around the layout in the window's night colour.
  const QImage shot = f.grab().toImage();
  const QPoint band = s.Offset.y() > 0 ? QPoint(f.width() / 2, s.Offset.y() / 2)
                                       : QPoint(s.Offset.x() / 2, f.height() / 2);
  if (!s.Offset.isNull()) QCOMPARE(shot.pixelColor(band), NightColour());

  // Without a title bar the page title shows in the layout.
  QLabel* title = PageTitle(&f);
  QCOMPARE(title->isVisible(), fullScreen);
  if (fullScreen) {
    QCOMPARE(title->text(), QString("Начало"));
    QVERIFY(f.rect().contains(title->geometry()));
    QVERIFY(title->geometry().bottom() <= h.ui.Image3->geometry().top());
    Choose(h, 1);
    QCOMPARE(title->text(), QString("Без картинки"));
    QVERIFY(ShownAt(h.ui.Memo1->geometry(), text, s.Factor, s.Offset));
    PressKey(&f, QKeySequence(Qt::Key_F11));
  } else {
    Choose(h, 1);
    f.showNormal();
  }
  QTRY_COMPARE(f.size(), designed);
  QCOMPARE(h.ui.Memo1->geometry(), text);
  QCOMPARE(h.ui.Labels[0]->font().pixelSize(), choiceFont);
  QVERIFY(title->isHidden());
  QCOMPARE(h.errors.Messages, QStringList());
}

// A story that asks for full screen lays itself out on the screen: F11 leaves it, and no
// title line is put over it.
void ReaderDesktopTest::FullScreenStoryKeepsItsOwnLayout() {
  PlayerHarness h("player_fullscreen", kScreen);
  QVERIFY(h.Start());
  TForm1& f = *h.form;
  QTRY_VERIFY(f.isFullScreen());
  QCOMPARE(QSize(f.ClientWidth(), f.ClientHeight()), kScreen);
  const QRect text = h.ui.Memo1->geometry();
  PressKey(&f, QKeySequence(Qt::Key_F11));
  QVERIFY(f.isFullScreen());
  QCOMPARE(h.ui.Memo1->geometry(), text);
  QVERIFY(PageTitle(&f)->isHidden());
}

// The speaker tells what a click does, never the name of the file that plays.
void ReaderDesktopTest::CornerButtonsSayWhatTheyDo() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  QCOMPARE(h.sound.Calls.first(), QString("play a.wav"));
  TForm1& f = *h.form;
  auto* speaker = Child<QToolButton>(&f, "SoundButton");
  QCOMPARE(speaker->toolTip(), QString("Звук страницы: вкл.; щелчок — выключить"));
  Click(speaker);
  QCOMPARE(speaker->toolTip(), QString("Звук страницы: выкл.; щелчок — включить"));
  h.app.Reader().OfferShelf([] {});
  const QStringList buttons{"SoundButton", "SettingsButton", "ShelfButton", "BitBtn1", "TrackBar1"};
  for (const QString& name : buttons) {
    const QString tip = Child<QWidget>(&f, name, Qt::FindDirectChildrenOnly)->toolTip();
    QVERIFY2(!tip.isEmpty(), qPrintable(name));
    QVERIFY2(!tip.contains(".wav") && !tip.contains(".png") && !tip.contains('/'),
             qPrintable(name + ": " + tip));
  }
}

void ReaderDesktopTest::KeysHelpNamesTheWayBackToTheShelf() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  h.app.Reader().OfferShelf([] {});
  PressKey(h.form, QKeySequence(Qt::Key_F1));
  auto* help = Child<QMessageBox>(h.form, "KeysHelp");
  QVERIFY(help->text().contains("Ctrl+Backspace — к полке историй"));
  QVERIFY(help->text().contains("F11 — во весь экран и обратно"));
  help->close();
}

// Its buttons in Russian whether or not Qt's translations are loaded; the page title offered.
void ReaderDesktopTest::BookmarkDialogSpeaksRussian() {
  QWidget parent;
  QStringList texts;
  QString offered;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    for (const QPushButton* b : dialog->findChildren<QPushButton*>()) texts << b->text();
    offered = dialog->textValue();
    dialog->reject();
  });
  QString name = "Начало";
  QVERIFY(!AskBookmarkName(&parent, name));
  texts.sort();
  QCOMPARE(texts, (QStringList{"ОК", "Отмена"}));
  QCOMPARE(offered, QString("Начало"));
}

// qtbase_ru from the system's Qt translations (qt6-translations-l10n).
void ReaderDesktopTest::QtButtonsSpeakRussian() {
  QDialogButtonBox before(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
  QCOMPARE(before.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Cancel"));
  QVERIFY(LoadQtTranslations(*QCoreApplication::instance(), "ru"));
  QDialogButtonBox after(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
  QCOMPARE(after.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Отмена"));
  QCOMPARE(after.button(QDialogButtonBox::Close)->text().remove('&'), QString("Закрыть"));
  QVERIFY(!LoadQtTranslations(*QCoreApplication::instance(), "no-such-language"));
}

// A screen of 1280 x 800 for the offscreen platform, so that full screen is larger than the
// story's window.
int main(int argc, char** argv) {
  const QString config = QDir::temp().filePath(
      QStringLiteral("reader_desktop_screen_%1.json").arg(QCoreApplication::applicationPid()));
  {
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"desk\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(kScreen.width())
                   .arg(kScreen.height())
                   .toUtf8());
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  int result = 0;
  {
    QApplication app(argc, argv);
    ReaderDesktopTest test;
    result = QTest::qExec(&test, argc, argv);
  }
  QFile::remove(config);
  return result;
}

#include "reader_desktop_test.moc"
