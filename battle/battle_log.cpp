// SPDX-License-Identifier: MIT
#include "battle/battle_log.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/cp1251.h"
#include "core/story_error.h"
#include "core/text_file.h"

BattleLog::~BattleLog() {
  Close();
}

// Any earlier descriptor is closed first. The kept open failure is cleared so that a successful
// reopen stops reporting it. On failure fd_ stays -1 and both failure fields hold the error text.
void BattleLog::Open(const std::string& path) {
  Close();
  path_ = path;
  openFailure_.clear();
  // Non-blocking: a pipe named Log.txt would otherwise hold the window until someone reads it.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    openFailure_ = IoErrorText(errno);
    failure_ = openFailure_;
    return;
  }
  struct stat st {};
  int err = 0;
  // A pipe or other non-regular file stays open without truncating. A regular file is truncated
  // only when it has a single link; otherwise the open fails with EACCES.
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (S_ISREG(st.st_mode)) {
    // Truncated only once known to be this folder's own file.
    if (st.st_nlink > 1) {
      err = EACCES;
    } else if (::ftruncate(fd, 0) != 0) {
      err = errno;
    }
  }
  if (err != 0) {
    ::close(fd);
    openFailure_ = IoErrorText(err);
    failure_ = openFailure_;
    return;
  }
  fd_ = fd;
}

void BattleLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void BattleLog::WriteToLog(std::u16string_view text) {
  // With no file open, every write sets the failure again, so a ClearFailure does not hide a log
  // that never opened.
  if (fd_ < 0) {
    failure_ =
        openFailure_.empty() ? "I/O error 103" : openFailure_;  // the platform's "file not open"
    return;
  }
  const std::string line = EncodeCp1251(text) + "\r\n";
  if (!WriteAll(fd_, line)) failure_ = IoErrorText(errno);
}

void BattleLog::LabeledLog(const TDices& table, std::u16string_view label, int Sm) {
  WriteToLog(label);
  WriteToLog(ElemLog(table, Sm));
}

std::u16string ElemLog(const TDices& table, int Sm) {
  // Sm must be -1 or more and leave six slots after it: Sm -1 reads slots 0..5, Sm 0 reads slots
  // 1..6.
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
