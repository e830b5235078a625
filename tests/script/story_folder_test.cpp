// SPDX-License-Identifier: MIT
// Names of files and folders as stories written on Windows give them: backslashes and
// another letter case still find the file, and an exact name wins.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "script/interpreter/story_folder.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(StoryFolder, FindsFilesNamedTheWindowsWay) {
  TempDir dir;
  dir.Write("img/forest.jpg", "f");
  dir.Write("img/Both.png", "exact");
  dir.Write("img/both.png", "other");
  dir.Write("Музыка/Тема.wav", "t");
  const struct {
    const char16_t* name;
    const char* found;  // relative to the folder; empty: not found
    bool backslashes;
    bool otherCase;
  } cases[] = {
      {u"img/forest.jpg", "img/forest.jpg", false, false},
      {u"img\\forest.jpg", "img/forest.jpg", true, false},
      {u"img\\Forest.JPG", "img/forest.jpg", true, true},
      {u"IMG/FOREST.jpg", "img/forest.jpg", false, true},
      {u"img/Both.png", "img/Both.png", false, false},  // the exact name wins
      {u"img/both.png", "img/both.png", false, false},
      {u"img/BOTH.png", "img/Both.png", false, true},  // else the first in name order
      {u"музыка\\тема.WAV", "Музыка/Тема.wav", true, true},
      {u"img/lake.png", "", false, false},
  };
  for (const auto& c : cases) {
    const StoryFileMatch match = FindStoryFile(dir.path(), c.name);
    const std::string name = fs::path(std::u16string(c.name)).string();
    EXPECT_EQ(match.Found, *c.found != '\0') << name;
    if (match.Found) {
      EXPECT_EQ(match.Path, dir.path() / c.found) << name;
    }
    EXPECT_EQ(match.Backslashes, c.backslashes) << name;
    EXPECT_EQ(match.OtherCase, c.otherCase) << name;
    EXPECT_EQ(StoryFile(dir.path(), c.name), match.Path) << name;
  }
}

TEST(StoryFolder, EntersAGameBlocksFolderNamedTheWindowsWay) {
  TempDir dir;
  fs::create_directories(dir.path() / "story" / "well");
  const fs::path story = dir.path() / "story";
  EXPECT_EQ(EnterStoryFolder(story, u"/well"), story / "well");
  EXPECT_EQ(EnterStoryFolder(story, u"\\Well"), story / "well");
  EXPECT_EQ(EnterStoryFolder(story / "well", u"\\.."), story / "");
  EXPECT_EQ(EnterStoryFolder(story, u"/lake"), story);  // not there: the story stays
}
