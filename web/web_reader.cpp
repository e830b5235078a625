// SPDX-License-Identifier: MIT
#include "web/web_reader.h"

#include <exception>
#include <utility>

#include "core/story_error.h"

namespace {

RandomSource Seeded(uint64_t seed) {
  return seed == 0 ? RandomSource() : RandomSource(seed);
}

}  // namespace

WebReader::WebReader(std::filesystem::path folder, uint64_t seed)
    : rng_(Seeded(seed)),
      session_(folder, rng_),
      battle_(session_.ModelForBattle(), rng_, (folder / "Log.txt").string()) {
  session_.Connect(*this, *this);
  battle_.OpenLog();
}

void WebReader::Act(const std::function<void()>& action) {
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
  if (session_.State() == SessionState::Battle && !battleOpen_) {
    battle_.Begin(session_.Enemy());
    battleOpen_ = true;
  }
}

void WebReader::Require(SessionState waited, const char* what) const {
  if (session_.State() != waited) throw StoryError(std::string("История сейчас не ждёт ") + what);
}

// Leaving a battle some other way than its end (back, restart) leaves it undecided.
void WebReader::CloseBattle() {
  if (!battleOpen_) return;
  battleOpen_ = false;
  battle_.Close();
}

void WebReader::Start() {
  Act([this] { session_.Start(); });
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
    session_.BattleEnded(battle_.Win());
  });
}

void WebReader::MapPick(int64_t region) {
  Act([this, region] { session_.MapPicked(region); });
}

void WebReader::MapLeave() {
  Act([this] { session_.MapLeft(); });
}
