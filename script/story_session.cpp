#include "script/story_session.h"

#include <utility>

#include "core/save_keeper.h"
#include "core/story_error.h"
#include "core/text_rules.h"
#include "map/conquest_rules.h"
#include "script/interpreter.h"
#include "script/page_rules.h"
#include "script/parser.h"
#include "script/story_folder.h"
#include "script/story_steps.h"

namespace {

// Element 7's largest page picture when the story gives none.
constexpr int32_t kPagePictureHeight = 145;
constexpr int32_t kPagePictureWidth = 190;

}  // namespace

StorySession::StorySession(std::filesystem::path folder, RandomSource& rng)
    : folder_(std::move(folder)), rng_(rng) {}

void StorySession::Connect(SessionHost& host, MapView& mapLabels) {
  host_ = &host;
  mapLabels_ = &mapLabels;
}

SessionHost& StorySession::Host() {
  if (host_ == nullptr) throw StoryError("История не подключена к окнам");
  return *host_;
}

MapView& StorySession::MapLabels() {
  if (mapLabels_ == nullptr) throw StoryError("История не подключена к окнам");
  return *mapLabels_;
}

std::filesystem::path StorySession::PathOf(std::u16string_view name) const {
  return StoryFile(folder_, name);
}

bool StorySession::Start() {
  pageReady_ = false;
  Open();
  return pageReady_;
}

// Compile, lay out, resume, present: at start and again for each game block.
void StorySession::Open() {
  Parser(Model, Map, Options, Host(), folder_);
  Host().StoryOpened();

  TElement& picture = Model.FLImages[7];
  if (picture.Height < 0) picture.Height = kPagePictureHeight;
  if (picture.Width < 0) picture.Width = kPagePictureWidth;

  if (Model.Blocks.empty()) throw StoryError("В истории нет ни одного блока");
  if (!Model.HasBlock(Model.CurrentBlock)) {
    throw StoryError(MissingBlockMessage(Model.CurrentBlock, Model.Blocks.size()) +
                     ": на нём остановилось чтение в save.txt. «Начать заново» начнёт историю "
                     "сначала.");
  }
  // The resumed page gets the last picture and sound the reader had. An empty name (a fresh
  // start) leaves the page its own, and sound playing starts anew either way.
  TBlock& resumed = Model.Current();
  if (!Model.CurrImage.empty()) resumed.Image = Model.CurrImage;
  if (!Model.CurrSound.empty()) resumed.Sound = Model.CurrSound;
  Model.CurrSound.clear();
  Present();
}

bool StorySession::Choose(int k) {
  pageReady_ = false;
  Model.Current();  // a page that failed to resolve has no choices to follow
  GoToBlock(Model, SolveNextBlock(Model, k - 1));
  return Present();
}

bool StorySession::Restart() {
  pageReady_ = false;
  Model.CurrentBlock = 0;
  ResetMap(Map, MapLabels());
  ResetVariables(Model);
  return Present();
}

bool StorySession::JumpTo(int64_t n) {
  pageReady_ = false;
  Model.BlockAt(n);
  Model.CurrentBlock = static_cast<int32_t>(n);
  return Present();
}

// Resolves code, battle, map and game blocks, then shows the page that is current.
bool StorySession::Present() {
  InterpreterContext context{Model, Map, MapLabels(), rng_, *this, AutoWinMode};
  if (TranslateHigh(context)) return pageReady_;  // closing, or a game block presented
  BuildPage();
  return pageReady_;
}

void StorySession::BuildPage() {
  const TBlock& block = Model.Current();
  page_ = PageView{};
  page_.Block = Model.CurrentBlock;
  page_.Title = block.Title;
  page_.Text = block.Text;
  for (const SNumber& choice : block.Next) {
    if (!choice.D && page_.Choices.size() < static_cast<size_t>(kMaxChoices)) {
      page_.Choices.push_back(choice.S);
    }
  }
  page_.Image = block.Image;
  if (!block.Image.empty()) Model.CurrImage = block.Image;

  // "None" stops the sound, also when none was ever opened; a new name starts that file; an
  // empty name or the one playing lets the sound go on.
  if (block.Sound == u"None") {
    page_.Sound = SoundChange::Stop;
    Model.CurrSound.clear();
  } else if (!block.Sound.empty() && block.Sound != Model.CurrSound) {
    page_.Sound = SoundChange::Play;
    page_.SoundName = block.Sound;
    Model.CurrSound = block.Sound;
  }
  Host().ShowPage(page_);
  ApplyBattleScore(block.BattleScore, Model.ScoreMan, Model.ScoreBot);
  pageReady_ = true;
  Save();
}

void StorySession::Save() {
  if (!SaveProgress) return;
  const std::string file = (folder_ / "save.txt").string();
  if (!saves_ || saves_->Path() != file) saves_ = std::make_unique<SaveKeeper>(file);
  const std::string told = saves_->Save(Model);
  if (!told.empty()) Host().Tell(told);
}

bool StorySession::ShowBattle(const std::u16string& BotString) {
  return Host().ShowBattle(BotString);
}

void StorySession::ShowMap() {
  Host().ShowMap();
}

void StorySession::CloseMainWindow() {
  Host().CloseMainWindow();
}

void StorySession::RestartStory(const std::u16string& folder) {
  folder_ = EnterStoryFolder(folder_, folder);
  Open();
}
