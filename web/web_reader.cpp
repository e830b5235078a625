// SPDX-License-Identifier: MIT
#include "web/web_reader.h"

#include <exception>
#include <utility>

#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"

namespace {

// Seed 0 takes the default source, which the header says is seeded from the clock; any other seed
// gives the same dice on every run.
RandomSource Seeded(uint64_t seed) {
  return seed == 0 ? RandomSource() : RandomSource(seed);
}

}  // namespace

// The header declares rng_ before session_ and battle_, and session_ before battle_, so both are
// built on an existing random source, and battle_ is built on an existing session's model. The
// battle log is Log.txt in the story folder.
WebReader::WebReader(std::filesystem::path folder, uint64_t seed, std::filesystem::path dataFolder)
    : rng_(Seeded(seed)),
      session_(folder, rng_),
      battle_(session_.ModelForBattle(), rng_, (folder / "Log.txt").string()) {
  session_.Connect(*this, *this);
  if (!dataFolder.empty()) session_.KeepReadingIn(std::move(dataFolder));
  battle_.OpenLog();
}

void WebReader::Act(const std::function<void()>& action) {
  // Each action starts from a clean error, clean messages and a cleared opened flag, so a view
  // shows only what this action produced.
  error_.clear();
  told_.clear();
  opened_ = false;
  try {
    action();
  } catch (const StoryError& e) {
    error_ = e.what();
    // The reader is told which file failed, as the player's message box does.
    if (e.IsFileFailure() && !e.File().empty()) error_ = e.File() + ": " + error_;
  } catch (const std::exception& e) {
    error_ = e.what();
  }
  // This runs even when the action failed. battleOpen_ makes sure the battle begins only once
  // while the session stays in Battle, so later presses are not restarted.
  if (session_.State() == SessionState::Battle && !battleOpen_) {
    battle_.Begin(session_.Enemy());
    battleOpen_ = true;
  }
  try {
    KeepMapPlace();
  } catch (const std::exception& e) {
    // A failure to keep the map place is reported only when the action itself succeeded, so the
    // action's own error takes priority.
    if (error_.empty()) error_ = e.what();
  }
}

std::filesystem::path WebReader::AtMapFile() {
  const ReadingStore& store = session_.Store();
  // An empty path means the reading is not stored on disk; both callers then do nothing.
  return store.OnDisk() ? store.Folder() / "map.txt" : std::filesystem::path();
}

void WebReader::KeepMapPlace() {
  const std::filesystem::path file = AtMapFile();
  if (file.empty()) return;
  std::error_code ec;
  // Off the map the file stays, empty: nothing to come back to.
  const bool atMap = session_.State() == SessionState::Map;
  // Off the map, an existing file is emptied rather than removed, and no file is created if there
  // was none.
  if (!atMap && !std::filesystem::is_regular_file(file, ec)) return;
  std::filesystem::create_directories(file.parent_path(), ec);
  WriteFileAtomically(file.string(), atMap ? HistoryText({session_.Snapshot()}) : std::string(), {},
                      false);
}

// A reload while the map waited for a pick comes back to the map, not to the page before it.
void WebReader::ReturnToKeptMap() {
  const std::filesystem::path file = AtMapFile();
  // This acts only from a page, which is where Start leaves the session. A missing file, an empty
  // file, or anything other than exactly one snapshot leaves the page as it is.
  if (file.empty() || session_.State() != SessionState::Page) return;
  std::string kept;
  try {
    kept = ReadFileBytes(file.string());
  } catch (const StoryError&) {
    return;  // never at a map, or never kept
  }
  if (kept.empty()) return;
  const std::vector<ResumeSnapshot> snapshots = ReadHistoryText(kept);
  if (snapshots.size() == 1) session_.ReturnToMap(snapshots.front());
}

void WebReader::Require(SessionState waited, const char* what) const {
  // The StoryError is caught by Act and becomes the view's "error".
  if (session_.State() != waited) throw StoryError(std::string("История сейчас не ждёт ") + what);
}

// Leaving a battle some other way than its end (back, restart) leaves it undecided.
void WebReader::CloseBattle() {
  if (!battleOpen_) return;
  // The flag is cleared before Close, so the next time the session enters Battle, Act begins a
  // fresh battle.
  battleOpen_ = false;
  battle_.Close();
}

void WebReader::Start() {
  Act([this] {
    session_.Start();
    ReturnToKeptMap();
  });
}

void WebReader::Choose(int k) {
  Act([this, k] {
    Require(SessionState::Page, "выбора на странице");
    session_.Choose(k);
  });
}

void WebReader::Back() {
  Act([this] {
    CloseBattle();
    session_.Back();
  });
}

void WebReader::Restart() {
  Act([this] {
    CloseBattle();
    session_.Restart();
  });
}

void WebReader::JumpTo(int64_t block) {
  Act([this, block] {
    CloseBattle();
    session_.JumpTo(block);
  });
}

void WebReader::AutoWin(bool on) {
  Act([this, on] { session_.SetAutoWin(on); });
}

void WebReader::BattlePress(const std::u16string& request, int32_t attack) {
  Act([&] {
    Require(SessionState::Battle, "хода в битве");
    battle_.MainPress(request, attack);
    battle_.RaiseLogFailure();
  });
}

void WebReader::BattleConvert(const std::u16string& request) {
  Act([&] {
    Require(SessionState::Battle, "хода в битве");
    battle_.ConversionPress(request);
    battle_.RaiseLogFailure();
  });
}

void WebReader::BattleEnd() {
  Act([this] {
    Require(SessionState::Battle, "конца битвы");
    CloseBattle();
    // The battle is closed before the session learns the result, and Win is read from the closed
    // battle.
    session_.BattleEnded(battle_.Win());
  });
}

void WebReader::MapPick(int64_t region) {
  Act([this, region] { session_.MapPicked(region); });
}

void WebReader::MapLeave() {
  Act([this] { session_.MapLeft(); });
}

const std::vector<Bookmark>& WebReader::Bookmarks() {
  // The flag is set before loading, so the bookmarks are loaded at most once per reader. Any
  // message from loading is added to the current action's told list.
  if (!bookmarksLoaded_) {
    bookmarksLoaded_ = true;
    std::string told;
    bookmarks_ = session_.Store().LoadBookmarks(told);
    if (!told.empty()) told_.push_back(told);
  }
  return bookmarks_;
}

void WebReader::KeepBookmarks() {
  const std::string told = session_.Store().SaveBookmarks(bookmarks_);
  if (!told.empty()) told_.push_back(told);
}

void WebReader::AddBookmark(const std::u16string& name) {
  Act([&] {
    Require(SessionState::Page, "закладки");
    Bookmarks();
    ResumeSnapshot snapshot = session_.Snapshot();
    std::u16string title = name.empty() ? snapshot.Title : name;
    // A number is used only when both the given name and the page title are empty; with two
    // bookmarks already kept, the new one is named "Закладка 3".
    if (title.empty()) title = u"Закладка " + IntToU16(static_cast<int64_t>(bookmarks_.size() + 1));
    bookmarks_.push_back(Bookmark{std::move(title), std::move(snapshot)});
    KeepBookmarks();
  });
}

void WebReader::OpenBookmark(int64_t index) {
  Act([&] {
    Require(SessionState::Page, "закладки");
    // The bound check calls Bookmarks(), which loads the bookmarks before bookmarks_ is indexed.
    // The message counts from 1, so index 3 with two bookmarks reports number 4.
    if (index < 0 || static_cast<uint64_t>(index) >= Bookmarks().size()) {
      throw StoryError("Нет закладки номер " + std::to_string(index + 1));
    }
    session_.Restore(bookmarks_[static_cast<size_t>(index)].Snapshot);
  });
}

void WebReader::DeleteBookmark(int64_t index) {
  Act([&] {
    // Unlike adding and opening, deleting has no Require, so it works in any session state.
    if (index < 0 || static_cast<uint64_t>(index) >= Bookmarks().size()) {
      throw StoryError("Нет закладки номер " + std::to_string(index + 1));
    }
    bookmarks_.erase(bookmarks_.begin() + static_cast<ptrdiff_t>(index));
    KeepBookmarks();
  });
}
