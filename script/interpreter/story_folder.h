// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>

// The folder a game block moves to: its text appended verbatim to the story's folder (it
// normally begins with a separator). A folder that cannot be entered leaves the story where
// it is. The two are joined as bytes: an old archive's folder name need not be UTF-8. A
// story written on Windows may use backslashes and another letter case (see FindStoryFile).
std::filesystem::path EnterStoryFolder(const std::filesystem::path& folder,
                                       std::u16string_view text);

// Whether `folder` is `root` or lies inside it, links followed.
bool FolderInside(const std::filesystem::path& folder, const std::filesystem::path& root);

// How a name the story gives was found on disk.
struct StoryFileMatch {
  std::filesystem::path Path;  // the file found, or the name joined to the folder as written
  bool Found = false;
  bool Backslashes = false;  // the name separates its folders with "\"
  bool OtherCase = false;    // found only in another letter case
};

// A file that the story names (a picture, a sound), in its folder. Stories written on
// Windows open too: "img\Forest.JPG" finds img/forest.jpg. An exact name wins over one that
// differs in letter case; of several that differ, the first in name order.
StoryFileMatch FindStoryFile(const std::filesystem::path& folder, std::u16string_view name);
std::filesystem::path StoryFile(const std::filesystem::path& folder, std::u16string_view name);
