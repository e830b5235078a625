// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "author/playtest.h"
#include "core/reading_state.h"
#include "core/story_model.h"
#include "script/session/session_answers.h"
#include "script/session/session_host.h"

class StorySession;

// A folder without a trailing separator, so that "a/b/.." and "a" compare equal.
std::filesystem::path Normal(const std::filesystem::path& folder);

// Whether a file the story names is on disk, by folder and name.
using FilesFound = std::map<std::pair<std::filesystem::path::string_type, std::u16string>, bool>;

// A reading the tools make with no window, what the play-test's random readers and the
// quicktest's scripted ones share: pages stop on a picture or sound that is not there, as the
// window does; each page is saved as the player saves it, but in memory, and a folder read
// again resumes from that save; code and game blocks passed on the way are counted.
class UnseenReading : public SessionHost, public SessionAnswers {
 public:
  // `files`: where the files found are remembered, shared between readings of one thread;
  // none: this reading's own.
  UnseenReading(const std::filesystem::path& root, int64_t from, FilesFound* files = nullptr);

  void EnterFullScreen() override {}
  int32_t ClientWidth() const override { return 1000; }
  int32_t ClientHeight() const override { return 561; }
  void PlaceTextBox(int32_t, int32_t, int32_t, int32_t) override {}
  void Tell(const std::string&) override {}
  void ShowPage(const PageView& page) override;
  void StoryOpened() override;

  // The page just shown is saved. Only the last page of a folder is ever read back, so what it
  // saves is noted here and written out when another story opens.
  void PageShown();
  // The folder read now, relative to the story's root ("" for the root); worked out again only
  // when the session has moved to another folder.
  const std::string& Folder();
  BlockKey Here();
  // Counts the code and game blocks passed on the way from block b: a code block without a
  // jump goes on to its first choice, as the interpreter runs it.
  void HitPassedBlocks(int64_t b);
  // The session read from now on; a new session starts its folders' names anew.
  void Attach(StorySession& session);

 protected:
  StorySession& Session() { return *session_; }
  virtual void Hit(const BlockKey& key) = 0;
  // A story (the root's or a sub-folder's) has opened with this many blocks.
  virtual void Counted(int32_t blocks) = 0;

  std::map<std::string, std::string> saves_;  // each folder's save.txt, as the player wrote it
  std::optional<ReadingState> lastPage_;      // of the last page shown, until its save is made
  bool started_ = false;

 private:
  void KeepLastPage();
  bool Exists(const std::u16string& name);
  bool Jumps(const StoryModel& model, int64_t b);

  StorySession* session_ = nullptr;
  std::filesystem::path root_;
  int64_t from_;
  FilesFound ownFiles_;
  FilesFound& files_;
  std::map<std::string, std::vector<VInteger>> variables_;  // as each folder's story declares
  std::map<std::pair<std::string, int64_t>, std::pair<std::vector<std::u16string>, bool>> jumps_;
  std::filesystem::path::string_type folderSeen_;
  std::string folder_;
};
