// SPDX-License-Identifier: MIT
#include "script/session/story_session.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <utility>

#include "core/save_file.h"
#include "core/save_keeper.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"
#include "map/campaign_file.h"
#include "map/conquest_rules.h"
#include "map/map_file.h"
#include "script/compiler/parser.h"
#include "script/interpreter/game_step.h"
#include "script/interpreter/interpreter.h"
#include "script/interpreter/story_folder.h"
#include "script/interpreter/story_steps.h"
#include "script/presentation/page_rules.h"

namespace {

// Element 7's largest page picture when the story gives none.
constexpr int32_t kPagePictureHeight = 145;
constexpr int32_t kPagePictureWidth = 190;

}  // namespace

StorySession::StorySession(std::filesystem::path folder, RandomSource& rng,
                           SessionSettings settings)
    : settings_(std::move(settings)), folder_(std::move(folder)), rng_(rng) {}

void StorySession::ResumeFromSave(std::string saveText) {
  // Current block and Level are always saved; any other variable only when it is not 0.
  for (size_t v = kLevelVariable + 1; v < model_.Variables.size(); ++v) model_.Variables[v].N = 0;
  RestoreSave(model_, std::move(saveText));
}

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

void StorySession::KeepReadingIn(std::filesystem::path dataFolder) {
  dataFolder_ = std::move(dataFolder);
  store_.reset();
}

ReadingStore& StorySession::Store() {
  // Keyed by the folder the reading started in: a game block moves on, the story stays.
  if (!store_) store_ = std::make_unique<ReadingStore>(dataFolder_, folder_);
  return *store_;
}

void StorySession::BeginAction() {
  holdSave_ = false;  // the reader moved
  pageReady_ = false;
  state_ = SessionState::Page;
  restarts_ = 0;
}

bool StorySession::Start() {
  BeginAction();
  holdSave_ = start_.has_value();
  if (!historyLoaded_) {
    historyLoaded_ = true;
    std::string told;
    history_ = Store().LoadHistory(told);
    if (!told.empty()) Host().Tell(told);
  }
  Open();
  return pageReady_;
}

// Compile and lay out: at start, for each game block, and to go back into another folder.
void StorySession::Compile() {
  const bool first = visited_.empty();
  visited_.insert(folder_);
  const std::shared_ptr<CompiledStart>& cache = settings_.StartCache;
  if (first && cache && cache->Folder == folder_) {
    model_ = cache->Model;
    map_ = cache->Map;
    options_ = cache->Options;
    story_ = cache->Story;
  } else {
    Parser(model_, map_, options_, Host(), folder_);
    story_ = StoryFingerprint(model_);
    if (first && cache) *cache = {folder_, model_, map_, options_, story_};
  }
  compiled_ = model_.Blocks;
  model_.ForgetTouched();
  hasMap_ = std::any_of(compiled_.begin(), compiled_.end(),
                        [](const TBlock& b) { return b.Format == bfMap; });
  Host().StoryOpened();

  TElement& picture = model_.FLImages[7];
  if (picture.Height < 0) picture.Height = kPagePictureHeight;
  if (picture.Width < 0) picture.Width = kPagePictureWidth;
  if (model_.Blocks.empty()) throw StoryError("В истории нет ни одного блока");
}

// campaign.txt beside save.txt. Without one the campaign goes on as it is (fresh at start).
void StorySession::ResumeCampaign() {
  const std::filesystem::path file = folder_ / "campaign.txt";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  try {
    ApplyProgress(map_, MapLabels(), ReadCampaignText(ReadFileBytes(file.string())));
  } catch (const StoryError& e) {
    ResetMap(map_, MapLabels());
    map_.Win = false;
    Host().Tell("Файл campaign.txt в папке «" + folder_.string() + "» повреждён (" + e.what() +
                "): кампания на карте начинается заново.");
  }
}

// Compile, lay out, resume, present: at start.
void StorySession::Open() {
  OpenFolder();
  Run();
}

// Compile, lay out and resume the folder's story: at start and for each game block.
void StorySession::OpenFolder() {
  Compile();
  if (start_) ApplyStart();
  if (hasMap_) ResumeCampaign();
  if (!model_.HasBlock(model_.CurrentBlock)) {
    throw StoryError(MissingSavedPageMessage(model_.CurrentBlock, model_.Blocks.size()));
  }
  // The resumed page gets the last picture and sound the reader had. An empty name (a fresh
  // start) leaves the page its own, and sound playing starts anew either way.
  TBlock& resumed = model_.Current();
  if (!model_.CurrImage.empty()) resumed.Image = model_.CurrImage;
  if (!model_.CurrSound.empty()) resumed.Sound = model_.CurrSound;
  model_.CurrSound.clear();
}

bool StorySession::Choose(int k) {
  BeginAction();
  model_.Current();  // a page that failed to resolve has no choices to follow
  GoToBlock(model_, SolveNextBlock(model_, k - 1));
  return Run();
}

bool StorySession::Restart() {
  BeginAction();
  model_.CurrentBlock = 0;
  ResetMap(map_, MapLabels());
  ResetVariables(model_);
  return Run();
}

bool StorySession::JumpTo(int64_t n) {
  BeginAction();
  model_.BlockAt(n);
  model_.CurrentBlock = static_cast<int32_t>(n);
  return Run();
}

InterpreterContext StorySession::Context() {
  return InterpreterContext{model_,
                            map_,
                            MapLabels(),
                            rng_,
                            settings_.AutoWinMode,
                            settings_.MaxQuietPasses,
                            settings_.QuietWatch};
}

// The one loop of a reading: code, battle, map and game blocks are resolved until a page is
// shown or the reader is needed.
bool StorySession::Run() {
  InterpreterContext context = Context();
  while (Take(TranslateHigh(context))) {
  }
  return pageReady_;
}

bool StorySession::Take(const InterpreterStep& step) {
  using Kind = InterpreterStep::Kind;
  switch (step.What) {
    case Kind::Page:
      state_ = SessionState::Page;
      BuildPage();
      return false;
    case Kind::Battle:
      state_ = SessionState::Battle;
      enemy_ = step.Text;
      return false;
    case Kind::Map:
      state_ = SessionState::Map;
      return false;
    case Kind::Close:
      state_ = SessionState::Closed;
      Host().CloseMainWindow();
      return false;
    case Kind::Folder:
      CheckStoryRestarts(model_, restarts_, step.Text);
      ++restarts_;
      EnterFolder(step.Text);
      OpenFolder();
      return true;
  }
  return false;
}

void StorySession::EnterFolder(const std::u16string& text) {
  const std::filesystem::path next = EnterStoryFolder(folder_, text);
  if (!settings_.Within.empty() && !FolderInside(next, settings_.Within)) {
    throw StoryError("Блок " + std::to_string(model_.CurrentBlock) + " ведёт из папки «" +
                     settings_.Within.string() + "» в «" + next.string() + "»");
  }
  folder_ = next;
}

void StorySession::Require(SessionState waited, const char* what) const {
  if (state_ != waited) throw StoryError(std::string("История сейчас не ждёт ") + what);
}

bool StorySession::BattleEnded(bool won) {
  Require(SessionState::Battle, "конца битвы");
  holdSave_ = false;
  pageReady_ = false;
  state_ = SessionState::Page;
  InterpreterContext context = Context();
  BattleOver(context, won);
  return Run();
}

bool StorySession::MapPicked(int64_t region) {
  Require(SessionState::Map, "выбора на карте");
  if (!AcceptPick(map_, MapLabels(), region)) {
    throw StoryError("На карте нельзя выбрать район " + std::to_string(region));
  }
  return AfterMap();
}

bool StorySession::MapLeft() {
  Require(SessionState::Map, "выбора на карте");
  return AfterMap();
}

// The map closed, with the pick taken or none: the rest of the campaign turn, then on.
bool StorySession::AfterMap() {
  holdSave_ = false;
  pageReady_ = false;
  state_ = SessionState::Page;
  InterpreterContext context = Context();
  if (const auto step = MapClosed(context)) {
    if (!Take(*step)) return pageReady_;
  }
  return Run();
}

void StorySession::FillPage(const TBlock& block) {
  page_ = PageView{};
  page_.Block = model_.CurrentBlock;
  page_.Title = block.Title;
  page_.Text = block.Text;
  for (const SNumber& choice : block.Next) {
    if (!choice.D && page_.Choices.size() < static_cast<size_t>(kMaxChoices)) {
      page_.Choices.push_back(choice.S);
    }
  }
  page_.Image = block.Image;
}

void StorySession::BuildPage() {
  restarts_ = 0;
  const TBlock& block = model_.Current();
  FillPage(block);
  if (!block.Image.empty()) model_.CurrImage = block.Image;

  // "None" stops the sound, also when none was ever opened; a new name starts that file; an
  // empty name or the one playing lets the sound go on.
  if (block.Sound == u"None") {
    page_.Sound = SoundChange::Stop;
    model_.CurrSound.clear();
  } else if (!block.Sound.empty() && block.Sound != model_.CurrSound) {
    page_.Sound = SoundChange::Play;
    page_.SoundName = block.Sound;
    model_.CurrSound = block.Sound;
  }
  Host().ShowPage(page_);
  ApplyBattleScore(block.BattleScore, model_.ScoreMan, model_.ScoreBot);
  pageReady_ = true;
  Save();
}

// One reading state after each page: save.txt, campaign.txt and the history are written
// from it.
void StorySession::Save() {
  if (!settings_.KeepHistory && !settings_.SaveProgress) return;
  const ResumeSnapshot now = Snapshot();
  if (settings_.KeepHistory) Remember(now);
  if (!settings_.SaveProgress || holdSave_) return;
  const std::string file = (folder_ / "save.txt").string();
  if (!saves_ || saves_->Path() != file) saves_ = std::make_unique<SaveKeeper>(file);
  std::string told = saves_->Save(SaveText(now.State, model_.Variables));
  if (!told.empty()) Host().Tell(told);
  if (hasMap_) {
    const std::string campaign = (folder_ / "campaign.txt").string();
    if (!campaignFile_ || campaignFile_->Path() != campaign) {
      campaignFile_ = std::make_unique<KeptFile>(campaign, "campaign.txt");
    }
    told = campaignFile_->Write(CampaignText(now.State.Campaign));
    if (!told.empty()) Host().Tell(told);
  }
  told = Store().SaveHistory(history_);
  if (!told.empty()) Host().Tell(told);
}

ReadingState StorySession::Reading() const {
  ReadingState s = ReadingOf(model_, compiled_, map_);
  s.Folder = folder_.string();
  s.Story = story_;
  return s;
}

ResumeSnapshot StorySession::Snapshot() const {
  return ResumeSnapshot{Reading(), page_.Title, page_.Image,
                        static_cast<int64_t>(std::time(nullptr))};
}

// The page just shown joins the history. Resumed at start on the page the history ends
// with, it takes that page's place rather than repeat it.
void StorySession::Remember(ResumeSnapshot now) {
  if (!history_.empty() && SamePlace(history_.back().State, now.State)) history_.pop_back();
  history_.push_back(std::move(now));
  if (history_.size() > kBackPages + 1) {
    history_.erase(history_.begin(), history_.end() - static_cast<ptrdiff_t>(kBackPages + 1));
  }
}

bool StorySession::Back() {
  if (history_.size() < 2) return false;
  const ResumeSnapshot current = std::move(history_.back());
  history_.pop_back();
  const ResumeSnapshot previous = std::move(history_.back());
  history_.pop_back();
  bool applied = false;
  try {
    return Resume(previous, applied);
  } catch (...) {
    // No page came: the history ends on the state the reading is in now.
    history_.push_back(previous);
    if (!applied) history_.push_back(current);
    throw;
  }
}

bool StorySession::Restore(const ResumeSnapshot& snapshot) {
  bool applied = false;
  return Resume(snapshot, applied);
}

void StorySession::ReturnToMap(const ResumeSnapshot& snapshot) {
  Require(SessionState::Page, "возврата к карте");
  if (std::filesystem::path(snapshot.State.Folder) != folder_) {
    throw StoryError("Карта сохранена в другой папке истории («" + snapshot.State.Folder + "»).");
  }
  const StoryModel before = model_;
  const Campaign map = map_;
  PutReading(snapshot.State, story_, model_, compiled_, map_, MapLabels());
  if (!hasMap_ || model_.Current().Format != bfMap) {
    model_ = before;
    ApplyProgress(map_, MapLabels(), ProgressOf(map));
    throw StoryError("Сохранённое место — не карта (блок " +
                     std::to_string(snapshot.State.CurrentBlock) + ").");
  }
  map_.ValidClose = false;
  map_.NextStation = 0;
  pageReady_ = false;
  state_ = SessionState::Map;
}

bool StorySession::Resume(const ResumeSnapshot& snapshot, bool& applied) {
  BeginAction();
  const std::u16string playing = model_.CurrSound;
  const std::filesystem::path folder(snapshot.State.Folder);
  if (compiled_.empty() || folder != folder_) {
    // Only into a folder this reading has been in: the snapshot comes from a file.
    if (visited_.count(folder) == 0) {
      throw StoryError("Сохранение сделано в другой папке истории («" + snapshot.State.Folder +
                       "»), в которой это чтение не было.");
    }
    folder_ = folder;
    Compile();
  }
  PutReading(snapshot.State, story_, model_, compiled_, map_, MapLabels());
  applied = true;
  ShowRestoredPage(playing);
  return pageReady_;
}

// The page as it was when the snapshot was taken: the block as code blocks had changed it,
// the picture it showed, and the sound that was playing then.
void StorySession::ShowRestoredPage(const std::u16string& playing) {
  const TBlock& block = model_.Current();
  if (block.Format >= bfBattle) {
    Run();  // not a page: taken by hand, not by this player
    return;
  }
  FillPage(block);
  if (model_.CurrSound != playing) {
    page_.Sound = model_.CurrSound.empty() ? SoundChange::Stop : SoundChange::Play;
    page_.SoundName = model_.CurrSound;
  }
  Host().ShowPage(page_);
  pageReady_ = true;
  Save();
}
