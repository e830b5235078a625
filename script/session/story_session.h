// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/kept_file.h"
#include "core/random_source.h"
#include "core/save_keeper.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "script/compiler/compiler_host.h"
#include "script/compiler/window_options.h"
#include "script/interpreter/interpreter.h"
#include "script/session/compiled_start.h"
#include "script/session/page_view.h"
#include "script/session/reading_store.h"
#include "script/session/resume_snapshot.h"
#include "script/session/session_host.h"
#include "script/session/start_point.h"
#include "script/session/story_layout.h"

// How a reading is run; the defaults are the player's, tools and tests change them.
// Every field has an initialiser, so that a designated list may leave any out quietly.
struct SessionSettings {
  // Every battle won at once (the test panel switches it during the reading).
  bool AutoWinMode = false;
  // Tools that play a story without a reader write nothing into its folder.
  bool SaveProgress = true;
  // Tools that never go back keep no pages to go back to.
  bool KeepHistory = true;
  // Tools that start many readings of a folder in fresh sessions: the compile at Start() is
  // kept here by the first and copied by the others, which skip the host's compile calls.
  std::shared_ptr<CompiledStart> StartCache = nullptr;
  // See InterpreterContext::MaxQuietPasses.
  int64_t MaxQuietPasses = kMaxQuietPasses;
  // Tools that read folders from outside keep the reading inside this one: a game block that
  // leads out of it is a StoryError. Empty: a story may go anywhere.
  std::filesystem::path Within = {};
  // See InterpreterContext::QuietWatch: the window keeps itself responsive through it.
  QuietWatchFunction QuietWatch = {};
};

// What a reload found (StorySession::Reload).
enum class ReloadOutcome {
  Shown,     // the story compiled anew and the same page is shown
  PageGone,  // the new version has no such page: the reading stays on the old one
};

// What the reading waits for.
enum class SessionState {
  Page,    // a choice on the page shown (or nothing yet)
  Battle,  // the end of a battle against Enemy(): BattleEnded
  Map,     // a pick on the campaign map: MapPicked or MapLeft
  Closed,  // nothing: the program ends
};

// One reader's journey through one story folder: the compiled story, its variables, the
// campaign and the interpreter. Every reader action is one call, and so is every answer of
// the battle and map windows. The session runs the interpreter until a step needs the reader:
// a page it hands to the host to show and then saves to save.txt (the call returns true), or a
// battle or a map pick, which it keeps as its State() until the window answers (false; so
// also when the program is closing). Page() keeps the last page shown. The session knows its
// folder and never changes the process's working directory, so sessions can run side by side.
class StorySession {
 public:
  StorySession(std::filesystem::path folder, RandomSource& rng, SessionSettings settings = {});
  StorySession(const StorySession&) = delete;
  StorySession& operator=(const StorySession&) = delete;

  // The windows (or a tool's stand-ins) this session talks to; needed before Start(). The
  // map window shows the campaign of this session, so it is made after the session.
  void Connect(SessionHost& host, MapView& mapLabels);

  // Compiles the folder's story, resumes the saved page with its picture and sound, and
  // presents it.
  bool Start();
  // The k-th shown choice (1-based, switched-off choices skipped as the labels show them).
  bool Choose(int k);
  // Back to block 0, every story variable at 0, the map reset.
  bool Restart();
  // Straight to block n (the test panel).
  bool JumpTo(int64_t n);

  SessionState State() const { return state_; }
  // The enemy of the battle the reading waits for: the battle block's title.
  const std::u16string& Enemy() const { return enemy_; }
  // The battle is over: won, or lost (also when its window was closed before the end).
  bool BattleEnded(bool won);
  // Region `region` picked on the map; a StoryError when the map does not allow it
  // (PickAllowed tells beforehand).
  bool MapPicked(int64_t region);
  // The map closed without a pick: the program ends.
  bool MapLeft();

  // Where the page history and bookmarks are kept: the player's data folder. Without one
  // (tools, tests) the history lives only as long as the session. Call before Start().
  void KeepReadingIn(std::filesystem::path dataFolder);
  // The page before this one, exactly as it was shown: variables, picture, sound, campaign.
  // Goes back up to kBackPages pages, also across battles and map picks; false when there is
  // no page to go back to.
  bool Back();
  bool CanGoBack() const { return history_.size() > 1; }
  static constexpr size_t kBackPages = 100;
  // What the reading is now: what save.txt, campaign.txt and the history hold of it.
  ReadingState Reading() const;
  // The same with the page's title and picture (a bookmark).
  ResumeSnapshot Snapshot() const;
  // Resumes from a snapshot of this story (a bookmark): its page as it was shown.
  bool Restore(const ResumeSnapshot& snapshot);
  // Back on the map a snapshot taken while it waited for a pick (a page reloaded there): the
  // campaign's turn was already taken, so it is not taken again. The page behind the map stays
  // the one shown. A StoryError when the snapshot is not of this folder's map.
  void ReturnToMap(const ResumeSnapshot& snapshot);
  // The history and bookmarks of this story in the data folder.
  ReadingStore& Store();
  const PageView& Page() const { return page_; }
  // The folder of the story being read (a game block moves it).
  const std::filesystem::path& Folder() const { return folder_; }
  // A file the story names, in its folder.
  std::filesystem::path PathOf(std::u16string_view name) const;

  // An author's start: the first page is block `start.Block` with the given variables
  // (every other at 0), and save.txt is left alone until the reader moves. Call before
  // Start(); a block or variable the story lacks makes Start() a StoryError.
  void StartAt(StartPoint start) { start_ = std::move(start); }
  // Compiles the folder's story anew and puts the reading on it: the same page with the same
  // variables (by name; new ones at 0), picture, sound, scores and campaign, the blocks as
  // the new version has them. A story that no longer compiles is a StoryError, and one
  // without the page is PageGone; the reading goes on in the old version then. Only while
  // the reading waits on a page. restartSound: the sound file changed, play it anew. The
  // pages before this one are forgotten (they belong to the old version).
  ReloadOutcome Reload(bool restartSound = false);
  // Call before Start(); also SetQuietWatch later.
  void SetQuietWatch(QuietWatchFunction watch) { settings_.QuietWatch = std::move(watch); }

  // Call before Start().
  void Configure(SessionSettings settings) { settings_ = std::move(settings); }

  const StoryModel& Model() const { return model_; }
  const Campaign& Map() const { return map_; }
  const WindowOptions& Options() const { return options_; }
  StoryLayout Layout() const { return StoryLayout(model_.FLImages); }

  // The test panel's switches.
  void SetAutoWin(bool on) { settings_.AutoWinMode = on; }
  bool AutoWin() const { return settings_.AutoWinMode; }
  void SetFreeCapture(bool on) { map_.FreeCaptureMode = on; }

  // A battle keeps its running score in the story's ScoreMan and ScoreBot, where the pages
  // after it find the head start: the battle session shares this model.
  StoryModel& ModelForBattle() { return model_; }

  // For a tool that keeps each folder's save.txt in memory rather than in the folder, while
  // the story opens (SessionHost::StoryOpened): the reading resumes from these bytes, the
  // variables they leave out at 0.
  void ResumeFromSave(std::string saveText);

 private:
  friend struct SessionTestAccess;  // tests set up a reading's state directly

  InterpreterContext Context();
  // A reader action begins: nothing is waited for, no story started in a row yet.
  void BeginAction();
  void Open();
  void OpenFolder();
  void Compile();
  void ResumeCampaign();
  // Runs the interpreter until a step needs the reader; whether a page came.
  bool Run();
  // Takes one step; whether the interpreter goes on.
  bool Take(const InterpreterStep& step);
  void Require(SessionState waited, const char* what) const;
  void EnterFolder(const std::u16string& text);
  bool AfterMap();
  void FillPage(const TBlock& block);
  bool Resume(const ResumeSnapshot& snapshot, bool& applied);
  void ShowRestoredPage(const std::u16string& playing);
  void Remember(ResumeSnapshot now);
  SessionHost& Host();
  MapView& MapLabels();
  void BuildPage();
  void Save();
  void ApplyStart();

  StoryModel model_;
  Campaign map_;
  WindowOptions options_;
  SessionSettings settings_;

  std::filesystem::path folder_;
  SessionHost* host_ = nullptr;
  MapView* mapLabels_ = nullptr;
  RandomSource& rng_;
  std::unique_ptr<SaveKeeper> saves_;  // for the folder being read
  std::unique_ptr<KeptFile> campaignFile_;
  PageView page_;
  bool pageReady_ = false;
  SessionState state_ = SessionState::Page;
  std::u16string enemy_;
  int restarts_ = 0;  // stories started by game blocks in a row, with no page between

  std::vector<TBlock> compiled_;  // the blocks as compiled, before code blocks changed any
  uint64_t story_ = 0;            // StoryFingerprint of the compiled story
  bool hasMap_ = false;           // the story has a map block: its campaign is kept
  std::set<std::filesystem::path> visited_;  // folders this reading has been in
  std::filesystem::path dataFolder_;
  std::unique_ptr<ReadingStore> store_;
  std::vector<ResumeSnapshot> history_;  // one per page shown, the current page last
  bool historyLoaded_ = false;
  std::optional<StartPoint> start_;  // StartAt, until the first page
  bool holdSave_ = false;            // started by StartAt: nothing written until a move
};
