// SPDX-License-Identifier: MIT
// The shelf: the reader's stories last read first, one opened and played, the way back, a
// story that does not open, and an archive put on it.
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <string>

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QUrl>

#include <archive.h>
#include <archive_entry.h>

#include "player/reading/main_window.h"
#include "player/reading/window_pictures.h"
#include "player/shelf/bookshelf.h"
#include "player/shelf/shelf_window.h"
#include "player_harness.h"

namespace fs = std::filesystem;

namespace {

const char kTwoPages[] =
    "program T;\nPage : array of TBlock;\n\nbegin\n  SetLength(Page, 2);\n"
    "  Page[0].Title('%1');\n  Page[0].Image('first.png');\n"
    "  Page[0].Text(\nТекст\n');\n  Page[0].Choice('Дальше', 1);\n"
    "  Page[1].Title('%2');\n"
    "  Page[1].Text(\nТекст\n');\n  Page[1].Choice('Назад', 0);\nend.\n";

std::string StoryText(const QString& first, const QString& second) {
  return QString::fromUtf8(kTwoPages).arg(first, second).toStdString();
}

// A story of two pages under folder; save: the saved page, -1 none, read minutesAgo.
void Story(const fs::path& folder, const QString& first, int save = -1, int minutesAgo = 0) {
  // Parent folders such as stories are created as needed, so a story can be set up before the
  // shelf has ever run.
  fs::create_directories(folder);
  // The shared fixture files come first, then the small picture under the name first.png, which
  // page 0 of the generated story asks for.
  fs::copy(fs::path(FIXTURES_DIR) / "player_common", folder, fs::copy_options::recursive);
  fs::copy_file(fs::path(FIXTURES_DIR) / "player_pages" / "small.png", folder / "first.png");
  // The second page's title is the first one plus " 2", so a saved page 1 shows up on the shelf
  // as, for example, «Старая 2».
  WriteBytes(folder / "story.pas", StoryText(first, first + " 2"));
  // A negative save writes no save.txt, and the shelf lists such a story as not read yet.
  if (save < 0) return;
  // The first line of the save file is the saved page; the remaining lines are fixed.
  WriteBytes(folder / "save.txt", std::to_string(save) + "\r\n0\r\n0\r\n0\r\n\r\n\r\n");
  // The save file's modification time is set back by minutesAgo, which is what the shelf orders
  // by: a story saved 1 minute ago comes before one saved 90 minutes ago.
  fs::last_write_time(folder / "save.txt",
                      fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

// Packs every entry directly inside folder into a zip under the directory name top, so the archive
// unpacks to one folder named top. Only the folder's top level is walked.
void Zip(const fs::path& file, const fs::path& folder, const std::string& top) {
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  // If the archive file cannot be opened, the test fails here and no entries are written.
  QCOMPARE(archive_write_open_filename(a, file.c_str()), ARCHIVE_OK);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string bytes = ReadBytes(entry.path());
    archive_entry* e = archive_entry_new();
    archive_entry_copy_pathname(e, (top + "/" + entry.path().filename().string()).c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    // The entry's size is set before its header is written, because the header records how many
    // data bytes follow.
    archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
    archive_write_header(a, e);
    archive_write_data(a, bytes.data(), bytes.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
}

// Builds a Bookshelf over a temporary data folder. Questions to the reader are recorded and
// answered with `answer`. Each opened story gets PlayerServices that share the harness's random
// source, sound recorder and a fixed 1920 x 1080 screen.
struct ShelfHarness {
  ShelfHarness()
      : shelf(Bookshelf::Parts{data.path(),
                               nullptr,
                               [this](QWidget*, const QString& question) {
                                 // Each question is kept for checking and then answered with
                                 // whatever `answer` holds at that moment, so a test can say no
                                 // first and yes later.
                                 questions.append(question);
                                 return answer;
                               },
                               [this](const fs::path& folder, ErrorReporter& reporter) {
                                 return PlayerServices{folder,
                                                       rng,
                                                       sound,
                                                       reporter,
                                                       TestPanelCodes{},
                                                       [] { return QSize(1920, 1080); },
                                                       data.path()};
                               },
                               {},
                               &errors}) {}

  // Gives the first line of each shelf entry, which is the story's title; the later lines hold
  // reading details.
  QStringList Titles() {
    auto* list = Child<QListWidget>(&shelf.Shelf(), QStringLiteral("ShelfStories"));
    QStringList titles;
    for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text().section('\n', 0, 0);
    return titles;
  }
  QListWidget* List() { return Child<QListWidget>(&shelf.Shelf(), QStringLiteral("ShelfStories")); }
  // True once no story is open and the shelf window is showing again.
  bool OnShelf() { return shelf.Player() == nullptr && shelf.Shelf().isVisible(); }

  TempDir data;
  RandomSource rng{1};
  RecordingSound sound;
  RecordingReporter errors;
  QStringList questions;
  // Starts as no, so a question the test did not expect refuses the action.
  bool answer = false;
  // Declared last so that data, rng, sound and errors are already built when the shelf's
  // constructor uses them and when its callbacks reach them through this.
  Bookshelf shelf;
};

}  // namespace

class ShelfWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void ListsTheStoriesLastReadFirst() {
    ShelfHarness h;
    const fs::path stories = h.data.path() / "stories";
    // Story a was saved 90 minutes ago on page 1, story b 1 minute ago, and story c has no save.
    // The expected order is the newest save first and the unread story last.
    Story(stories / "a", QStringLiteral("Старая"), 1, 90);
    Story(stories / "b", QStringLiteral("Свежая"), 0, 1);
    Story(stories / "c", QStringLiteral("Новая"));
    h.shelf.ShowShelf();
    QCOMPARE(h.Titles(), (QStringList{QStringLiteral("Свежая"), QStringLiteral("Старая"),
                                      QStringLiteral("Новая")}));
    const QString old = h.List()->item(1)->text();
    QVERIFY2(old.contains(QStringLiteral("«Старая 2» (страница 1)")), qPrintable(old));
    QVERIFY2(h.List()->item(2)->text().contains(QStringLiteral("Ещё не читали")),
             qPrintable(h.List()->item(2)->text()));
  }

  // Refreshed, the shelf compiles only the story whose reading went on; it keeps the reading
  // window's night look.
  void RefreshCompilesOnlyWhatChangedInTheReadersLook() {
    ShelfHarness h;
    const fs::path stories = h.data.path() / "stories";
    Story(stories / "a", QStringLiteral("Первая"), 0, 5);
    Story(stories / "b", QStringLiteral("Вторая"), 1, 50);
    h.shelf.ShowShelf();
    ShelfWindow& shelf = h.shelf.Shelf();
    // The first showing compiles both stories. A second showing compiles none, because the results
    // are kept in shelf-cache.txt.
    QCOMPARE(shelf.Compiled(), 2);
    h.shelf.ShowShelf();
    QCOMPARE(shelf.Compiled(), 2);
    QVERIFY(fs::is_regular_file(h.data.path() / "shelf-cache.txt"));

    QVERIFY(h.shelf.Play(stories / "a"));
    // Label1 takes the first choice, moving story a to page 1, so its save changes and it alone
    // needs compiling again: 2 + 1 = 3.
    Click(Child<ClickLabel>(&h.shelf.Player()->Form1(), "Label1", Qt::FindDirectChildrenOnly));
    Click(Child<QToolButton>(&h.shelf.Player()->Form1(), QStringLiteral("ShelfButton")));
    QTRY_VERIFY(h.OnShelf());
    QCOMPARE(shelf.Compiled(), 3);
    QVERIFY2(h.List()->item(0)->text().contains(QStringLiteral("«Первая 2» (страница 1)")),
             qPrintable(h.List()->item(0)->text()));

    QCOMPARE(shelf.palette().color(QPalette::Window), NightColour());
    QCOMPARE(h.List()->palette().color(QPalette::Text), QColor(Qt::white));
    // The night background, not the system's grey.
    const QImage shot = shelf.grab().toImage();
    const QColor corner = shot.pixelColor(2, 2);
    QVERIFY2(corner.blue() > corner.red() && corner.lightness() < 80, qPrintable(corner.name()));
  }

  void OpensAStoryAndGoesBackByButtonOrKey() {
    // The same run is made twice, going back once by the shelf button and once by Ctrl+Backspace.
    for (const bool byKey : {false, true}) {
      ShelfHarness h;
      const fs::path stories = h.data.path() / "stories";
      Story(stories / "a", QStringLiteral("Первая"), 1, 5);
      Story(stories / "b", QStringLiteral("Вторая"), 0, 50);
      h.shelf.ShowShelf();
      // Row 1 is story b, because a was saved more recently (5 against 50 minutes ago).
      h.List()->setCurrentRow(1);
      Click(Child<QPushButton>(&h.shelf.Shelf(), QStringLiteral("ShelfRead")));
      QVERIFY(h.shelf.Player() != nullptr);
      StoryPlayer& player = *h.shelf.Player();
      QCOMPARE(player.Session.Folder(), stories / "b");
      QCOMPARE(player.Session.Model().CurrentBlock, 0);
      QVERIFY(player.Form1().isVisible());
      QVERIFY(!h.shelf.Shelf().isVisible());
      QVERIFY2(h.errors.Messages.isEmpty(), qPrintable(h.errors.Messages.join('\n')));
      if (byKey) {
        player.Form1().activateWindow();
        // A key press only reaches the window once it is active, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&player.Form1()));
        QTest::keyClick(&player.Form1(), Qt::Key_Backspace, Qt::ControlModifier);
      } else {
        Click(Child<QToolButton>(&player.Form1(), QStringLiteral("ShelfButton")));
      }
      QVERIFY(QTest::qWaitFor([&] { return h.OnShelf(); }, 5000));
      // The story just left is the one last read.
      QCOMPARE(h.Titles().first(), QStringLiteral("Вторая"));
    }
  }

  void AStoryThatDoesNotOpenLeavesTheReaderOnTheShelf() {
    ShelfHarness h;
    const fs::path broken = h.data.path() / "stories" / "broken";
    fs::create_directories(broken);
    fs::copy(fs::path(FIXTURES_DIR) / "player_common", broken, fs::copy_options::recursive);
    // The broken fixture is copied over the common files, replacing any that share a name.
    fs::copy(fs::path(FIXTURES_DIR) / "player_broken", broken,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    h.shelf.ShowShelf();
    QVERIFY(!h.shelf.Play(broken));
    QVERIFY(h.OnShelf());
    const QString message = h.shelf.Shelf().Message();
    // The message starts with the folder name in quotes, and a length above 12 shows that a reason
    // follows it.
    QVERIFY2(message.startsWith(QStringLiteral("«broken»: ")) && message.size() > 12,
             qPrintable(message));
    // A failed open must leave no reading, battle or other window showing; only the shelf may be
    // visible.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QVERIFY2(!window->isVisible() || window == &h.shelf.Shelf(),
               qPrintable(window->objectName()));
    }
    // A story that opens after it clears the message.
    Story(h.data.path() / "stories" / "fine", QStringLiteral("Хорошая"));
    QVERIFY(h.shelf.Play(h.data.path() / "stories" / "fine"));
    QCOMPARE(h.shelf.Shelf().Message(), QString());
  }

  void AnArchivePutsItsStoryOnTheShelf() {
    ShelfHarness h;
    TempDir source;
    Story(source.path() / "tale", QStringLiteral("Сказка"));
    const fs::path archive = source.path() / "tale.zip";
    Zip(archive, source.path() / "tale", "tale");
    h.shelf.ShowShelf();
    QCOMPARE(h.Titles(), QStringList{});
    const auto folder = h.shelf.Shelf().AddArchive(archive);
    QVERIFY(folder.has_value());
    QCOMPARE(*folder, h.data.path() / "stories" / "tale");
    QCOMPARE(h.Titles(), QStringList{QStringLiteral("Сказка")});

    // Again: the reader is asked, and a no leaves the story as it is.
    WriteBytes(*folder / "save.txt", "1\r\n0\r\n0\r\n0\r\n\r\n\r\n");
    // With `answer` still false, the reader's no leaves the story untouched and the call reports
    // nothing added.
    QVERIFY(!h.shelf.Shelf().AddArchive(archive).has_value());
    QCOMPARE(h.questions.size(), 1);
    QVERIFY2(h.questions[0].contains(QStringLiteral("«tale» уже есть")),
             qPrintable(h.questions[0]));
    h.answer = true;
    QVERIFY(h.shelf.PlayArchive(archive));
    // Replacing the story with the reader's yes still keeps the saved page.
    QCOMPARE(h.shelf.Player()->Session.Model().CurrentBlock, 1);  // the reader's page kept

    // A refused archive says why on the shelf.
    h.shelf.Player()->Form1().close();
    QVERIFY(QTest::qWaitFor([&] { return h.OnShelf(); }, 5000));
    // A file that has a .zip name but holds no archive is refused, and the shelf's message names
    // the file.
    const std::string junk = source.Write("junk.zip", "not an archive");
    QVERIFY(!h.shelf.PlayArchive(junk));
    QVERIFY2(h.shelf.Shelf().Message().contains(QStringLiteral("junk.zip")),
             qPrintable(h.shelf.Shelf().Message()));
    QVERIFY(h.OnShelf());
  }

  void AFolderStaysWhereItIsAndIsRemembered() {
    TempDir data;
    TempDir elsewhere;
    Story(elsewhere.path() / "own", QStringLiteral("Своя"));
    fs::create_directories(elsewhere.path() / "empty");
    // The ini file under data stands in for the settings store, so a second ShelfWindow can read
    // what the first one remembered.
    QSettings store(QString::fromStdString(data.File("shelf.ini")), QSettings::IniFormat);
    {
      // The first shelf lives only inside this scope, so everything it stored has been written
      // before the second shelf reads it.
      ShelfWindow shelf(data.path(), &store, {});
      // A folder without a story is refused, and the reason is left in the message.
      QVERIFY(!shelf.AddFolder(elsewhere.path() / "empty"));
      QVERIFY2(shelf.Message().contains(QStringLiteral("нет истории")),
               qPrintable(shelf.Message()));
      QVERIFY(shelf.AddFolder(elsewhere.path() / "own"));
      QCOMPARE(shelf.Message(), QString());
    }
    ShelfWindow again(data.path(), &store, {});
    auto* list = Child<QListWidget>(&again, QStringLiteral("ShelfStories"));
    QCOMPARE(list->count(), 1);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Своя")));
    // The list item keeps the folder's own path in its UserRole data; the story is not copied into
    // stories.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(),
             QString::fromStdString((elsewhere.path() / "own").string()));
    QVERIFY(!fs::exists(data.path() / "stories" / "own"));  // not copied
  }

  void DroppedFoldersAndArchivesGoOnTheShelf() {
    TempDir data;
    TempDir source;
    Story(source.path() / "dropped", QStringLiteral("Брошенная"));
    Story(source.path() / "packed", QStringLiteral("Упакованная"));
    Zip(source.path() / "packed.zip", source.path() / "packed", "packed");
    ShelfWindow shelf(data.path(), nullptr, {});
    shelf.show();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(source.File("dropped"))),
                  QUrl::fromLocalFile(QString::fromStdString(source.File("packed.zip")))});
    // The drop is only delivered once the drag-enter event has been accepted, which means the
    // shelf takes local file URLs.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&shelf, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&shelf, &drop);
    auto* list = Child<QListWidget>(&shelf, QStringLiteral("ShelfStories"));
    QStringList titles;
    for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text().section('\n', 0, 0);
    // The titles are sorted because the test does not depend on the order in which dropped items
    // are added.
    titles.sort();
    QCOMPARE(titles, (QStringList{QStringLiteral("Брошенная"), QStringLiteral("Упакованная")}));
    // Unlike a folder, a dropped archive is unpacked into the shelf's own stories folder.
    QVERIFY(fs::is_regular_file(data.path() / "stories" / "packed" / "story.pas"));
  }
};

QTEST_MAIN(ShelfWindowTest)
#include "shelf_window_test.moc"
