// SPDX-License-Identifier: MIT
#pragma once

// The player on a copy of a fixture story: the reading, battle and map windows wired as the
// program wires them, with recording doubles for the sound and the error messages, a fixed
// seed, and a driver for the modal windows. A click that leads into a battle or onto the map
// returns with the window open; the helpers that click wait for the story to come back.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include "core/random_source.h"
#include "core/story_error.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "modal_driver.h"
#include "player/battle/battle_window.h"
#include "player/map/map_window.h"
#include "player/messages/error_reporter.h"
#include "player/reading/click_label.h"
#include "player/reading/main_window.h"
#include "player/reading/picture_box.h"
#include "player/reading/player_state.h"
#include "player/sound/sound_output.h"
#include "player/start/local_path.h"
#include "player/start/story_player.h"
#include "reading_window.h"
#include "script/compiler/window_options.h"
#include "script/session/story_session.h"
#include "support/story_copy.h"
#include "support/temp_dir.h"
#include "widget_support.h"

// Records "play <file>", "replay", "stop" and "volume <l> <r>", a file under Root by its
// name there. Like the media player, it refuses a file that is not there.
class RecordingSound : public SoundOutput {
 public:
  void SetHandlers(CompletionHandler completed, FailureHandler failed) override {
    Completed = std::move(completed);
    Failed = std::move(failed);
  }
  void Play(const QString& file) override {
    Calls.append("play " + (!Root.isEmpty() && file.startsWith(Root + "/")
                                ? file.mid(Root.size() + 1)
                                : file));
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
  QString Root;
  QStringList Calls;
  CompletionHandler Completed;
  FailureHandler Failed;
};

// A story folder copied to a temporary folder: an absolute path is copied alone; a fixture name
// means tests/fixtures/player_common (keywords and map) with that fixture over it.
inline std::filesystem::path CopyFixture(const TempDir& dir, const std::string& fixture) {
  return CopyStory(dir.path(), std::filesystem::path(fixture).is_absolute()
                                   ? std::vector<std::string>{fixture}
                                   : std::vector<std::string>{"player_common", fixture});
}

// Waits until the battles and map picks the reader's last action led to have been played
// (all the driver expected, if one is given) and answered, and the story waits for a choice
// on a page again, or has ended. False when that does not come.
inline bool WaitForPage(StoryPlayer& app, const ModalDriver* driver = nullptr) {
  return QTest::qWaitFor(
      [&] {
        const SessionState state = app.Session.State();
        return (driver == nullptr || driver->Done()) && !app.Form1().Answering() &&
               (state == SessionState::Page || state == SessionState::Closed) &&
               QApplication::activeModalWidget() == nullptr;
      },
      20000);
}

struct PlayerHarness {
  explicit PlayerHarness(const std::string& fixture, QSize screenSize = QSize(1920, 1080),
                         uint64_t seed = 1)
      : folder(CopyFixture(dir, fixture)),
        screen(screenSize),
        rng(seed),
        app(PlayerServices{folder, rng, sound, errors, TestPanelCodes{}, [this] { return screen; },
                           data.path(),
                           [this](QWidget*, const QString& question) {
                             questions.append(question);
                             return answer;
                           }}) {
    sound.Root = LocalPath(folder);
  }

  // Program start as main() does it. A page that leads into a battle or onto the map needs
  // its steps given to `modal` beforehand; they are played before this returns.
  bool Start() {
    const bool ok = app.Start();
    typewriterInterval = ui.Timer1->interval();
    // Ticks come only from the tests.
    ui.Timer1->setInterval(24 * 3600 * 1000);
    if (ui.Timer1->isActive()) ui.Timer1->start();
    app.Show();
    return WaitForPage() && ok;
  }

  // See ::WaitForPage; the windows are played by `modal`.
  bool WaitForPage() { return ::WaitForPage(app, &modal); }

  std::string Save() const { return dir.Read("save.txt"); }
  std::string Log() const { return dir.Read("Log.txt"); }

  TempDir dir;
  TempDir data;  // the player's data folder
  std::filesystem::path folder;
  QSize screen;
  RandomSource rng;
  RecordingReporter errors;
  // The questions asked before something that cannot be undone, and the reader's answer.
  QStringList questions;
  bool answer = true;
  RecordingSound sound;
  ModalDriver modal;
  StoryPlayer app;
  const StoryModel& model = app.Session.Model();
  const Campaign& campaign = app.Session.Map();
  const WindowOptions& options = app.Session.Options();
  PlayerState& player = app.Player;
  TForm1* form = &app.Form1();
  ReadingWindow ui{form};  // its components, by their designed names
  TForm2* battle = &app.Form2();
  TForm3* map = &app.Form3();
  int typewriterInterval = 0;  // as the creation handler left it
};

// Choice k (1 to 5) clicked, and the battles and map picks it leads to played.
inline void Choose(PlayerHarness& h, int k) {
  Click(h.ui.Labels[static_cast<size_t>(k - 1)]);
  QVERIFY2(h.WaitForPage(), "the story did not come back to a page");
}

// The label that shows region r: the captions, not the component names, say the region.
inline QLabel* RegionLabel(TForm3* map, int region) {
  const QString caption = QString("%1").arg(region, 2, 10, QChar('0'));
  for (int k = 1; k <= kRegionCount; ++k) {
    auto* label = Child<QLabel>(map, QString("Label%1").arg(k));
    if (label->text() == caption) return label;
  }
  qFatal("no label for region %d", region);
}

// A pick as the reader makes it: the region's number on the map, then "Захватить".
inline void Pick(TForm3* map, int region) {
  Click(RegionLabel(map, region));
  Click(Child<QLabel>(map, "Label35"));
}

inline QString TurnsLabel(TForm3* map) {
  return Child<QLabel>(map, "Label34")->text();
}

// A region number's colour: whose the region is.
inline QColor Colour(const QLabel* label) {
  return label->palette().color(QPalette::WindowText);
}

// The hidden test panel shown (eleven clicks on a picture) and given a command.
inline void Command(PlayerHarness& h, const QString& text) {
  if (h.ui.Button6->isHidden()) {
    for (int i = 0; i < 11; ++i) Click(h.ui.Image3);
  }
  h.ui.Edit2->setText(text);
  Click(h.ui.Button6);
  QVERIFY2(h.WaitForPage(), "the story did not come back to a page");
}
