#include "battle/battle_log.h"

#include <cerrno>
#include <cstdlib>

#include "core/cp1251.h"
#include "core/story_error.h"
#include "core/text_file.h"

BattleLog::~BattleLog() {
  Close();
}

void BattleLog::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) ThrowIoError(errno);
}

void BattleLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void BattleLog::WriteToLog(std::u16string_view text) {
  if (!file_) throw StoryError("I/O error 103");  // the platform's "file not open"
  const std::string line = EncodeCp1251(text) + "\r\n";
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    ThrowIoError(errno ? errno : EIO);
  }
}

void BattleLog::LabeledLog(const TDices& table, std::u16string_view label, int Sm) {
  WriteToLog(label);
  WriteToLog(ElemLog(table, Sm));
}

std::u16string ElemLog(const TDices& table, int Sm) {
  if (Sm < -1 || Sm + 6 >= static_cast<int>(table.size())) {
    throw StoryError("Неверная позиция в журнале: " + std::to_string(Sm));
  }
  std::u16string out;
  for (int k = Sm + 1; k <= Sm + 6; ++k) {
    const int v = table[k];
    if (v < 0) out += u'-';
    out += static_cast<char16_t>(48 + std::abs(v));
  }
  return out;
}
