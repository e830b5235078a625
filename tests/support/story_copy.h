// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

// A story folder to copy: an absolute path (DEMO_DIR) as it is, else a fixture's name.
inline std::filesystem::path StorySource(const std::string& source) {
  const std::filesystem::path path(source);
  return path.is_absolute() ? path : std::filesystem::path(FIXTURES_DIR) / path;
}

// A story folder around the story.pas given: the demo's keywords, a map of 33 regions with no
// borders, no save.
inline void WriteStoryFolder(const TempDir& dir, const std::string& storyPas) {
  dir.Write("operators.txt", ReadBytes(std::filesystem::path(DEMO_DIR) / "operators.txt"));
  dir.Write("map.txt", "33\r\n");
  dir.Write("save.txt", "");
  dir.Write("story.pas", storyPas);
}

// Copies the story folders into `to` in order, a later one's files over an earlier one's (a
// fixture over the files it shares with others); returns `to`.
inline std::filesystem::path CopyStory(const std::filesystem::path& to,
                                       const std::vector<std::string>& sources) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const std::string& source : sources) {
    fs::copy(StorySource(source), to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  return to;
}

// A private copy of story folders (see CopyStory) in a fresh temporary folder, removed at
// scope end. `inside`: the story folder's name within it, for a test that needs the name.
class StoryCopy {
 public:
  explicit StoryCopy(const std::vector<std::string>& sources,
                     const std::filesystem::path& inside = {})
      : folder_(CopyStory(inside.empty() ? temp_.path() : temp_.path() / inside, sources)) {}
  StoryCopy(const StoryCopy&) = delete;
  StoryCopy& operator=(const StoryCopy&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // Files of the copy, by their path in the story folder.
  std::string File(std::string_view name) const { return (folder_ / name).string(); }
  std::string Write(std::string_view name, std::string_view bytes) const {
    return WriteBytes(folder_ / name, bytes);
  }
  std::string Read(std::string_view name) const { return ReadBytes(folder_ / name); }

 private:
  TempDir temp_;
  std::filesystem::path folder_;
};
