// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_log.h"
#include "battle/battle_state.h"

class RandomSource;
struct StoryModel;

// Everything the battle window shows. The window copies it into its widgets after every call
// into the session and never computes any of it.
struct BattleView {
  std::u16string PlayerCombo;   // the man's dice
  std::u16string BotCombo;      // the bot's dice
  std::u16string ManTablo;      // ScoreMan
  std::u16string BotTablo;      // ScoreBot
  std::u16string LabeledEdit1;  // the text of the request and conversion edit
  std::u16string LabeledEdit1Caption =
      u"Конверсия(первая цифра что конвертируем , вторая - во что)/Переброс";
  std::u16string Button2Caption = u"Начать бой";
  bool Button3Visible = false;  // the conversion button
  bool SpinEdit1ReadOnly = true;
  std::vector<std::u16string> Memo1;
  std::u16string Label2 = u"0.0";  // the search clock
  bool Timer1Enabled = false;
  bool MustClose = false;  // the battle is decided: close the window
  // Why the last scored turn of this battle scored as it did (TurnScoreText); empty before.
  std::u16string LastTurn;
};

// What the session asks of its window while the bot searches.
struct BattleCallbacks {
  std::function<void()> Pump;             // process pending events, after each candidate
  std::function<void(bool)> SwitchTimer;  // Timer1 on or off around the search
};

// One battle window's worth of play: the turn state machine, what it shows, and Log.txt.
// The state outlives each showing of the window. Engine errors are StoryError; a press that
// raises one stops where it was raised.
class BattleSession {
 public:
  // ScoreMan and ScoreBot live in the story model.
  BattleSession(StoryModel& model, RandomSource& random, std::string logPath);

  // The window's create event: creates the log file empty. A log that cannot be created is
  // told at the battle's first press, by RaiseLogFailure.
  void OpenLog();
  // After each press: raises, once per battle, a failure to write Log.txt as a StoryError
  // naming the file. The press itself has gone on to its end without the log.
  void RaiseLogFailure();
  // The main window's close handler.
  void CloseLog() { log_.Close(); }

  void SetCallbacks(BattleCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  void SetDecimalSeparator(char16_t separator) { decimalSeparator_ = separator; }

  // The window is about to be shown for a battle block: Win is false until a battle is won,
  // BotString is the block's title (a story enemy's combination, or empty). Nothing of an
  // earlier battle shows: the scores and the last turn's line start empty.
  void Begin(const std::u16string& botString);

  // Button2Click. EditText is LabeledEdit1's text, Attack the value of SpinEdit1.
  void MainPress(const std::u16string& EditText, int32_t Attack);
  // Button3Click: converts one die with a three; EditText names the face and what it becomes.
  void ConversionPress(const std::u16string& EditText);
  // Timer1Timer, every 500 ms while Timer1Enabled.
  void TimerTick();
  // The window closed. A battle not decided yet counts as lost, and the next one starts
  // afresh. While a press is running the close waits for its end.
  void Close();

  // A press is running (the bot searches and pumps events): further presses are ignored.
  bool Busy() const { return busy_; }

  const BattleView& View() const { return view_; }
  const BattleState& State() const { return st_; }
  BattleState& State() { return st_; }
  bool Win() const { return st_.Win; }
  BattleLog& Log() { return log_; }

 private:
  void MainPressSteps(const std::u16string& editText, int32_t attack);
  void RenewScore();
  void OutPutCombo(const TDices& table, std::u16string_view heading);
  void RunSearch();
  void EndBattle(bool win);

  StoryModel& model_;
  RandomSource& random_;
  std::string logPath_;
  BattleLog log_;
  BattleState st_;
  BattleView view_;
  BattleCallbacks callbacks_;
  char16_t decimalSeparator_ = u'.';
  bool busy_ = false;
  bool closePending_ = false;
  bool logFailureTold_ = false;  // in this battle
};
