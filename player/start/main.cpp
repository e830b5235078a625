// SPDX-License-Identifier: MIT
// The story player: opens the story in the working directory, or in the folder given as the
// one argument (started elsewhere without one: the shelf of the reader's stories, the copy of
// the installed demo among them), and shows it in the reading window, with the battle and map
// windows. The command line is read before Qt starts: help, version, the authors' tools and a wrong
// line need no display.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include "core/random_source.h"
#include "player/authoring/author_commands.h"
#include "player/authoring/author_start.h"
#include "player/authoring/live_reload.h"
#include "player/battle/battle_window.h"
#include "player/messages/confirm.h"
#include "player/messages/message_box_reporter.h"
#include "player/reading/main_window.h"
#include "player/reading/reader_controls.h"
#include "player/reading/screen_fit.h"
#include "player/reading/window_pictures.h"
#include "player/screen_reader/accessibility.h"
#include "player/settings/qt_translations.h"
#include "player/shelf/bookshelf.h"
#include "player/shelf/data_folder.h"
#include "player/shelf/shelf_window.h"
#include "player/shelf/story_folder_choice.h"
#include "player/sound/media_sound_output.h"
#include "player/start/command_line.h"
#include "player/start/font_warm_up.h"
#include "player/start/story_player.h"
#include "script/presentation/test_panel.h"

namespace {

// Runs `then` once the window's first frame is out: a zero timer posted when the first of its
// widgets is painted runs after the frame has been flushed to the window system. With
// STORYPLAYER_FIRST_PAINT_FILE set, that file is written first, once the window system has
// the frame: the start-up bench's mark, set the same way by its bare window.
class FirstFrame : public QObject {
 public:
  FirstFrame(QWidget& window, std::function<void()> then)
      : window_(window), then_(std::move(then)) {
    // The window's own paint may be skipped, its pictures covering it.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { Drawn(); });
    }
    return false;
  }

 private:
  void Drawn() {
    const QString mark = qEnvironmentVariable("STORYPLAYER_FIRST_PAINT_FILE");
    if (!mark.isEmpty()) {
      QGuiApplication::sync();
      QFile out(mark);
      if (out.open(QIODevice::WriteOnly)) out.write("painted\n");
    }
    then_();
  }

  QWidget& window_;
  std::function<void()> then_;
};

// A story folder that cannot be opened: told on the terminal, and in a message box when the
// reader started the player from a desktop.
int FolderFailure(const std::string& problem, int argc, char** argv) {
  std::fprintf(stderr, "storyplayer: %s\n", problem.c_str());
  if (!HasDisplay()) return 1;
  QApplication app(argc, argv);
  QMessageBox::critical(nullptr, QCoreApplication::translate("Main", "Ошибка"),
                        QCoreApplication::translate("Main", "Не удалось открыть историю: %1")
                            .arg(QString::fromStdString(problem)));
  return 1;
}

// The shelf, and the stories the reader opens from it; an archive given on the command line is
// put on it and played.
int RunShelf(QApplication& app, const std::filesystem::path& archive) {
  RandomSource rng;
  MessageBoxReporter errors;
  MediaSoundOutput sound;
  QSettings store;
  Bookshelf* current = nullptr;
  Bookshelf shelf(Bookshelf::Parts{
      ReaderDataFolder(), &store, AskYesNo,
      [&](const std::filesystem::path& folder, ErrorReporter& reporter) {
        return PlayerServices{
            folder,
            rng,
            sound,
            reporter,
            ReadTestPanelCodes(),
            [&current] {
              const QScreen* screen = current != nullptr && current->Player() != nullptr
                                          ? ScreenOf(current->Player()->Form1())
                                          : nullptr;
              return screen != nullptr ? screen->geometry().size() : QSize(1920, 1080);
            },
            ReaderDataFolder(),
            AskYesNo,
            AvailableArea};
      },
      [&errors](StoryPlayer& player) {
        errors.SetParent(&player.Form1());
        player.SetOutcomePause(1500);
        player.Reader().UseStore(std::make_unique<QSettings>());
      },
      &errors});
  current = &shelf;
  // The program ends with the shelf; the reading window goes back to it.
  QApplication::setQuitOnLastWindowClosed(false);
  struct QuitOnClose : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Close) QCoreApplication::quit();
      return false;
    }
  } quitOnClose;
  shelf.Shelf().installEventFilter(&quitOnClose);
  if (archive.empty() || !shelf.PlayArchive(std::filesystem::absolute(archive))) {
    shelf.ShowShelf();
  }
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  switch (line.What) {
    case CommandLine::Kind::Help:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case CommandLine::Kind::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Kind::Author:
      return RunAuthorCommand(line.Arguments);
    case CommandLine::Kind::Wrong:
      std::fprintf(stderr, "storyplayer: %s\nПодробнее: storyplayer --help\n",
                   line.Problem.c_str());
      return 2;
    case CommandLine::Kind::Play:
      break;
  }
  if (!line.Folder.empty()) {
    const std::string problem = FolderProblem(line.Folder);
    if (!problem.empty()) return FolderFailure(problem, argc, argv);
  }
  std::error_code ec;
  const bool onShelf = !line.Archive.empty() ||
                       (line.Folder.empty() && !std::filesystem::is_regular_file("story.pas", ec));
  // An author's start is checked before any window: a wrong one is a wrong command line.
  if ((line.Start || line.Watch) && onShelf) {
    std::fputs(
        "storyplayer: --start, --set и --watch открывают историю из папки; здесь нет "
        "story.pas, укажите папку истории\nПодробнее: storyplayer --help\n",
        stderr);
    return 2;
  }
  if (line.Start) {
    const std::string problem =
        StartPointProblem(line.Folder.empty() ? "." : line.Folder, *line.Start);
    if (!problem.empty()) {
      std::fprintf(stderr, "storyplayer: %s\nПодробнее: storyplayer --help\n", problem.c_str());
      return 2;
    }
  }
  if (!HasDisplay()) {
    std::fputs(
        "storyplayer: нет дисплея, окно истории открыть негде (DISPLAY и WAYLAND_DISPLAY не "
        "заданы).\nИнструменты авторов работают без дисплея: storyplayer --help\n",
        stderr);
    return 1;
  }
  const FontConfigWarmUp fontConfig;
  QApplication app(argc, argv);
  // Before any window: a widget keeps the accessible interface it is first given.
  InstallReaderAccessibility();
  const FontWarmUp fonts(fontConfig);
  QApplication::setOrganizationName(QStringLiteral("storyplayer"));
  QApplication::setApplicationName(QStringLiteral("storyplayer"));
  QApplication::setWindowIcon(BuiltInIcon(QStringLiteral(":/icon.png")));
  // The interface speaks the reader's language (Russian unless the reader or the system asks
  // for another), and so do Qt's own buttons and dialogs.
  {
    QSettings store;
    LoadInterfaceTranslations(
        app, InterfaceLanguageCode(ReaderSettings::Load(store).Language, QLocale::system()));
  }
  // The story folder; the working directory is left as it is. Started from the desktop, not
  // in a story folder, or with an archive: the shelf, with the reader's copy of the demo on it.
  if (onShelf) {
    StoryFolderWithoutArgument();
    return RunShelf(app, line.Archive);
  }
  const std::filesystem::path folder =
      std::filesystem::absolute(line.Folder.empty() ? StoryFolderWithoutArgument() : line.Folder);
  RandomSource rng;
  MessageBoxReporter errors;
  MediaSoundOutput sound;
  // The sound's helper starts once the first page is drawn: it does not compete with it.
  sound.Hold();
  // Log.txt is created here, in the story folder.
  StoryPlayer player(PlayerServices{folder, rng, sound, errors, ReadTestPanelCodes(),
                                    // A full-screen story fills the screen its window is on.
                                    [&player] {
                                      const QScreen* screen = ScreenOf(player.Form1());
                                      return screen != nullptr ? screen->geometry().size()
                                                               : QSize(1920, 1080);
                                    },
                                    ReaderDataFolder(), AskYesNo, AvailableArea});
  errors.SetParent(&player.Form1());
  // The battle's outcome stays in sight a moment before the story goes on.
  player.SetOutcomePause(1500);
  // The reader's settings live with the user, never in the story folder.
  player.Reader().UseStore(std::make_unique<QSettings>());
  if (line.Start) player.Session.StartAt(*line.Start);
  if (line.Watch) player.Live().SetForced(true);
  // The program ends with the reading window, also one never shown (a story that starts on
  // the map, left without a pick); a battle window or a message closed before the reading
  // window is shown must not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(&player.Form1(), &TForm1::Ended, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  player.Start();
  const FirstFrame firstFrame(player.Form1(), [&sound] { sound.ReleaseHold(); });
  player.Show();
  return app.exec();
}
