// The story player: opens the story in the working directory, or in the folder given as the
// one argument (started elsewhere without one: the reader's copy of the installed demo), and
// shows it in the reading window, with the battle and map windows.
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include "core/random_source.h"
#include "player/author_commands.h"
#include "player/battle_window.h"
#include "player/confirm.h"
#include "player/font_warm_up.h"
#include "player/info_commands.h"
#include "player/main_window.h"
#include "player/media_sound_output.h"
#include "player/message_box_reporter.h"
#include "player/reader_controls.h"
#include "player/screen_fit.h"
#include "player/story_folder_choice.h"
#include "player/story_player.h"
#include "script/test_panel.h"

int main(int argc, char** argv) {
  if (argc == 2 && IsInfoCommand(argv[1])) return RunInfoCommand(argv[1]);
  if (IsAuthorCommand(argc, argv)) return RunAuthorCommand(argc, argv);
  // Sound goes through GStreamer, which plays the WAV and Ogg files stories come with.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication app(argc, argv);
  const FontWarmUp fonts;
  QApplication::setOrganizationName(QStringLiteral("storyplayer"));
  QApplication::setApplicationName(QStringLiteral("storyplayer"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
  if (argc > 2) {
    QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                          QStringLiteral("Запуск: storyplayer [папка истории]"));
    return 2;
  }
  // The story folder; the working directory is left as it is.
  std::filesystem::path folder;
  if (argc == 2) {
    folder = std::filesystem::absolute(argv[1]);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
      QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                            QStringLiteral("Не удалось открыть папку истории «%1»")
                                .arg(QString::fromLocal8Bit(argv[1])));
      return 1;
    }
  } else {
    // Started from the desktop, not in a story folder: the reader's copy of the demo.
    folder = std::filesystem::absolute(StoryFolderWithoutArgument());
  }

  RandomSource rng;
  MessageBoxReporter errors;
  MediaSoundOutput sound;
  // Log.txt is created here, in the story folder.
  StoryPlayer player(PlayerServices{
      folder, rng, sound, errors, ReadTestPanelCodes(),
      // A full-screen story fills the screen its window is on.
      [&player] {
        const QScreen* screen = ScreenOf(player.Form1());
        return screen != nullptr ? screen->geometry().size() : QSize(1920, 1080);
      },
      std::filesystem::path(
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdU16String()),
      AskYesNo, AvailableArea});
  errors.SetParent(&player.Form1());
  // The battle's outcome stays in sight a moment before the story goes on.
  player.SetOutcomePause(1500);
  // The reader's settings live with the user, never in the story folder.
  player.Reader().UseStore(std::make_unique<QSettings>());
  player.Start();
  // Leaving the map without a pick on the first page ends the program at once.
  if (player.Form1().Closed()) return 0;
  player.Show();
  return app.exec();
}
