// SPDX-License-Identifier: MIT
// A writer killed at random moments (fork and SIGKILL, hundreds of times): save.txt,
// campaign.txt and the bookmarks hold either the old or the new content after each kill.
#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/kept_file.h"
#include "core/save_file.h"
#include "core/text_file.h"
#include "core/text_rules.h"
#include "map/campaign_file.h"
#include "script/session/reading_store.h"
#include "support/temp_dir.h"

namespace {

// Forks a child that writes the two contents in turn without end, kills it after a random
// while, and returns what the file holds then.
std::string KillWhileWriting(const std::function<void(bool second)>& write, const std::string& file,
                             std::mt19937& rng) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (bool second = true;; second = !second) write(second);
  }
  std::uniform_int_distribution<int> micros(0, 12000);
  ::usleep(static_cast<useconds_t>(micros(rng)));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return ReadFileBytes(file);
}

struct Case {
  const char* name;
  std::string file;
  std::string old;
  std::string now;
  std::function<void(bool second)> write;
};

TEST(Durability, AKilledWriterLeavesTheOldOrTheNewFile) {
  TempDir story;
  TempDir data;

  StoryModel model;
  model.Variables = {{u"CurrentBlock", 0}, {u"Level", 3}};
  for (int i = 0; i < 3000; ++i) model.Variables.push_back(VInteger{u"Var" + IntToU16(i), i + 1});
  StoryModel later = model;
  later.CurrentBlock = 42;
  for (VInteger& v : later.Variables) v.N *= 7;
  const std::string save = story.File("save.txt");

  CampaignProgress first;
  CampaignProgress second;
  second.Turns = 3;
  second.Regions[1] = {1, 2, 3, 4, 5};
  second.Regions[2] = {9, 8};
  const std::string campaign = story.File("campaign.txt");
  KeptFile campaignFile(campaign, "campaign.txt");

  ReadingStore store(data.path(), story.path());
  std::vector<Bookmark> shelf(40);
  for (size_t i = 0; i < shelf.size(); ++i) {
    shelf[i].Name = u"Закладка " + IntToU16(static_cast<int64_t>(i));
    shelf[i].Snapshot.State.Values.assign(500, static_cast<int32_t>(i));
  }
  std::vector<Bookmark> fewer(shelf.begin(), shelf.begin() + 5);
  const std::string bookmarks = (store.Folder() / "bookmarks.txt").string();

  std::vector<Case> cases = {
      {"save.txt", save, SaveText(model).Bytes, SaveText(later).Bytes,
       [&](bool s) { BSave(s ? later : model, save); }},
      {"campaign.txt", campaign, CampaignText(first), CampaignText(second),
       [&](bool s) { campaignFile.Write(CampaignText(s ? second : first)); }},
      {"bookmarks", bookmarks, BookmarksText(shelf), BookmarksText(fewer),
       [&](bool s) { store.SaveBookmarks(s ? fewer : shelf); }},
  };
  std::mt19937 rng(20261216);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(false);
    ASSERT_EQ(ReadFileBytes(c.file), c.old);
    int olds = 0;
    int news = 0;
    for (int kill = 0; kill < 100; ++kill) {
      const std::string left = KillWhileWriting(c.write, c.file, rng);
      if (left == c.old) {
        ++olds;
      } else if (left == c.now) {
        ++news;
      } else {
        FAIL() << "kill " << kill << " left " << left.size() << " bytes of neither content";
      }
    }
    // How the kills fell; on a slow disk most come before the first rename.
    std::cout << c.name << ": " << olds << " old, " << news << " new\n";
  }
}

}  // namespace
