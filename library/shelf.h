// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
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

// The stories in storiesFolder (hidden folders left out) and the reader's other folders (those
// without story.pas left out), last read first, then never read ones by title.
std::vector<ShelfStory> ListShelf(const std::filesystem::path& storiesFolder,
                                  const std::vector<std::filesystem::path>& otherFolders = {});
