// The story player: opens the story in the working directory, or in the folder given as the
// one argument, and shows it in the reading window.
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "core/random_source.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "player/guard.h"
#include "player/main_window.h"
#include "player/media_sound_output.h"
#include "player/message_box_reporter.h"
#include "player/null_map_view.h"
#include "player/pending_story_windows.h"
#include "player/player_state.h"
#include "player/test_panel.h"
#include "script/window_options.h"

int main(int argc, char** argv) {
  // The stories place everything in pixels, as on a 96 dpi screen.
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  }
  // Sound goes through GStreamer, which plays the WAV and Ogg files stories come with.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication app(argc, argv);
  if (argc > 2) {
    QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                          QStringLiteral("Запуск: storyplayer [папка истории]"));
    return 2;
  }
  if (argc == 2) {
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
      QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                            QStringLiteral("Не удалось открыть папку истории «%1»")
                                .arg(QString::fromLocal8Bit(argv[1])));
      return 1;
    }
  }

  StoryModel model;
  Campaign campaign;
  WindowOptions options;
  PlayerState player;
  RandomSource rng;
  MessageBoxReporter errors;
  MediaSoundOutput sound;
  // The battle and map windows come here; until then the hand-overs say they are missing.
  NullMapView mapLabels;
  PendingStoryWindows windows(campaign, errors);

  TForm1 form(MainWindowParts{model, campaign, options, player, rng, mapLabels, windows, sound,
                              errors, ReadTestPanelCodes(),
                              [] { return QGuiApplication::primaryScreen()->geometry().size(); }});
  errors.SetParent(&form);
  Guarded(errors, [&] { form.FormCreate(); });
  if (form.Closed()) return 0;
  if (options.FullScreen) {
    form.showFullScreen();
  } else {
    form.show();
  }
  return app.exec();
}
