// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QRect>
#include <QSize>

#include "battle/battle_session.h"
#include "map/map_label_memory.h"
#include "player/messages/confirm.h"
#include "player/reading/player_state.h"
#include "script/presentation/test_panel.h"
#include "script/session/story_session.h"

class ErrorReporter;
class LiveReload;
class ReaderControls;
class ReadingMarks;
class RandomSource;
class SoundOutput;
class StoryDialogs;
class TForm1;
class TForm2;
class TForm3;
class QWidget;

// What the program takes from its surroundings; tests hand in doubles and a fixed seed.
struct PlayerServices {
  std::filesystem::path Folder;  // the story folder
  RandomSource& Rng;
  SoundOutput& Sound;
  ErrorReporter& Errors;
  TestPanelCodes Codes;
  std::function<QSize()> ScreenSize;  // for the full-screen layout
  // The player's data folder, for the page history and the bookmarks; empty keeps nothing.
  std::filesystem::path DataFolder = {};
  // Asks before a restart, a given-up battle or a map left without a pick; empty never asks.
  ConfirmFunction Confirm = {};
  // The area a window may take on its screen: a larger reading window is shown scaled to
  // fit it. Empty: never scaled.
  std::function<QRect(const QWidget&)> ScreenArea = {};
};

// The program: the reading window, the battle window and the map window, wired to one story
// session. The battle and map windows are built when first needed (a saved page may lead
// straight into a battle or onto the map at start); the reader's first page does not wait
// for them. The battle log, Log.txt, is created in the story folder at start.
class StoryPlayer {
 public:
  explicit StoryPlayer(PlayerServices services);
  ~StoryPlayer();
  StoryPlayer(const StoryPlayer&) = delete;
  StoryPlayer& operator=(const StoryPlayer&) = delete;

  // Start-up: the session compiles the story of the folder and the reading window presents
  // its current page. A failure is reported and leaves the window as far as it got; false then.
  bool Start();
  // Shows the reading window (full screen when the story asks), unless it is closed already.
  // A story that starts in a battle or on the map shows it with the page that comes after;
  // leaving the map without a pick then ends the program before the window is ever shown.
  void Show();

  TForm1& Form1() { return *form1_; }
  // The battle and map windows, built at the first call.
  TForm2& Form2();
  TForm3& Form3();
  // How long a battle's outcome stays in sight before the story goes on.
  void SetOutcomePause(int milliseconds);
  ReaderControls& Reader() { return *reader_; }
  ReadingMarks& Marks() { return *marks_; }
  // Following the story's files for its author.
  LiveReload& Live() { return *live_; }

  PlayerServices services_;  // first: the session needs its folder and random source
  StorySession Session;
  PlayerState Player;

 private:
  BattleSession battle_;
  MapLabelMemory mapLabels_;  // the map's labels until the map window exists
  int outcomePause_ = -1;     // -1: the battle window's own
  // Destroyed in reverse order: the dialogs before the reading window that owns them.
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
  std::unique_ptr<StoryDialogs> windows_;
  std::unique_ptr<ReaderControls> reader_;
  ReadingMarks* marks_ = nullptr;  // owned by the reading window
  LiveReload* live_ = nullptr;     // owned by the reading window
};
