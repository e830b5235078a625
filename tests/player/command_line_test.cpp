// SPDX-License-Identifier: MIT
// The command line is read before Qt starts: what each line asks for, which folder a path
// names, why a folder cannot be opened, and the move of the old doubled data folder.

#include <QtTest>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "player/shelf/data_folder.h"
#include "player/start/command_line.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Puts the program name in front as argv[0], so each case lists only what the user typed; the
// vector is taken by value, so its pointer stays valid for the whole ReadCommandLine call.
CommandLine Read(std::vector<const char*> args) {
  args.insert(args.begin(), "storyplayer");
  return ReadCommandLine(static_cast<int>(args.size()), args.data());
}

}  // namespace

// Every slot is table-driven: each row is read through Read and its fields compared, with the
// row's index as the failure label.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // A path to story.pas yields its folder ("stories/demo/story.pas" gives "stories/demo"), and a
  // bare file name yields "." as its folder. Any option after a folder name, or a second one of
  // --help and --version, counts as unknown. Two folder names are refused with their count, 2.
  void EachLineAsksForOneThing() {
    using K = CommandLine::Kind;
    struct Case {
      std::vector<const char*> args;
      K kind;
      std::string folder;
      std::string problem;
    };
    const Case cases[] = {
        {{}, K::Play, "", ""},
        {{"stories/demo"}, K::Play, "stories/demo", ""},
        {{"stories/demo/story.pas"}, K::Play, "stories/demo", ""},
        {{"save.txt"}, K::Play, ".", ""},
        {{"--help"}, K::Help, "", ""},
        {{"-h"}, K::Help, "", ""},
        {{"--version"}, K::Version, "", ""},
        {{"--check", "x", "--strict"}, K::Author, "", ""},
        {{"--playtest=x", "--runs=5"}, K::Author, "", ""},
        {{"--export-web", "x", "-o", "site"}, K::Author, "", ""},
        {{"--bogus"}, K::Wrong, "", "неизвестный параметр «--bogus»"},
        {{"-x", "folder"}, K::Wrong, "", "неизвестный параметр «-x»"},
        {{"folder", "--help"}, K::Wrong, "", "неизвестный параметр «--help»"},
        {{"--version", "--help"}, K::Wrong, "", "неизвестный параметр «--version»"},
        {{"one", "two"}, K::Wrong, "", "откройте одну папку истории, а не 2"},
    };
    for (const Case& c : cases) {
      const CommandLine line = Read(c.args);
      // The pointer difference is the row's index, so a failing row can be found in the table.
      const QByteArray name = QByteArray::number(static_cast<int>(&c - cases));
      QVERIFY2(line.What == c.kind, name);
      QCOMPARE(line.Folder.string(), c.folder);
      QCOMPARE(line.Problem, c.problem);
    }
    // The authors' tools get their options with the values split off.
    QCOMPARE(Read({"--playtest=x", "--runs=5"}).Arguments,
             (std::vector<std::string>{"--playtest", "x", "--runs", "5"}));
  }

  // --start takes a block number of 0 or more, and --set takes NAME=VALUE, either as the next word
  // or after "=". Names may be non-ASCII and values negative, and the pairs are kept in the order
  // given.
  void AuthorsStartAndWatchOptions() {
    struct Case {
      std::vector<const char*> args;
      std::string problem;
      int64_t start;  // -1: no --start
      std::vector<std::pair<std::u16string, int32_t>> values;
      bool watch;
      std::string folder;
    };
    // Gold=2147483648 is one past the largest 32-bit value, so it is refused, like the trailing
    // "x" in "5x". --set without --start is refused, and so is --watch on an archive.
    const Case cases[] = {
        {{"dir", "--start", "7", "--set", "Gold=5", "--set=Ключи=-2", "--watch"},
         "",
         7,
         {{u"Gold", 5}, {u"Ключи", -2}},
         true,
         "dir"},
        {{"--start=0"}, "", 0, {}, false, ""},
        {{"--watch", "dir"}, "", -1, {}, true, "dir"},
        {{"--start"}, "после --start нужен номер блока", -1, {}, false, ""},
        {{"--start", "x"},
         "после --start нужен номер блока (целое число от 0), а не «x»",
         -1,
         {},
         false,
         ""},
        {{"--start", "-1"},
         "после --start нужен номер блока (целое число от 0), а не «-1»",
         -1,
         {},
         false,
         ""},
        {{"--start", "1", "--start", "2"}, "--start указан дважды", -1, {}, false, ""},
        {{"--set", "Gold=5"},
         "--set задаёт переменные только вместе с --start N",
         -1,
         {},
         false,
         ""},
        {{"--start", "1", "--set"}, "после --set нужно ПЕРЕМЕННАЯ=ЗНАЧЕНИЕ", -1, {}, false, ""},
        {{"--start", "1", "--set", "Gold"},
         "после --set нужно ПЕРЕМЕННАЯ=ЗНАЧЕНИЕ, а не «Gold»",
         -1,
         {},
         false,
         ""},
        {{"--start", "1", "--set", "=5"},
         "после --set нужно ПЕРЕМЕННАЯ=ЗНАЧЕНИЕ, а не «=5»",
         -1,
         {},
         false,
         ""},
        {{"--start", "1", "--set", "Gold=2147483648"},
         "значение переменной «Gold» в --set — целое число от -2147483648 до 2147483647, а не "
         "«2147483648»",
         -1,
         {},
         false,
         ""},
        {{"--start", "1", "--set", "Gold=5x"},
         "значение переменной «Gold» в --set — целое число от -2147483648 до 2147483647, а не "
         "«5x»",
         -1,
         {},
         false,
         ""},
        {{"story.zip", "--watch"},
         "--start, --set и --watch открывают историю из папки, а не из архива",
         -1,
         {},
         false,
         ""},
        {{"dir", "--start", "1", "--bogus"}, "неизвестный параметр «--bogus»", -1, {}, false, ""},
    };
    for (const Case& c : cases) {
      const CommandLine line = Read(c.args);
      const QByteArray name = QByteArray::number(static_cast<int>(&c - cases));
      // The message carries the actual problem text, so a wrong wording shows what was produced.
      QVERIFY2(line.Problem == c.problem, name + " " + QByteArray::fromStdString(line.Problem));
      // Kind is Wrong exactly when a problem is expected, and never otherwise.
      QVERIFY2((line.What == CommandLine::Kind::Wrong) == !c.problem.empty(), name);
      // For refused lines the other fields are not compared.
      if (!c.problem.empty()) continue;
      QVERIFY2(line.Start.has_value() == (c.start >= 0), name);
      if (line.Start) {
        QCOMPARE(line.Start->Block, c.start);
        QVERIFY2(line.Start->Values == c.values, name);
      }
      QCOMPARE(line.Watch, c.watch);
      QCOMPARE(line.Folder.string(), c.folder);
    }
  }

  // Archives are recognised by ending: .zip, .7Z in any case, and .tar.gz. A plain .gz stays a
  // folder path, and so does an existing directory whose name ends in .zip.
  void AnArchiveIsPlayedFromTheShelf() {
    TempDir dir;
    // The directory must really exist for the last row, since its name alone would pass for an
    // archive.
    std::filesystem::create_directories(dir.path() / "folder.zip");
    const std::string folder = (dir.path() / "folder.zip").string();
    struct Case {
      std::string arg;
      std::string archive;
      std::string folder;
    };
    const Case cases[] = {
        {"tale.zip", "tale.zip", ""},
        {"/books/Tale.7Z", "/books/Tale.7Z", ""},
        {"tale.tar.gz", "tale.tar.gz", ""},
        {"tale.gz", "", "tale.gz"},
        {folder, "", folder},
    };
    for (const Case& c : cases) {
      const CommandLine line = Read({c.arg.c_str()});
      QVERIFY2(line.What == CommandLine::Kind::Play, c.arg.c_str());
      QCOMPARE(line.Archive.string(), c.archive);
      QCOMPARE(line.Folder.string(), c.folder);
    }
  }

  void AFolderThatCannotBeOpenedIsToldWhy() {
    TempDir dir;
    dir.Write("story/story.pas", "");
    dir.Write("file.txt", "");
    // An empty string means the folder can be opened.
    QCOMPARE(FolderProblem(dir.path() / "story"), std::string());
    QCOMPARE(FolderProblem(dir.path() / "gone"),
             "папки истории «" + (dir.path() / "gone").string() + "» нет");
    QCOMPARE(FolderProblem(dir.path() / "file.txt"),
             "«" + (dir.path() / "file.txt").string() + "» — не папка истории");
    // A story.pas that is itself a folder is not taken for the file.
    fs::create_directories(dir.path() / "odd" / "story.pas");
    // The path comes back unchanged, not cut back to its parent as a story.pas file path would be.
    QCOMPARE(StoryFolderOf(dir.path() / "odd" / "story.pas"), dir.path() / "odd" / "story.pas");
    // Root ignores permission bits, so the locked-folder check could not fail there.
    if (::geteuid() == 0) QSKIP("root reads every folder");
    fs::create_directories(dir.path() / "locked");
    fs::permissions(dir.path() / "locked", fs::perms::none);
    const std::string problem = FolderProblem(dir.path() / "locked");
    // Permissions are restored before QVERIFY2, which returns on failure, so that TempDir can
    // still delete the folder.
    fs::permissions(dir.path() / "locked", fs::perms::owner_all);
    QVERIFY2(problem.find("нельзя прочитать") != std::string::npos, problem.c_str());
  }

  // Saves and bookmarks of the old doubled folder all arrive; nothing already in the new one
  // is overwritten.
  void TheDoubledDataFolderMovesUpKeepingEverything() {
    // The data folder holds a nested storyplayer folder of the same name, whose contents move up
    // into the outer one.
    TempDir dir;
    const fs::path data = dir.path() / "storyplayer";
    dir.Write("storyplayer/storyplayer/stories/demo/save.txt", "old demo");
    dir.Write("storyplayer/storyplayer/saves/a/history.txt", "old a");
    dir.Write("storyplayer/storyplayer/saves/b/bookmarks.txt", "old b");
    // This file already sits in the outer folder, so its older copy in the nested folder must not
    // replace it.
    dir.Write("storyplayer/saves/b/bookmarks.txt", "new b");
    dir.Write("storyplayer/demo/story.pas", "installed");

    MoveDoubledFolder(data);
    QCOMPARE(dir.Read("storyplayer/stories/demo/save.txt"), std::string("old demo"));
    QCOMPARE(dir.Read("storyplayer/saves/a/history.txt"), std::string("old a"));
    QCOMPARE(dir.Read("storyplayer/saves/b/bookmarks.txt"), std::string("new b"));
    // A file that could not move stays in the nested folder, so nothing is lost.
    QCOMPARE(dir.Read("storyplayer/storyplayer/saves/b/bookmarks.txt"), std::string("old b"));
    QCOMPARE(dir.Read("storyplayer/demo/story.pas"), std::string("installed"));

    fs::remove(data / "saves" / "b" / "bookmarks.txt");
    // Once the blocking file is gone, a second call moves the kept copy and removes the nested
    // folder, which is now empty.
    MoveDoubledFolder(data);
    QCOMPARE(dir.Read("storyplayer/saves/b/bookmarks.txt"), std::string("old b"));
    QVERIFY(!fs::exists(data / "storyplayer"));
    // With no nested folder left, the call has nothing to do and must still run without harm.
    MoveDoubledFolder(data);  // nothing left to move
  }
};

// The test runs without a GUI application, since reading the command line needs no windows.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
