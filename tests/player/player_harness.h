#pragma once

// The reading window on a copy of a fixture story, with recording doubles for the sound,
// the error messages and the map labels. The battle and map hand-overs go through the
// program's own stand-in windows.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include "core/random_source.h"
#include "core/story_error.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "player/error_reporter.h"
#include "player/guard.h"
#include "player/main_window.h"
#include "player/pending_story_windows.h"
#include "player/player_state.h"
#include "player/sound_output.h"
#include "script/window_options.h"
#include "support/temp_dir.h"

class RecordingReporter : public ErrorReporter {
 public:
  void ReportError(const QString& message) override { Messages.append(message); }
  QStringList Messages;
};

// Records "play <file>", "replay", "stop" and "volume <l> <r>". Like the media player, it
// refuses a file that is not there.
class RecordingSound : public SoundOutput {
 public:
  void SetHandlers(CompletionHandler completed, FailureHandler failed) override {
    Completed = std::move(completed);
    Failed = std::move(failed);
  }
  void Play(const QString& file) override {
    Calls.append("play " + file);
    if (!QFileInfo(file).isFile()) throw StoryError("нет файла " + file.toStdString());
  }
  void Replay() override { Calls.append("replay"); }
  void Stop() override { Calls.append("stop"); }
  void SetVolume(uint16_t volL, uint16_t volR) override {
    Calls.append(QStringLiteral("volume %1 %2").arg(volL).arg(volR));
  }
  QStringList Take() {
    QStringList calls = Calls;
    Calls.clear();
    return calls;
  }
  QStringList Calls;
  CompletionHandler Completed;
  FailureHandler Failed;
};

class RecordingMapView : public MapView {
 public:
  void SetRegionSide(int, int) override { ++Recoloured; }
  void SetTurnsText(const std::u16string& text) override { TurnsText = text; }
  int Recoloured = 0;
  std::u16string TurnsText;
};

// A story folder copied to a temporary folder that becomes the working directory: an
// absolute path is copied alone; a fixture name means tests/fixtures/player_common (keywords
// and map) with that fixture over it.
inline std::filesystem::path CopyFixture(const TempDir& dir, const std::string& fixture) {
  namespace fs = std::filesystem;
  const fs::path root = FIXTURES_DIR;
  std::vector<fs::path> sources{fs::path(fixture)};
  if (!fs::path(fixture).is_absolute()) sources = {root / "player_common", root / fixture};
  for (const fs::path& from : sources) {
    fs::copy(from, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  return dir.path();
}

struct PlayerHarness {
  explicit PlayerHarness(const std::string& fixture, QSize screenSize = QSize(1920, 1080))
      : folder(CopyFixture(dir, fixture)), cwd(folder), screen(screenSize) {
    form = std::make_unique<TForm1>(MainWindowParts{model, campaign, options, player, rng, mapView,
                                                    windows, sound, errors, TestPanelCodes{},
                                                    [this] { return screen; }});
  }

  // Program start as main() does it: the creation handler through the guard.
  bool Start() {
    const bool ok = Guarded(errors, [&] { form->FormCreate(); });
    typewriterInterval = form->Timer1->interval();
    // Ticks come only from the tests.
    form->Timer1->setInterval(24 * 3600 * 1000);
    if (form->Timer1->isActive()) form->Timer1->start();
    form->show();
    return ok;
  }

  std::string Save() const { return dir.Read("save.txt"); }

  TempDir dir;
  std::filesystem::path folder;
  WorkingDirectory cwd;
  QSize screen;
  StoryModel model;
  Campaign campaign;
  WindowOptions options;
  PlayerState player;
  RandomSource rng{1};
  RecordingMapView mapView;
  RecordingReporter errors;
  PendingStoryWindows windows{campaign, errors};
  RecordingSound sound;
  std::unique_ptr<TForm1> form;
  int typewriterInterval = 0;  // as the creation handler left it
};
