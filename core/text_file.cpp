// SPDX-License-Identifier: MIT
#include "core/text_file.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/cp1251.h"
#include "core/story_error.h"
#include "core/text_rules.h"

std::string IoErrorText(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ELOOP:  // a symbolic link where a link is not followed
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(err);
  }
}

ErrorKind IoErrorKind(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return ErrorKind::FileMissing;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ELOOP:
      return ErrorKind::AccessDenied;
    case ENOSPC:
    case EDQUOT:
      return ErrorKind::DiskFull;
    default:
      return ErrorKind::IoFailure;
  }
}

void ThrowIoError(int err, const std::string& path) {
  throw StoryError(IoErrorText(err), IoErrorKind(err), path);
}

std::string ReadFault(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return IoErrorText(errno);
  char byte;
  ssize_t n;
  do {
    n = ::read(fd, &byte, 1);
  } while (n < 0 && errno == EINTR);
  const int err = errno;
  ::close(fd);
  return n < 0 ? IoErrorText(err) : std::string();
}

std::string ReadFileBytes(const std::string& path) {
  // Non-blocking, and only a plain file: a pipe in a story folder would hold the window.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowIoError(errno, path);
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
  }
  std::string bytes;
  char buffer[65536];
  while (err == 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (err != 0) ThrowIoError(err, path);
  return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

namespace {

// Creates a new file named path.XXXXXX beside path, never reusing or following what is there:
// a leftover from a killed save, or anything else under an earlier name, is simply passed by.
int CreateUniqueTemp(const std::string& path, mode_t mode, std::string& temp) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + '.';
    for (int i = 0; i < 6; ++i) temp += kLetters[letter(pick)];
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Whether the rename is on the disk. The file is in place either way: a failure here only
// makes its survival of a power cut less sure.
bool SyncFolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const int result = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all: nothing more can be done there.
  return result == 0 || err == EINVAL || err == ENOTSUP || err == EROFS;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<void()>& beforeRename, bool sync) {
  mode_t mode = 0644;
  struct stat old {};
  const bool replacing = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing) mode = old.st_mode & 0777;

  std::string temp;
  const int fd = CreateUniqueTemp(path, mode, temp);
  if (fd < 0) ThrowIoError(errno, path);
  // The umask narrowed the bits at creation; the replaced file's own bits are kept exactly.
  bool ok =
      (!replacing || ::fchmod(fd, mode) == 0) && WriteAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    ThrowIoError(err ? err : EIO, path);
  }
  try {
    if (beforeRename) beforeRename();
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    ThrowIoError(err, path);
  }
  return !sync || SyncFolderOf(path);
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const bool terminated = end != std::string_view::npos;
    if (!terminated) end = bytes.size();
    size_t stop = end;
    if (terminated && stop > start && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes.substr(start, stop - start));
    start = terminated ? end + 1 : end;
  }
  return lines;
}

namespace {

// The well-formed and the broken multi-byte sequences of bytes, read as UTF-8.
struct Utf8Tally {
  size_t Good = 0;
  size_t Bad = 0;
};

Utf8Tally TallyUtf8(std::string_view bytes) {
  Utf8Tally tally;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char b = byte(i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t extra = 0;
    uint32_t cp = 0;
    uint32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1Fu, extra = 1, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0Fu, extra = 2, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07u, extra = 3, min = 0x10000;
    }
    bool good = extra > 0 && bytes.size() - i > extra;
    for (size_t k = 1; good && k <= extra; ++k) {
      good = (byte(i + k) & 0xC0) == 0x80;
      cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    good = good && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (good) {
      ++tally.Good;
      i += extra + 1;
    } else {
      ++tally.Bad;
      ++i;
    }
  }
  return tally;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  return TallyUtf8(bytes).Bad == 0;
}

bool ReadsAsCp1251(std::string_view bytes) {
  // 0x98 is the one byte Windows-1251 leaves without a character. A UTF-8 file with a stray
  // byte or two among its letters stays UTF-8: Russian in Windows-1251 seldom forms a
  // well-formed sequence.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.find('\x98') != std::string_view::npos) {
    return false;
  }
  const Utf8Tally tally = TallyUtf8(bytes);
  return tally.Bad > 0 && tally.Bad > tally.Good;
}

void FileToText(const std::string& S, std::vector<std::u16string>& Dump) {
  const std::string bytes = ReadFileBytes(S);  // fails before Dump is touched
  Dump.clear();
  if (ReadsAsCp1251(bytes)) {
    for (const auto& line : SplitLines(bytes)) Dump.push_back(DecodeCp1251(line));
    return;
  }
  for (const auto& line : SplitLines(bytes)) Dump.push_back(Utf8ToU16(line));
  if (!Dump.empty() && !Dump.front().empty() && Dump.front().front() == 0xFEFF) {
    Dump.front().erase(0, 1);
  }
}
