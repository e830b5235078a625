// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/save_file.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "support/temp_dir.h"
#include "support/thrown.h"

namespace {

// Builds a model whose keyword table sets only the assignment and statement-end marks, so each
// saved variable line reads Name:=value;. Slots 0 and 1 are CurrentBlock and Level, so the names
// passed in land from index 2 onward.
StoryModel ModelWithVariables(std::vector<std::u16string> names) {
  StoryModel model;
  model.Operators = Keywords(kw::MinimumCount, u"unused");
  model.Operators[kw::Assign] = u":=";
  model.Operators[kw::StatementEnd] = u";";
  model.Variables = {{u"CurrentBlock", 0}, {u"Level", 0}};
  for (auto& name : names) model.Variables.push_back({std::move(name), 0});
  return model;
}

// The six fixed lines are block, Level, ScoreMan, ScoreBot, image name and sound name, each ending
// in CR LF. After them comes one line for each variable from index 2 whose value is non-zero, so
// Zero gets no line.
TEST(BSave, WritesSixLinesThenNonZeroVariablesInWindows1251) {
  TempDir dir;
  StoryModel model = ModelWithVariables({u"Gold", u"Ключ", u"Zero"});
  // The first line comes from CurrentBlock, which is 12 here, not from Variables[0], which holds
  // 99.
  model.CurrentBlock = 12;
  model.Variables[0].N = 99;  // the jump register is never saved
  model.Variables[1].N = 10;
  model.Variables[2].N = -7;
  model.Variables[3].N = 1;
  model.ScoreMan = 3;
  model.ScoreBot = -2;
  model.CurrImage = u"лес.jpg";
  model.CurrSound = u"";
  BSave(model, dir.File("save.txt"));
  EXPECT_EQ(dir.Read("save.txt"),
            "12\r\n10\r\n3\r\n-2\r\n\xEB\xE5\xF1.jpg\r\n\r\nGold:=-7;\r\n\xCA\xEB\xFE\xF7:=1;\r\n");

  // With nothing set, the file still has all six lines, the two names as empty lines, and no
  // variable lines.
  StoryModel bare = ModelWithVariables({});
  BSave(bare, dir.File("bare.txt"));
  EXPECT_EQ(dir.Read("bare.txt"), "0\r\n0\r\n0\r\n0\r\n\r\n\r\n");
}

TEST(BLoad, RestoresWhatBSaveWrote) {
  TempDir dir;
  StoryModel saved = ModelWithVariables({u"Gold", u"Ключ", u"Zero"});
  saved.CurrentBlock = 5;
  saved.Variables[1].N = 11;
  saved.Variables[2].N = -7;
  // The largest int32_t value shows that a variable line comes back without narrowing.
  saved.Variables[3].N = 2147483647;
  saved.ScoreMan = 4;
  saved.CurrImage = u"a.png";
  saved.CurrSound = u"Песня.ogg";
  BSave(saved, dir.File("save.txt"));

  StoryModel loaded = ModelWithVariables({u"Gold", u"Ключ", u"Zero"});
  // Zero was 0, so BSave wrote no line for it; its expected 0 holds only because BLoad leaves a
  // variable with no line as it was.
  loaded.Variables[4].N = 0;
  BLoad(loaded, dir.File("save.txt"));
  EXPECT_EQ(loaded.CurrentBlock, 5);
  EXPECT_EQ(loaded.Variables[1].N, 11);
  EXPECT_EQ(loaded.Variables[2].N, -7);
  EXPECT_EQ(loaded.Variables[3].N, 2147483647);
  EXPECT_EQ(loaded.Variables[4].N, 0);
  EXPECT_EQ(loaded.ScoreMan, 4);
  EXPECT_EQ(loaded.ScoreBot, 0);
  EXPECT_EQ(loaded.CurrImage, u"a.png");
  EXPECT_EQ(loaded.CurrSound, u"Песня.ogg");
}

TEST(BLoad, ReadsLenientlyAsTheFileRulesSay) {
  struct Case {
    const char* name;
    std::string bytes;
    int32_t block, level, man, bot;
    std::u16string image, sound;
    int32_t gold, goldsmith;
  };
  // Reading starts from defaults: an empty file turns block 77 and image "old" into 0 and "".
  // Number lines skip blank lines and ignore what follows the digits. LF alone ends a line as CR
  // LF does, and the last line needs no end. Lines naming no variable are skipped. With Gold and
  // Goldsmith both declared, Goldsmith:=8 sets Gold to 8 and leaves Goldsmith at 0. A later line
  // for a name overwrites an earlier one.
  const Case cases[] = {
      {"empty", "", 0, 0, 0, 0, u"", u"", 0, 0},
      {"partial", "3\r\n4\r\n", 3, 4, 0, 0, u"", u"", 0, 0},
      {"blank lines and tails", "\r\n\r\n  3 junk\r\n4\r\n\r\n5\r\n6 ;\r\n", 3, 4, 5, 6, u"", u"",
       0, 0},
      {"no terminator", "1\r\n2\r\n3\r\n4\r\npic\r\nsnd", 1, 2, 3, 4, u"pic", u"snd", 0, 0},
      {"variables", "0\n0\n0\n0\n\n\nGold:=5;\nnoise\nGoldsmith:=8;\nUnknown:=3;\n", 0, 0, 0, 0,
       u"", u"", 8, 0},  // substring match: the earlier declaration takes the line
      {"last wins", "0\n0\n0\n0\n\n\nGold:=5;\nGold:=6;\n", 0, 0, 0, 0, u"", u"", 6, 0},
      {"Level by name", "0\n2\n0\n0\n\n\nLevel:=9;\n", 0, 9, 0, 0, u"", u"", 0, 0},
  };
  for (const auto& c : cases) {
    TempDir dir;
    StoryModel model = ModelWithVariables({u"Gold", u"Goldsmith"});
    model.CurrentBlock = 77;
    model.CurrImage = u"old";
    BLoad(model, dir.Write("save.txt", c.bytes));
    EXPECT_EQ(model.CurrentBlock, c.block) << c.name;
    EXPECT_EQ(model.Variables[1].N, c.level) << c.name;
    EXPECT_EQ(model.ScoreMan, c.man) << c.name;
    EXPECT_EQ(model.ScoreBot, c.bot) << c.name;
    EXPECT_EQ(model.CurrImage, c.image) << c.name;
    EXPECT_EQ(model.CurrSound, c.sound) << c.name;
    EXPECT_EQ(model.Variables[2].N, c.gold) << c.name;
    EXPECT_EQ(model.Variables[3].N, c.goldsmith) << c.name;
  }
}

TEST(BLoad, StopsAtTheFirstBadValueKeepingWhatCameBefore) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
    int32_t block, gold;
  };
  // The number lines fail with one message, and a variable's value with another that quotes the
  // text read. A value past 32 bits is a bad number, not a wrapped one. In "bad value", Gold:=5 is
  // applied before Gold:=x throws, so Gold stays 5 and Gold:=9 is never read. Without the end mark
  // the value read is empty.
  const Case cases[] = {
      {"bad number", "3\r\nlots\r\n", "Invalid numeric input", 3, 0},
      {"too big", "3\r\n4294967296\r\n", "Invalid numeric input", 3, 0},
      {"bad value", "1\n0\n0\n0\n\n\nGold:=5;\nGold:=x;\nGold:=9;\n",
       "'x' is not a valid integer value", 1, 5},
      {"no end mark", "1\n0\n0\n0\n\n\nGold:=5\n", "'' is not a valid integer value", 1, 0},
  };
  for (const auto& c : cases) {
    TempDir dir;
    StoryModel model = ModelWithVariables({u"Gold"});
    EXPECT_EQ(ThrownMessage([&] { BLoad(model, dir.Write("save.txt", c.bytes)); }), c.message)
        << c.name;
    // Block 1 or 3 was read before the failure and stays, so BLoad does not undo what it already
    // set.
    EXPECT_EQ(model.CurrentBlock, c.block) << c.name;
    EXPECT_EQ(model.Variables[2].N, c.gold) << c.name;
  }
}

TEST(BLoad, MissingFileIsAFreshStartButOtherFailuresAreReported) {
  TempDir dir;
  StoryModel model = ModelWithVariables({u"Gold"});
  model.CurrentBlock = 4;
  model.Variables[1].N = 3;
  model.ScoreMan = 2;
  model.CurrSound = u"s.ogg";
  // With no save.txt the model is reset as for a new reader, with nothing thrown: block, Level,
  // ScoreMan and the sound name go back to zero or empty.
  BLoad(model, dir.File("save.txt"));
  EXPECT_EQ(model.CurrentBlock, 0);
  EXPECT_EQ(model.Variables[1].N, 0);
  EXPECT_EQ(model.ScoreMan, 0);
  EXPECT_EQ(model.CurrSound, u"");

  // A folder at the save path exists but cannot be read as a file, so it is reported as a
  // StoryError rather than taken as a fresh start.
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_THROW(BLoad(model, dir.File("folder")), StoryError);
}

// Names the code page lacks would come back as "?" and break the next start: they are left
// out, and what is left reads back.
TEST(BSave, LeavesOutNamesWindows1251CannotHold) {
  TempDir dir;
  StoryModel model = ModelWithVariables({u"Złoto", u"Gold"});
  model.CurrentBlock = 3;
  model.Variables[2].N = 5;
  model.Variables[3].N = 7;
  model.CurrImage = u"café 路.jpg";
  model.CurrSound = u"ветер.ogg";
  // SaveText gives the bytes and what it left out without writing anything. The image name becomes
  // an empty line, and the Cyrillic sound name is kept in its Windows-1251 bytes. Złoto is dropped
  // though its value is 5, while Gold:=7 is still written.
  const SaveContent save = SaveText(model);
  EXPECT_EQ(save.Bytes, "3\r\n0\r\n0\r\n0\r\n\r\n\xE2\xE5\xF2\xE5\xF0.ogg\r\nGold:=7;\r\n");
  EXPECT_EQ(save.LeftOutImage, u"café 路.jpg");
  EXPECT_EQ(save.LeftOutSound, u"");
  EXPECT_EQ(save.LeftOutVariables, std::vector<std::u16string>{u"Złoto"});

  BSave(model, dir.File("save.txt"));
  StoryModel loaded = ModelWithVariables({u"Złoto", u"Gold"});
  // Reading that file back gives the kept block, sound and Gold whole.
  BLoad(loaded, dir.File("save.txt"));
  EXPECT_EQ(loaded.CurrentBlock, 3);
  EXPECT_EQ(loaded.CurrImage, u"");  // the resumed page shows its own picture
  EXPECT_EQ(loaded.CurrSound, u"ветер.ogg");
  EXPECT_EQ(loaded.Variables[3].N, 7);
}

}  // namespace
