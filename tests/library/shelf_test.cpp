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

// A two-page story: each page has a title, a picture and a choice, with page 0 leading to page 1
// and page 1 back to 0. A save's block number therefore picks which page title and picture the
// shelf shows.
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
  // A null save leaves the story unread, with no save.txt at all.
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
  // broken gets the common files, but its source gives the page count as a name rather than a
  // number, and it has a picture of its own.
  Common(stories / "broken");
  WriteBytes(stories / "broken" / "story.pas",
             "program B;\nPage : array of TBlock;\n\nbegin\n  SetLength(Page, x);\nend.\n");
  WriteBytes(stories / "broken" / "look.jpg", "p");
  Story(dir.path() / "elsewhere", "1\r\n0\r\n0\r\n0\r\nfirst.png\r\n\r\n", 30);
  fs::create_directories(dir.path() / "empty");

  // The second argument adds folders from outside stories. elsewhere holds a story and is listed;
  // empty holds none and is not. The dot-prefixed import folder is left out too.
  const std::vector<ShelfStory> shelf =
      ListShelf(stories, {dir.path() / "elsewhere", dir.path() / "empty"});
  std::vector<std::string> order;
  for (const ShelfStory& s : shelf) order.push_back(s.Folder.filename().string());
  // Read stories come first, newest save first (5, 30, then 60 minutes back). broken and unread,
  // with no save, come after.
  ASSERT_EQ(order, (std::vector<std::string>{"recent", "elsewhere", "old", "broken", "unread"}));

  struct Expected {
    std::string Title, PageTitle;
    int Page;
    std::string Cover;
    bool Broken;
  };
  // A story with no save shows Page -1, no page title and the first page's picture. The broken one
  // falls back to its folder name as title and its own picture as cover, and carries a Problem.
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
    // LastRead is set exactly when a save was read, which here is when Page is 0 or more.
    EXPECT_EQ(shelf[i].LastRead.has_value(), expected[i].Page >= 0);
  }
}

// The same shelf, as each refresh and each run lists it.
std::vector<std::string> Seen(const std::vector<ShelfStory>& shelf) {
  // Builds one line per story with every shown field, so two listings compare whole and in order.
  std::vector<std::string> seen;
  for (const ShelfStory& s : shelf) {
    seen.push_back(s.Folder.filename().string() + "|" + s.Title + "|" + s.PageTitle + "|" +
                   std::to_string(s.Page) + "|" + s.Cover.filename().string() + "|" +
                   (s.Problem.empty() ? "" : "broken") + "|" + (s.LastRead ? "read" : ""));
  }
  return seen;
}

// A story is compiled again only when its story.pas or save.txt changed; the cache outlives
// the run and shows the shelf as compiling would.
TEST(ShelfCache, CompilesOnlyWhatChanged) {
  TempDir dir;
  const fs::path stories = dir.path() / "stories";
  const fs::path file = dir.path() / "data" / "shelf-cache.txt";
  Story(stories / "a", "0\r\n0\r\n0\r\n0\r\n\r\n\r\n", 60);
  Story(stories / "b", nullptr, 0);
  Common(stories / "tab\tname");
  WriteBytes(stories / "tab\tname" / "story.pas",
             "program B;\nbegin\n  SetLength(Page, x);\nend.\n");

  // A listing without a cache compiles every story and gives the result the cached listings must
  // match.
  const std::vector<std::string> compiled = Seen(ListShelf(stories));
  ShelfCache cache(file);
  EXPECT_EQ(Seen(ListShelf(stories, {}, &cache)), compiled);
  // Compiled() counts the stories this cache has compiled so far: 3 after the first listing, and
  // still 3 after the second, since nothing changed.
  EXPECT_EQ(cache.Compiled(), 3);
  EXPECT_EQ(Seen(ListShelf(stories, {}, &cache)), compiled);
  EXPECT_EQ(cache.Compiled(), 3);
  cache.Save();

  // The next run: nothing compiled.
  ShelfCache again(file);
  EXPECT_EQ(Seen(ListShelf(stories, {}, &again)), compiled);
  // A cache loaded from the saved file compiles nothing when no story.pas or save.txt has changed.
  EXPECT_EQ(again.Compiled(), 0);

  // Reading on changes save.txt; a new story.pas, the story itself: those two only, anew.
  WriteBytes(stories / "a" / "save.txt", "1\r\n0\r\n0\r\n0\r\n\r\n\r\n");
  // Appending a newline is enough for b's source to be compiled again.
  WriteBytes(stories / "b" / "story.pas", std::string(kTwoPages) + "\n");
  const std::vector<std::string> changed = Seen(ListShelf(stories, {}, &again));
  // Only a and b are compiled, while the broken folder with a tab in its name comes from the
  // cache.
  EXPECT_EQ(again.Compiled(), 2);
  EXPECT_EQ(changed, Seen(ListShelf(stories)));
  EXPECT_EQ(changed[0], "a|Первая|Вторая|1|second.png||read");

  // A folder gone is forgotten with the next save.
  fs::remove_all(stories / "b");
  ListShelf(stories, {}, &again);
  again.Save();
  const std::string kept = ReadBytes(file);
  // The removed folder's line is gone. The tab in the other folder's name is stored as a backslash
  // and t, which leaves the tab free to separate fields.
  EXPECT_EQ(kept.find("/b\t"), std::string::npos);
  EXPECT_NE(kept.find("tab\\tname"), std::string::npos);
}

// A damaged or foreign cache file costs only the compiling.
TEST(ShelfCache, DamagedFileIsCompiledAnew) {
  TempDir dir;
  const fs::path stories = dir.path() / "stories";
  Story(stories / "a", "1\r\n0\r\n0\r\n0\r\n\r\n\r\n", 5);
  const fs::path file = dir.path() / "shelf-cache.txt";
  // The damaged forms are an empty file, a foreign file, a page field that is not a number, too
  // few fields, and an escape cut off at the end. Each must give the same shelf as compiling, with
  // the one story compiled again.
  const std::string damaged[] = {
      "",
      "another program's file\n",
      "storyplayer shelf 1\n" + (stories / "a").string() + "\tstamp\tT\tP\tnot a page\t\t\n",
      "storyplayer shelf 1\n" + (stories / "a").string() + "\ttoo\tfew\n",
      "storyplayer shelf 1\n\\",
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteBytes(file, bytes);
    ShelfCache cache(file);
    EXPECT_EQ(Seen(ListShelf(stories, {}, &cache)), Seen(ListShelf(stories)));
    EXPECT_EQ(cache.Compiled(), 1);
  }
}

}  // namespace
