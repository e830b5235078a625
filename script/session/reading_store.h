// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/kept_file.h"
#include "script/session/snapshot_file.h"

// The reader's page history and bookmarks for one story, kept in the player's data folder
// (not in the story folder, which may be read-only or shared): a folder of its own per story,
// named after the story folder's absolute path.
class ReadingStore {
 public:
  // dataFolder empty: nothing is kept on disk, loads find nothing and saves do nothing.
  ReadingStore(std::filesystem::path dataFolder, const std::filesystem::path& storyFolder);

  bool OnDisk() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }

  // A missing file is an empty list; a damaged one too, with a message in told (UTF-8).
  std::vector<ResumeSnapshot> LoadHistory(std::string& told) const;
  std::vector<Bookmark> LoadBookmarks(std::string& told) const;
  // Return what the reader must be told, or an empty string; a failure keeps the old file.
  std::string SaveHistory(const std::vector<ResumeSnapshot>& history);
  std::string SaveBookmarks(const std::vector<Bookmark>& bookmarks);

 private:
  bool Prepare(std::string& told);

  std::filesystem::path folder_;
  std::string storyFolder_;
  KeptFile history_;
  KeptFile bookmarks_;
  std::string prepareTold_;
};
