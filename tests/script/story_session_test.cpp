// SPDX-License-Identifier: MIT
// The story session: a reader's whole journey through the fixture story by its calls alone,
// two sessions side by side, and the rules of resuming and of a page's sound.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "script/session/story_session.h"
#include "script_doubles.h"
#include "support/session_test_access.h"
#include "support/story_copy.h"
#include "support/thrown.h"

namespace fs = std::filesystem;

namespace {

TEST(StorySession, PlaysTheFixtureStoryWithoutEnteringItsFolder) {
  const fs::path cwd = fs::current_path();
  SessionRun run("story_basic");
  auto& s = run.session;

  ASSERT_TRUE(s.Start());
  EXPECT_EQ(run.host.opened, 1);
  EXPECT_EQ(U16ToUtf8(s.Page().Title), "Ворота");
  EXPECT_EQ(U16ToUtf8(s.Page().Image), "gate.png");
  EXPECT_EQ(s.Page().Sound, SoundChange::Play);
  EXPECT_EQ(U16ToUtf8(s.Page().SoundName), "wind.wav");
  EXPECT_EQ(s.Page().Choices.size(), 4u);
  EXPECT_EQ(s.PathOf(u"gate.png"), run.Folder() / "gate.png");

  // Through the code block to the treasury, whose first choice it switched off: the first
  // shown choice is then "Вернуться".
  ASSERT_TRUE(s.Choose(1));
  EXPECT_EQ(s.Page().Block, 2);
  EXPECT_EQ(s.Page().Sound, SoundChange::Keep);
  EXPECT_EQ(s.Page().Choices, (std::vector<std::u16string>{u"Вернуться"}));
  ASSERT_TRUE(s.Choose(1));
  EXPECT_EQ(s.Page().Block, 3);
  EXPECT_EQ(Var(s.Model(), u"Gold"), 20);
  EXPECT_EQ(run.Read("save.txt"), "3\r\n0\r\n0\r\n0\r\ngate.png\r\nwind.wav\r\nGold:=20;\r\n");

  // The guard's battle, won: its page gives the reader a head start of 3.
  run.host.windows.battles = {true};
  ASSERT_TRUE(s.JumpTo(0));
  ASSERT_TRUE(s.Choose(2));
  EXPECT_EQ(s.Page().Block, 6);
  EXPECT_EQ(s.Model().ScoreMan, 3);

  // Restart: block 0, variables at 0.
  ASSERT_TRUE(s.Restart());
  EXPECT_EQ(s.Page().Block, 0);
  EXPECT_EQ(Var(s.Model(), u"Gold"), 0);

  // Down into the cave: the session moves to the sub-folder and saves there.
  ASSERT_TRUE(s.Choose(4));
  EXPECT_EQ(run.host.opened, 2);
  EXPECT_EQ(s.Folder(), (run.Folder() / "sub").lexically_normal());
  EXPECT_EQ(s.Page().Block, 2);
  EXPECT_EQ(Var(s.Model(), u"Torch"), 4);
  EXPECT_EQ(run.Read("sub/save.txt"), "2\r\n10\r\n0\r\n0\r\ncave.png\r\n\r\nTorch:=4;\r\n");
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST(StorySession, TwoSessionsSideBySideKeepTheirOwnFolders) {
  SessionRun a("story_basic");
  SessionRun b("story_basic");
  ASSERT_TRUE(a.session.Start());
  ASSERT_TRUE(b.session.Start());
  ASSERT_TRUE(a.session.Choose(1));
  ASSERT_TRUE(b.session.Choose(4));
  ASSERT_TRUE(a.session.Choose(1));
  EXPECT_EQ(a.session.Page().Block, 3);
  EXPECT_EQ(b.session.Page().Block, 2);
  EXPECT_EQ(a.Read("save.txt").substr(0, 3), "3\r\n");
  EXPECT_EQ(b.Read("sub/save.txt").substr(0, 3), "2\r\n");
  EXPECT_EQ(b.Read("save.txt").substr(0, 3), "0\r\n");
}

TEST(StorySession, ResumingRestoresThePictureAndSoundAndChecksTheBlock) {
  SessionRun run("story_basic");
  run.Write("save.txt", "2\r\n0\r\n0\r\n0\r\nold.png\r\nrain.wav\r\n");
  ASSERT_TRUE(run.session.Start());
  EXPECT_EQ(U16ToUtf8(run.session.Page().Image), "old.png");
  EXPECT_EQ(run.session.Page().Sound, SoundChange::Play);  // sound starts anew on a resume
  EXPECT_EQ(U16ToUtf8(run.session.Page().SoundName), "rain.wav");

  SessionRun missing("story_basic");
  missing.Write("save.txt", "99\r\n");
  EXPECT_EQ(ThrownMessage([&] { missing.session.Start(); }),
            "Блока 99 нет в истории (в ней блоков: 15): на нём остановилось чтение в save.txt. "
            "«Начать заново» начнёт историю сначала.");
  // Every way to a block that is not there says the same.
  EXPECT_EQ(ThrownMessage([&] { run.session.JumpTo(-4); }),
            "Блока -4 нет в истории (в ней блоков: 15)");
}

TEST(StorySession, ToolsCanPlayWithoutWritingTheSave) {
  SessionRun run("story_basic");
  run.session.Configure({.SaveProgress = false});
  const std::string before = run.Read("save.txt");
  ASSERT_TRUE(run.session.Start());
  ASSERT_TRUE(run.session.Choose(1));
  EXPECT_EQ(run.Read("save.txt"), before);
}

// The reader made save.txt read-only to keep a place: it stays as it is, the story goes on,
// and the reader is told once, not on every page.
TEST(StorySession, AReadOnlySaveIsKeptAndToldOnce) {
  SessionRun run("story_basic");
  run.Write("save.txt", "2\r\n0\r\n0\r\n0\r\n\r\n\r\n");
  fs::permissions(run.Folder() / "save.txt", fs::perms::owner_read | fs::perms::group_read);
  ASSERT_TRUE(run.session.Start());
  ASSERT_TRUE(run.session.Choose(1));
  ASSERT_TRUE(run.session.Choose(1));
  EXPECT_EQ(run.host.shown, (std::vector<int32_t>{2, 3, 0}));
  EXPECT_EQ(run.Read("save.txt"), "2\r\n0\r\n0\r\n0\r\n\r\n\r\n");
  ASSERT_EQ(run.host.told.size(), 1u);
  EXPECT_NE(run.host.told[0].find("прогресс не сохраняется"), std::string::npos);
}

// A page that cannot be shown (its picture cannot be read) is not saved, as before.
TEST(StorySession, APageThatFailsToShowIsNotSaved) {
  struct FailingHost : ScriptedSessionHost {
    using ScriptedSessionHost::ScriptedSessionHost;
    void ShowPage(const PageView& page) override {
      if (page.Block == 2) throw StoryError("нет рисунка");
      ScriptedSessionHost::ShowPage(page);
    }
  };
  const StoryCopy dir({"story_basic"});
  RecordingMapView view;
  RandomSource rng(1);
  StorySession session(dir.Folder(), rng);
  FailingHost host(session.Map(), view);
  session.Connect(host, view);
  ASSERT_TRUE(session.Start());
  const std::string saved = dir.Read("save.txt");
  EXPECT_THROW(session.Choose(1), StoryError);
  EXPECT_EQ(dir.Read("save.txt"), saved);
}

TEST(StorySession, LeavingTheMapWithoutAPickShowsNothing) {
  SessionRun run("story_basic");
  ASSERT_TRUE(run.session.Start());
  run.host.windows.picks = {std::nullopt};
  EXPECT_FALSE(run.session.Choose(3));
  EXPECT_EQ(run.host.windows.closes, 1);
}

// The session keeps what it waits for as its state, takes only the answer to it, and saves
// nothing until a page comes.
TEST(StorySession, WaitsForTheBattleAndTheMapAsItsState) {
  SessionRun run("story_basic");
  const StoryCopy& dir = run;
  ScriptedSessionHost& host = run.host;
  // Through the session itself: the script answers nothing.
  StorySession& s = run.session;
  ASSERT_TRUE(s.Start());
  const std::string saved = dir.Read("save.txt");

  EXPECT_FALSE(s.Choose(2));
  EXPECT_EQ(s.State(), SessionState::Battle);
  EXPECT_EQ(U16ToUtf8(s.Enemy()), "6655");
  EXPECT_EQ(dir.Read("save.txt"), saved);
  EXPECT_EQ(ThrownMessage([&] { s.MapLeft(); }), "История сейчас не ждёт выбора на карте");
  ASSERT_TRUE(s.BattleEnded(false));
  EXPECT_EQ(s.State(), SessionState::Page);
  EXPECT_EQ(s.Page().Block, 7);
  EXPECT_EQ(ThrownMessage([&] { s.BattleEnded(true); }), "История сейчас не ждёт конца битвы");

  ASSERT_TRUE(s.JumpTo(0));
  EXPECT_FALSE(s.Choose(3));
  EXPECT_EQ(s.State(), SessionState::Map);
  EXPECT_EQ(ThrownMessage([&] { s.MapPicked(40); }), "На карте нельзя выбрать район 40");
  EXPECT_EQ(s.State(), SessionState::Map);
  EXPECT_EQ(s.Map().Turns, 7);
  EXPECT_FALSE(s.MapPicked(4));
  EXPECT_EQ(s.Map().Turns, 6);
  EXPECT_EQ(s.State(), SessionState::Battle);
  // Won: region 4 is taken at the next turn, on the map again.
  EXPECT_FALSE(s.BattleEnded(true));
  EXPECT_EQ(s.State(), SessionState::Map);
  EXPECT_EQ(s.Map().Map[4].Host, 1);
  EXPECT_EQ(host.windows.closes, 0);
  EXPECT_FALSE(s.MapLeft());
  EXPECT_EQ(s.State(), SessionState::Closed);
  EXPECT_EQ(host.windows.closes, 1);
}

// A tool that reads folders from outside keeps a game block from leading out of them.
TEST(StorySession, AGameBlockStaysWithinTheFolderAToolGives) {
  SessionRun run("story_basic");
  run.session.Configure({.Within = run.Folder()});
  ASSERT_TRUE(run.session.Start());
  SessionTestAccess::Model(run.session).Blocks[12].Next[0].S = u"/..";
  const std::string message = ThrownMessage([&] { run.session.JumpTo(12); });
  EXPECT_EQ(message.rfind("Блок 12 ведёт из папки", 0), 0u) << message;
  SessionTestAccess::Model(run.session).Blocks[12].Next[0].S = u"/sub";
  EXPECT_TRUE(run.session.JumpTo(12));
  EXPECT_EQ(run.session.Folder(), (run.Folder() / "sub").lexically_normal());
}

// A game block that starts its own story again and again, with no page between, is stopped.
TEST(StorySession, AStoryThatRestartsItselfForeverIsStopped) {
  SessionRun run("story_faults");
  run.Write("save.txt", "6\r\n");
  EXPECT_EQ(ThrownMessage([&] { run.session.Start(); }),
            "Блок 6 снова и снова запускает историю заново (папка «/nowhere»), не показав ни "
            "одной страницы: остановлено после 16 запусков подряд");
  EXPECT_EQ(run.host.opened, 17);
}

}  // namespace
