#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::u16string>;

TEST(FileToText, SplitsLinesAndDropsOnlyTheFirstByteOrderMark) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {u"one"}},
      {"one\n", {u"one"}},
      {"one\r\ntwo\nthree", {u"one", u"two", u"three"}},
      {"\n\n", {u"", u""}},
      {"\xEF\xBB\xBFkey\r\n\xEF\xBB\xBFsecond\r\n", {u"key", u"\uFEFFsecond"}},
      {"  spaced  \r\n", {u"  spaced  "}},
      {"\xD0\xB4\xD0\xB0\n", {u"да"}},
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
  try {
    FileToText(dir.File("missing.txt"), dump);
    ADD_FAILURE() << "no error";
  } catch (const StoryError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_EQ(dump, Lines{u"kept"});

  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_THROW(
      {
        try {
          FileToText(dir.File("folder"), dump);
        } catch (const StoryError& e) {
          EXPECT_STREQ(e.what(), "File access denied");
          throw;
        }
      },
      StoryError);
  EXPECT_EQ(dump, Lines{u"kept"});
}

TEST(WriteFileAtomically, InterruptedWriteKeepsThePreviousFile) {
  TempDir dir;
  const std::string file = dir.Write("save.txt", "old");
  EXPECT_THROW(WriteFileAtomically(file, "new", [] { throw StoryError("killed"); }), StoryError);
  EXPECT_EQ(dir.Read("save.txt"), "old");
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  WriteFileAtomically(file, "new");
  EXPECT_EQ(dir.Read("save.txt"), "new");
}

TEST(Cp1251, RoundTripsCyrillicAndMarksTheRest) {
  const std::u16string text = u"Ёжик ёжик Привет №5 — «да»";
  EXPECT_EQ(DecodeCp1251(EncodeCp1251(text)), text);
  EXPECT_EQ(EncodeCp1251(u"Я"), "\xDF");
  EXPECT_EQ(EncodeCp1251(u"a\u4E2Db\U0001F600c"), "a?b?c");
  EXPECT_EQ(DecodeCp1251("\x98"), u"\uFFFD");
}

}  // namespace
