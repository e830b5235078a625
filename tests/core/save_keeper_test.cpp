// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "core/folder_sync_fault.h"
#include "core/kept_file.h"
#include "core/save_file.h"
#include "core/save_keeper.h"
#include "core/text_file.h"
#include "support/temp_dir.h"

namespace {

StoryModel Progress(int32_t block) {
  StoryModel model;
  model.Operators = Keywords(kw::MinimumCount, u"unused");
  model.Operators[kw::Assign] = u":=";
  model.Operators[kw::StatementEnd] = u";";
  model.Variables = {{u"CurrentBlock", 0}, {u"Level", 0}, {u"Gold", 4}};
  model.CurrentBlock = block;
  return model;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A reader who made save.txt read-only keeps that place: the file is neither replaced nor
// changed in mode, and the reader hears it once.
TEST(SaveKeeper, ReadOnlySaveIsKeptAndToldOnce) {
  TempDir dir;
  const std::string file = dir.Write("save.txt", "7\r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  SaveKeeper keeper(file);
  EXPECT_EQ(keeper.Save(SaveText(Progress(8))),
            "Файл save.txt в папке «" + dir.path().string() +
                "» защищён от записи: прогресс не сохраняется.");
  EXPECT_EQ(keeper.Save(SaveText(Progress(9))), "");
  EXPECT_EQ(dir.Read("save.txt"), "7\r\n");
  EXPECT_EQ(ModeOf(file), 0444u);

  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);  // given back: saving goes on at the next page
  EXPECT_EQ(keeper.Save(SaveText(Progress(10))), "");
  EXPECT_EQ(dir.Read("save.txt"), "10\r\n0\r\n0\r\n0\r\n\r\n\r\nGold:=4;\r\n");
  EXPECT_EQ(ModeOf(file), 0640u);
}

// A save that fails keeps the previous save.txt and is told once, naming the folder, until
// a save succeeds again. Both ways fail for root as well.
TEST(SaveKeeper, FailedSaveIsToldOnceNamingTheFolder) {
  struct Case {
    const char* name;
    std::string folder;  // under the temp dir
    void (*breakIt)(const TempDir&);
    void (*mendIt)(const TempDir&);
    std::string detail;
  };
  const Case cases[] = {
      {"folder is a file", "story",
       [](const TempDir& d) {
         std::filesystem::remove_all(d.File("story"));
         d.Write("story", "not a folder");
       },
       [](const TempDir& d) {
         std::filesystem::remove(d.File("story"));
         std::filesystem::create_directory(d.File("story"));
       },
       "File not found"},
      {"save.txt is a folder", "",
       [](const TempDir& d) {
         std::filesystem::remove_all(d.File("save.txt"));
         d.Write("save.txt/inside", "x");
       },
       [](const TempDir& d) { std::filesystem::remove_all(d.File("save.txt")); },
       "File access denied"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::filesystem::path folder = c.folder.empty() ? dir.path() : dir.path() / c.folder;
    c.breakIt(dir);
    // A relative path, as the player gives it, is told as the full folder.
    WorkingDirectory here(dir.path());
    SaveKeeper keeper((std::filesystem::path(c.folder) / "save.txt").string());
    const std::string told =
        "Не удалось сохранить прогресс в папке «" + folder.string() + "»: " + c.detail;
    EXPECT_EQ(keeper.Save(SaveText(Progress(1))), told) << c.name;
    EXPECT_EQ(keeper.Save(SaveText(Progress(2))), "") << c.name;
    c.mendIt(dir);
    EXPECT_EQ(keeper.Save(SaveText(Progress(3))), "") << c.name;
    EXPECT_EQ(ReadBytes(folder / "save.txt").substr(0, 3), "3\r\n") << c.name;
    c.breakIt(dir);
    EXPECT_EQ(keeper.Save(SaveText(Progress(4))), told) << c.name;  // broken anew: told anew
  }
}

// A name the code page lacks is told the first time it is left out; the rest is saved.
TEST(SaveKeeper, NamesWindows1251CannotHoldAreToldOnce) {
  TempDir dir;
  SaveKeeper keeper(dir.File("save.txt"));
  StoryModel model = Progress(5);
  model.Variables.push_back({u"Złoto", 3});
  model.CurrImage = u"café 路.jpg";
  model.CurrSound = u"ветер ♪.ogg";
  EXPECT_EQ(keeper.Save(SaveText(model)),
            "Имя картинки «café 路.jpg» нельзя записать в save.txt (кодировка Windows-1251): "
            "при следующем запуске страница покажет свою картинку.\n"
            "Имя звука «ветер ♪.ogg» нельзя записать в save.txt (кодировка Windows-1251): "
            "при следующем запуске страница сыграет свой звук.\n"
            "Имя переменной «Złoto» нельзя записать в save.txt (кодировка Windows-1251): "
            "её значение не сохраняется.");
  EXPECT_EQ(dir.Read("save.txt"), "5\r\n0\r\n0\r\n0\r\n\r\n\r\nGold:=4;\r\n");
  model.CurrentBlock = 6;
  EXPECT_EQ(keeper.Save(SaveText(model)), "");
  EXPECT_EQ(dir.Read("save.txt").substr(0, 3), "6\r\n");
}

}  // namespace

// A write that reached its rename is done: when the folder then fails to sync, the new file is
// in place and the reader is warned once that a power cut may lose it, never told that the
// save failed or that the previous file stayed.
TEST(SaveKeeper, AFolderThatDoesNotSyncIsAWarningNotALostSave) {
  TempDir dir;
  const std::string save = dir.File("save.txt");
  const std::string campaign = dir.File("campaign.txt");
  SaveKeeper keeper(save);
  KeptFile kept(campaign, "campaign.txt");
  {
    const FolderSyncFault fault;
    EXPECT_FALSE(WriteFileAtomically(dir.File("graph.dot"), "digraph {}"));
    EXPECT_EQ(dir.Read("graph.dot"), "digraph {}");

    EXPECT_EQ(keeper.Save(SaveText(Progress(3))),
              "Прогресс сохранён в папке «" + dir.path().string() +
                  "», но система не подтвердила запись на диск: при отключении питания он может "
                  "пропасть.");
    EXPECT_EQ(keeper.Save(SaveText(Progress(4))), "");  // told once
    EXPECT_EQ(dir.Read("save.txt"), "4\r\n0\r\n0\r\n0\r\n\r\n\r\nGold:=4;\r\n");

    EXPECT_EQ(kept.Write("turn 1"), "Файл campaign.txt в папке «" + dir.path().string() +
                                        "» записан, но система не подтвердила запись на диск: "
                                        "при отключении питания он может пропасть.");
    EXPECT_EQ(kept.Write("turn 2"), "");
    EXPECT_EQ(dir.Read("campaign.txt"), "turn 2");
  }
  EXPECT_TRUE(WriteFileAtomically(dir.File("graph.dot"), "digraph {}"));
  EXPECT_EQ(keeper.Save(SaveText(Progress(5))), "");
  EXPECT_EQ(kept.Write("turn 3"), "");
  {
    const FolderSyncFault again;  // after a sync that worked, the next failure is told anew
    EXPECT_NE(keeper.Save(SaveText(Progress(6))), "");
  }
}
