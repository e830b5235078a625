#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/kept_file.h"
#include "core/random_source.h"
#include "core/save_keeper.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "script/interpreter.h"
#include "script/page_view.h"
#include "script/reading_store.h"
#include "script/resume_snapshot.h"
#include "script/session_host.h"
#include "script/story_host.h"
#include "script/window_options.h"

// A story as its first compile in a fresh session leaves it: a tool that starts many
// readings of one folder compiles it once (see StorySession::StartCache).
struct CompiledStart {
  std::filesystem::path Folder;
  StoryModel Model;
  Campaign Map;
  WindowOptions Options;
  uint64_t Story = 0;
};

// One reader's journey through one story folder: the compiled story, its variables, the
// campaign and the interpreter. Every reader action is one call. Each hands the next page to
// the host to show, then saves the progress to save.txt, and returns true; false when no page
// came (the program is closing). Page() keeps the last page shown. The session knows its folder
// and never changes the process's working directory, so sessions can run side by side.
class StorySession : private InterpreterHost {
 public:
  StorySession(std::filesystem::path folder, RandomSource& rng);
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

  // Where the page history and bookmarks are kept: the player's data folder. Without one
  // (tools, tests) the history lives only as long as the session. Call before Start().
  void KeepReadingIn(std::filesystem::path dataFolder);
  // The page before this one, exactly as it was shown: variables, picture, sound, campaign.
  // Goes back up to kBackPages pages, also across battles and map picks; false when there is
  // no page to go back to.
  bool Back();
  bool CanGoBack() const { return history_.size() > 1; }
  static constexpr size_t kBackPages = 100;
  // What the reading resumes from now, with the page's title and picture (a bookmark).
  ResumeSnapshot Snapshot() const;
  // Resumes from a snapshot of this story (a bookmark): its page as it was shown.
  bool Restore(const ResumeSnapshot& snapshot);
  // The history and bookmarks of this story in the data folder.
  ReadingStore& Store();
  const PageView& Page() const { return page_; }
  // The folder of the story being read (a game block moves it).
  const std::filesystem::path& Folder() const { return folder_; }
  // A file the story names, in its folder.
  std::filesystem::path PathOf(std::u16string_view name) const;

  StoryModel Model;
  Campaign Map;
  WindowOptions Options;
  bool AutoWinMode = false;
  // Tools that play a story without a reader write nothing into its folder.
  bool SaveProgress = true;
  // Tools that never go back keep no pages to go back to.
  bool KeepHistory = true;
  // Tools that start many readings of a folder in fresh sessions: the compile at Start() is
  // kept here by the first and copied by the others, which skip the host's compile calls.
  std::shared_ptr<CompiledStart> StartCache;
  // See InterpreterContext::MaxQuietPasses.
  int64_t MaxQuietPasses = kMaxQuietPasses;

 private:
  // InterpreterHost
  bool ShowBattle(const std::u16string& BotString) override;
  void ShowMap() override;
  void RestartStory(const std::u16string& folder) override;
  void CloseMainWindow() override;

  void Open();
  void Compile();
  void ResumeCampaign();
  bool Present();
  void FillPage(const TBlock& block);
  bool Resume(const ResumeSnapshot& snapshot, bool& applied);
  void ShowRestoredPage(const std::u16string& playing);
  void Remember();
  SessionHost& Host();
  MapView& MapLabels();
  void BuildPage();
  void Save();

  std::filesystem::path folder_;
  SessionHost* host_ = nullptr;
  MapView* mapLabels_ = nullptr;
  RandomSource& rng_;
  std::unique_ptr<SaveKeeper> saves_;  // for the folder being read
  std::unique_ptr<KeptFile> campaignFile_;
  PageView page_;
  bool pageReady_ = false;

  std::vector<TBlock> compiled_;  // the blocks as compiled, before code blocks changed any
  uint64_t story_ = 0;            // StoryFingerprint of the compiled story
  bool hasMap_ = false;           // the story has a map block: its campaign is kept
  std::set<std::filesystem::path> visited_;  // folders this reading has been in
  std::filesystem::path dataFolder_;
  std::unique_ptr<ReadingStore> store_;
  std::vector<ResumeSnapshot> history_;  // one per page shown, the current page last
  bool historyLoaded_ = false;
};
