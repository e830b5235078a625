// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "battle/dices.h"

// Log.txt, the battle log: Windows-1251, CR LF, every line on disk as soon as it is written.
// The log is a record, not the battle: a file that cannot be opened or written never stops a
// press. Its failure is kept, for the battle to tell the reader once.
class BattleLog {
 public:
  BattleLog() = default;
  BattleLog(const BattleLog&) = delete;
  BattleLog& operator=(const BattleLog&) = delete;
  ~BattleLog();

  // Creates the file empty, replacing an earlier one's contents. A symbolic link or a file
  // with other names (a hard link) is not opened: writing there would change a file elsewhere.
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // One line. A line that cannot be written is dropped and its failure kept.
  void WriteToLog(std::u16string_view text);
  // The label as a line, then ElemLog(table, Sm) as a line.
  void LabeledLog(const TDices& table, std::u16string_view label, int Sm);

  // The system's text of the latest failure ("Disk full", "File access denied", ...) since the
  // last ClearFailure, or empty.
  const std::string& Failure() const { return failure_; }
  void ClearFailure() { failure_.clear(); }
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string openFailure_;  // why the file is not open
  std::string failure_;
};

// Slots Sm + 1 .. Sm + 6 of a table (Sm is -1 or 0), each as the character of code 48 + v,
// or "-" and the character of code 48 - v for a negative v: the plan 1,-1,0,9,2,0 is
// "1-10920", a count of 10 is ":".
std::u16string ElemLog(const TDices& table, int Sm);
