#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "battle/dices.h"

// Log.txt, the battle log: Windows-1251, CR LF, every line on disk as soon as it is written.
class BattleLog {
 public:
  BattleLog() = default;
  BattleLog(const BattleLog&) = delete;
  BattleLog& operator=(const BattleLog&) = delete;
  ~BattleLog();

  // Creates the file empty, replacing an earlier one. A failure is a StoryError.
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // One line. A failed write, or a write to a log that is not open, is a StoryError.
  void WriteToLog(std::u16string_view text);
  // The label as a line, then ElemLog(table, Sm) as a line.
  void LabeledLog(const TDices& table, std::u16string_view label, int Sm);

 private:
  std::FILE* file_ = nullptr;
};

// Slots Sm + 1 .. Sm + 6 of a table (Sm is -1 or 0), each as the character of code 48 + v,
// or "-" and the character of code 48 - v for a negative v: the plan 1,-1,0,9,2,0 is
// "1-10920", a count of 10 is ":".
std::u16string ElemLog(const TDices& table, int Sm);
