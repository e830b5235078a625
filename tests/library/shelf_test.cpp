// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "library/shelf.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char kTwoPages[] =
    "program T;\nPage : array of TBlock;\n\nbegin\n  SetLength(Page, 2);\n"
    "  Page[0].Title('Первая');\n  Page[0].Image('first.png');\n"
    "  Page[0].Text(\nТекст\n');\n  Page[0].Choice('Дальше', 1);\n"
    "  Page[1].Title('Вторая');\n  Page[1].Image('second.png');\n"
    "  Page[1].Text(\nТекст\n');\n  Page[1].Choice('Назад', 0);\nend.\n";

// The keywords and map every story folder has.
void Common(const fs::path& folder) {
  fs::create_directories(folder);
  fs::copy(fs::path(FIXTURES_DIR) / "player_common", folder, fs::copy_options::recursive);
}

void Story(const fs::path& folder, const char* save, int minutesAgo) {
  Common(folder);
  WriteBytes(folder / "story.pas", kTwoPages);
  WriteBytes(folder / "first.png", "p");
  WriteBytes(folder / "second.png", "p");
  if (save == nullptr) return;
  WriteBytes(folder / "save.txt", save);
  fs::last_write_time(folder / "save.txt",
                      fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

TEST(ListShelf, LastReadFirstWithTitlesPagesAndCovers) {
  TempDir dir;
  const fs::path stories = dir.path() / "stories";
  Story(stories / "old", "0\r\n0\r\n0\r\n0\r\n\r\n\r\n", 60);
  Story(stories / "recent", "1\r\n0\r\n0\r\n0\r\n\r\n\r\n", 5);
  Story(stories / "unread", nullptr, 0);
  Story(stories / ".import-1", nullptr, 0);  // an import under way
  Common(stories / "broken");
  WriteBytes(stories / "broken" / "story.pas",
             "program B;\nPage : array of TBlock;\n\nbegin\n  SetLength(Page, x);\nend.\n");
  WriteBytes(stories / "broken" / "look.jpg", "p");
  Story(dir.path() / "elsewhere", "1\r\n0\r\n0\r\n0\r\nfirst.png\r\n\r\n", 30);
  fs::create_directories(dir.path() / "empty");

  const std::vector<ShelfStory> shelf =
      ListShelf(stories, {dir.path() / "elsewhere", dir.path() / "empty"});
  std::vector<std::string> order;
  for (const ShelfStory& s : shelf) order.push_back(s.Folder.filename().string());
  ASSERT_EQ(order, (std::vector<std::string>{"recent", "elsewhere", "old", "broken", "unread"}));

  struct Expected {
    std::string Title, PageTitle;
    int Page;
    std::string Cover;
    bool Broken;
  };
  const Expected expected[] = {
      {"Первая", "Вторая", 1, "second.png", false},
      // The saved picture wins over the page's own.
      {"Первая", "Вторая", 1, "first.png", false},
      {"Первая", "Первая", 0, "first.png", false},
      {"broken", "", -1, "look.jpg", true},
      {"Первая", "", -1, "first.png", false},
  };
  for (size_t i = 0; i < shelf.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(shelf[i].Title, expected[i].Title);
    EXPECT_EQ(shelf[i].PageTitle, expected[i].PageTitle);
    EXPECT_EQ(shelf[i].Page, expected[i].Page);
    EXPECT_EQ(shelf[i].Cover.filename().string(), expected[i].Cover);
    EXPECT_EQ(shelf[i].Problem.empty(), !expected[i].Broken) << shelf[i].Problem;
    EXPECT_EQ(shelf[i].LastRead.has_value(), expected[i].Page >= 0);
  }
}

}  // namespace
