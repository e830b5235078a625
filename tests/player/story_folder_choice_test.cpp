// SPDX-License-Identifier: MIT
// Started without a folder: a story in the working directory plays; elsewhere the reader gets
// their own copy of the installed demo, made once and kept, and the installed files stay
// as they were.

#include <QtTest>

#include <filesystem>
#include <string>

#include "player/shelf/story_folder_choice.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

class StoryFolderChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void WorkingDirectoryWithAStoryPlaysItself() {
    TempDir dir;
    dir.Write("here/story.pas", "story");
    dir.Write("installed/story.pas", "demo");
    const fs::path chosen =
        ChooseStoryFolder(dir.path() / "here", dir.path() / "installed", dir.path() / "data");
    QCOMPARE(chosen, dir.path() / "here");
    QVERIFY(!fs::exists(dir.path() / "data"));
  }

  void ElsewhereTheReaderGetsACopyOfTheDemoOnce() {
    TempDir dir;
    dir.Write("installed/story.pas", "demo");
    dir.Write("installed/save.txt", "");
    dir.Write("installed/well/story.pas", "well");
    fs::permissions(dir.path() / "installed" / "save.txt", fs::perms::owner_read);
    fs::create_directories(dir.path() / "home");
    const fs::path copy = dir.path() / "data" / "stories" / "demo";

    QCOMPARE(ChooseStoryFolder(dir.path() / "home", dir.path() / "installed", dir.path() / "data"),
             copy);
    QCOMPARE(dir.Read("data/stories/demo/story.pas"), std::string("demo"));
    QCOMPARE(dir.Read("data/stories/demo/well/story.pas"), std::string("well"));
    QVERIFY(!fs::exists(dir.path() / "data" / "stories" / "demo.partial"));

    // The copy takes the reader's progress, and the next start resumes it.
    dir.Write("data/stories/demo/save.txt", "5\r\n");
    dir.Write("installed/story.pas", "demo, updated");
    QCOMPARE(ChooseStoryFolder(dir.path() / "home", dir.path() / "installed", dir.path() / "data"),
             copy);
    QCOMPARE(dir.Read("data/stories/demo/save.txt"), std::string("5\r\n"));
    QCOMPARE(dir.Read("installed/save.txt"), std::string());
  }

  void WithoutADemoOrAPlaceForItTheWorkingDirectoryStays() {
    TempDir dir;
    fs::create_directories(dir.path() / "home");
    // A build tree: nothing installed.
    QCOMPARE(ChooseStoryFolder(dir.path() / "home", dir.path() / "installed", dir.path() / "data"),
             dir.path() / "home");
    // A data folder that cannot be made: a file stands in its way.
    dir.Write("installed/story.pas", "demo");
    dir.Write("data", "a file");
    QCOMPARE(ChooseStoryFolder(dir.path() / "home", dir.path() / "installed", dir.path() / "data"),
             dir.path() / "home");
  }

  void ACopyCutShortIsMadeAgain() {
    TempDir dir;
    dir.Write("installed/story.pas", "demo");
    dir.Write("data/stories/demo.partial/half", "x");
    fs::create_directories(dir.path() / "home");
    QCOMPARE(ChooseStoryFolder(dir.path() / "home", dir.path() / "installed", dir.path() / "data"),
             dir.path() / "data" / "stories" / "demo");
    QVERIFY(!fs::exists(dir.path() / "data" / "stories" / "demo" / "half"));
  }
};

QTEST_MAIN(StoryFolderChoiceTest)
#include "story_folder_choice_test.moc"
