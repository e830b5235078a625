// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One story on the reader's shelf.
struct ShelfStory {
  std::filesystem::path Folder;
  std::string Title;            // UTF-8: the first page's title, else the folder's name
  std::string PageTitle;        // UTF-8: the saved page's title
  int32_t Page = -1;            // the saved page; -1 before the first reading
  std::filesystem::path Cover;  // the saved page's picture, else the first page's; may be empty
  std::optional<std::filesystem::file_time_type> LastRead;  // save.txt's time
  std::string Problem;  // why the story does not compile; it stays on the shelf all the same
};

// What the shelf shows of a story folder. Compiles the story without running it.
ShelfStory DescribeStory(const std::filesystem::path& folder);

// What the shelf learnt of each story, so that a story is compiled again only when its
// story.pas or save.txt has changed (time or size). Kept in one text file between runs; a
// file that cannot be read or written only costs the compiling.
class ShelfCache {
 public:
  // An empty file: kept for this run only.
  explicit ShelfCache(std::filesystem::path file = {});

  // The story as DescribeStory tells it, from the cache when nothing has changed.
  ShelfStory Describe(const std::filesystem::path& folder);
  // Forgets the stories not among these folders.
  void KeepOnly(const std::vector<std::filesystem::path>& folders);
  // Writes the file (a new one in its place, never half of one).
  void Save() const;
  // How many stories were compiled, not taken from the cache.
  int Compiled() const { return compiled_; }

 private:
  struct Entry {
    std::string Stamp;  // story.pas and save.txt: times and sizes
    ShelfStory Story;
  };

  std::filesystem::path file_;
  std::map<std::string, Entry> entries_;  // by folder
  int compiled_ = 0;
};

// The stories in storiesFolder (hidden folders left out) and the reader's other folders (those
// without story.pas left out), last read first, then never read ones by title. With a cache,
// only changed stories are compiled.
std::vector<ShelfStory> ListShelf(const std::filesystem::path& storiesFolder,
                                  const std::vector<std::filesystem::path>& otherFolders = {},
                                  ShelfCache* cache = nullptr);
