// SPDX-License-Identifier: MIT
#include "author/web_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/story_error.h"
#include "support/story_copy.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The page's storyplayer-story meta starts with empty content; the export must set it to "story/",
// as the first test checks.
constexpr char kPage[] =
    "<head>\n<meta name=\"storyplayer-story\" content=\"\">\n</head><body></body>\n";

// A stand-in for the web reader's folder: each of its files, the page with its marker.
fs::path FakeWebReader(const TempDir& dir) {
  const fs::path web = dir.path() / "web";
  for (const std::string& f : WebReaderFiles()) {
    // Parent folders are made first because a name from WebReaderFiles may lie in a subfolder;
    // index.html gets the marker page, and every other file gets one line naming itself.
    fs::create_directories((web / f).parent_path());
    dir.Write("web/" + f, f == "index.html" ? kPage : "// " + f + "\n");
  }
  return web;
}

std::string Read(const fs::path& file) {
  return ReadBytes(file);
}

// The site gets the reader's files at its root and the story under story/, plus a manifest and a
// contents page.
TEST(WebExport, WritesTheReaderTheStoryAndTheirList) {
  TempDir dir;
  const fs::path site = dir.path() / "site";
  const WebExport done = ExportWebSite(DEMO_DIR, FakeWebReader(dir), site);

  for (const std::string& f : WebReaderFiles()) EXPECT_TRUE(fs::exists(site / f)) << f;
  for (const char* f : {"story/story.pas", "story/road.jpg", "story/well/story.pas",
                        "story/well/lake.png", "story/manifest.json", "contents.html"}) {
    EXPECT_TRUE(fs::is_regular_file(site / f)) << f;
  }
  // Equal sizes show the picture was copied whole from the demo folder.
  EXPECT_EQ(fs::file_size(site / "story/road.jpg"), fs::file_size(fs::path(DEMO_DIR) / "road.jpg"));
  // The page opens the story by itself.
  EXPECT_NE(Read(site / "index.html").find("<meta name=\"storyplayer-story\" content=\"story/\">"),
            std::string::npos);
  const std::string manifest = Read(site / "story/manifest.json");
  EXPECT_NE(manifest.find("\"name\": \"demo\""), std::string::npos);
  EXPECT_NE(manifest.find("\"well/story.pas\""), std::string::npos);
  EXPECT_EQ(manifest.find("manifest.json"), std::string::npos) << "lists only the story's files";

  // Each listed file's Bytes must equal its size on disk, and TotalBytes must equal their sum.
  uint64_t total = 0;
  for (const ExportedFile& f : done.Files) {
    EXPECT_EQ(f.Bytes, fs::file_size(site / f.Path)) << f.Path;
    total += f.Bytes;
  }
  EXPECT_EQ(done.TotalBytes, total);
  const std::string contents = Read(site / "contents.html");
  EXPECT_NE(contents.find("<td>story/well/story.pas</td>"), std::string::npos);
  // The contents page writes its total with SizeText, the format checked in the last test.
  EXPECT_NE(contents.find("всего " + SizeText(total)), std::string::npos);
}

// Each case must end in a StoryError whose message holds the given phrase; reaching ADD_FAILURE
// means the export went ahead.
TEST(WebExport, RefusesWhatWouldSpoilASiteOrAStory) {
  TempDir dir;
  const fs::path web = FakeWebReader(dir);
  const fs::path story = CopyStory(dir.path() / "story", {DEMO_DIR});
  dir.Write("busy/notes.txt", "mine");
  const fs::path lacking = dir.path() / "lacking";
  // The copy minus storyplayer.wasm is a reader folder lacking its engine.
  fs::copy(web, lacking, fs::copy_options::recursive);
  fs::remove(lacking / "storyplayer.wasm");

  struct Case {
    const char* what;
    fs::path web;
    fs::path site;
    const char* says;
  };
  // The cases are, in order: a site inside the story, the story folder itself, a folder that
  // already holds files, a folder that holds the story, and a reader without its engine.
  const Case cases[] = {
      {"inside the story", web, story / "site", "внутри истории"},
      {"the story itself", web, story, "внутри истории"},
      {"a folder of other files", web, dir.path() / "busy", "не пуста"},
      {"around the story", web, dir.path(), "внутри папки сайта"},
      {"a reader without its engine", lacking, dir.path() / "a", "нет веб-читалки"},
  };
  for (const Case& c : cases) {
    try {
      ExportWebSite(story, c.web, c.site);
      ADD_FAILURE() << c.what << ": written";
    } catch (const StoryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // After all the refusals, the busy folder's file is unchanged and no site folder has appeared
  // inside the story.
  EXPECT_EQ(Read(dir.path() / "busy/notes.txt"), "mine");
  EXPECT_FALSE(fs::exists(story / "site"));
}

// A second export to the same site drops what the story no longer has, both from story/ and from
// the manifest.
TEST(WebExport, AnEarlierExportIsReplacedWhole) {
  TempDir dir;
  const fs::path web = FakeWebReader(dir);
  const fs::path story = CopyStory(dir.path() / "story", {DEMO_DIR});
  const fs::path site = dir.path() / "site";
  ExportWebSite(story, web, site);
  fs::remove(story / "cave.wav");
  ExportWebSite(story, web, site);
  EXPECT_FALSE(fs::exists(site / "story/cave.wav"));
  EXPECT_EQ(Read(site / "story/manifest.json").find("cave.wav"), std::string::npos);
}

// Sizes step by 1024: below 1024 bytes they stay whole bytes, 1536 is 1.5 КБ, and 3·1024·1024
// shows one decimal as 3.0 МБ.
TEST(WebExport, SizesReadAsTheContentsPageWritesThem) {
  EXPECT_EQ(SizeText(0), "0 Б");
  EXPECT_EQ(SizeText(1023), "1023 Б");
  EXPECT_EQ(SizeText(1536), "1.5 КБ");
  EXPECT_EQ(SizeText(3 * 1024 * 1024), "3.0 МБ");
}

}  // namespace
