// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/cp1251.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "support/temp_dir.h"
#include "support/thrown.h"

namespace {

using Lines = std::vector<std::u16string>;

TEST(FileToText, SplitsLinesAndDropsOnlyTheFirstByteOrderMark) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // Each case starts from a non-empty target, so the expected lists also show that FileToText
  // replaces what was there. A final line end adds no empty line, while "\n\n" gives two. CR LF
  // and LF both split, and blanks are kept. The byte order mark is dropped only at the start of
  // the file, so the second line keeps U+FEFF.
  const Case cases[] = {
      {"", {}},
      {"one", {u"one"}},
      {"one\n", {u"one"}},
      {"one\r\ntwo\nthree", {u"one", u"two", u"three"}},
      {"\n\n", {u"", u""}},
      {"\xEF\xBB\xBFkey\r\n\xEF\xBB\xBFsecond\r\n", {u"key", u"\uFEFFsecond"}},
      {"  spaced  \r\n", {u"  spaced  "}},
      {"\xD0\xB4\xD0\xB0\n", {u"да"}},
      // Not UTF-8 but Windows-1251, as older Windows editors write it: read as such.
      {"\xE4\xE0\r\n\xCD\xE5\xF2 \xB8\n", {u"да", u"Нет ё"}},
      // UTF-8 with one stray byte stays UTF-8; so does a file with a byte Windows-1251
      // lacks, or one that starts with the UTF-8 mark.
      {"\xD0\xB4\xD0\xB0 \xFF\n", {u"да \uFFFD"}},
      {"\xE4\x98\n", {u"\uFFFD"}},
      {"\xEF\xBB\xBF\xE4\xE0\n", {u"\uFFFD\uFFFD"}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    Lines dump = {u"old"};
    FileToText(dir.Write("f.txt", c.bytes), dump);
    EXPECT_EQ(dump, c.lines) << c.bytes;
  }
}

TEST(FileToText, FailureLeavesTheTargetUntouched) {
  TempDir dir;
  Lines dump = {u"kept"};
  // A missing file and a folder give different messages, and in both cases the target keeps its
  // old line.
  EXPECT_EQ(ThrownMessage([&] { FileToText(dir.File("missing.txt"), dump); }), "File not found");
  EXPECT_EQ(dump, Lines{u"kept"});

  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_EQ(ThrownMessage([&] { FileToText(dir.File("folder"), dump); }), "File access denied");
  EXPECT_EQ(dump, Lines{u"kept"});

  // A pipe would block the read until someone wrote to it.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
  // The pipe is refused with the same message as a folder, and nothing reaches the target.
  EXPECT_EQ(ThrownMessage([&] { FileToText(dir.File("pipe"), dump); }), "File access denied");
  EXPECT_EQ(dump, Lines{u"kept"});
}

// Lists the sorted names of everything in the folder, so comparisons do not depend on directory
// order.
std::vector<std::string> FolderEntries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFileAtomically, InterruptedWriteKeepsThePreviousFile) {
  TempDir dir;
  const std::string file = dir.Write("save.txt", "old");
  // The third argument runs partway through the write. Its exception reaches the caller, and it
  // leaves the old contents and no temporary file behind.
  EXPECT_THROW(WriteFileAtomically(file, "new", [] { throw StoryError("killed"); }), StoryError);
  EXPECT_EQ(dir.Read("save.txt"), "old");
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"save.txt"});  // no temporary left
  WriteFileAtomically(file, "new");
  EXPECT_EQ(dir.Read("save.txt"), "new");
}

// Whatever a story folder holds beside save.txt, the save neither stops nor writes anywhere
// but save.txt, and never through a link.
TEST(WriteFileAtomically, NeverFollowsOrTripsOverWhatIsInTheFolder) {
  TempDir outside;
  // This file lies outside every story folder, and the link cases point at it; it must never
  // change.
  const std::string target = outside.Write("notes.txt", "the reader's notes");
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> prepare;
  };
  const Case cases[] = {
      {"leftover folder",
       [](const TempDir& d) { std::filesystem::create_directory(d.File("save.txt.tmp")); }},
      {"leftover file", [](const TempDir& d) { d.Write("save.txt.tmp", "half"); }},
      {"temporary name is a link",
       [&](const TempDir& d) { std::filesystem::create_symlink(target, d.File("save.txt.tmp")); }},
      {"save.txt is a link",
       [&](const TempDir& d) { std::filesystem::create_symlink(target, d.File("save.txt")); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.prepare(dir);
    const auto before = FolderEntries(dir);
    WriteFileAtomically(dir.File("save.txt"), "progress");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("save.txt"))) << c.name;
    EXPECT_EQ(dir.Read("save.txt"), "progress") << c.name;
    EXPECT_EQ(ReadBytes(target), "the reader's notes") << c.name;
    auto after = FolderEntries(dir);
    // After the save the folder holds the same entries as before, plus save.txt if it was not
    // there. So a leftover save.txt.tmp, whether file, folder or link, stays in place, and no new
    // temporary remains. In the last case save.txt becomes a plain file while the notes stay as
    // they were.
    std::vector<std::string> expected = before;
    if (std::find(expected.begin(), expected.end(), "save.txt") == expected.end()) {
      expected.push_back("save.txt");
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(after, expected) << c.name;
  }
}

TEST(WriteFileAtomically, NewFileGets0644UnderTheUmaskAndAReplacedOneKeepsItsBits) {
  TempDir dir;
  // Under umask 022 a new file gets 0666 minus 022, that is 0644. kept.txt, set to 0600 first,
  // keeps 0600 after being replaced.
  const mode_t mask = ::umask(022);
  WriteFileAtomically(dir.File("new.txt"), "x");
  dir.Write("kept.txt", "old");
  ::chmod(dir.File("kept.txt").c_str(), 0600);
  WriteFileAtomically(dir.File("kept.txt"), "new");
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  ASSERT_EQ(::stat(dir.File("kept.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(dir.Read("kept.txt"), "new");
}

TEST(Cp1251, RoundTripsCyrillicAndMarksTheRest) {
  const std::u16string text = u"Ёжик ёжик Привет №5 — «да»";
  EXPECT_EQ(DecodeCp1251(EncodeCp1251(text)), text);
  EXPECT_EQ(EncodeCp1251(u"Я"), "\xDF");
  // Characters Windows-1251 lacks become '?', one per code point. The emoji, a surrogate pair,
  // gives a single '?', so this text encodes to a?b?c.
  EXPECT_EQ(EncodeCp1251(u"a\u4E2Db\U0001F600c"), "a?b?c");
  EXPECT_EQ(DecodeCp1251("\x98"), u"\uFFFD");

  // FitsCp1251 judges the characters, not the '?' in the output, so a text holding a real '?'
  // still fits.
  EXPECT_TRUE(FitsCp1251(u"Ёжик №5 — «да» ok?"));
  EXPECT_FALSE(FitsCp1251(u"café"));
  EXPECT_FALSE(FitsCp1251(u"Złoto"));
  EXPECT_FALSE(FitsCp1251(u"a\U0001F600"));
}

}  // namespace
