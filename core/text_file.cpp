#include "core/text_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/story_error.h"
#include "core/text_rules.h"

void ThrowIoError(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      throw StoryError("File not found");
    case EACCES:
    case EPERM:
    case EISDIR:
      throw StoryError("File access denied");
    case ENOSPC:
      throw StoryError("Disk full");
    default:
      throw StoryError("I/O error " + std::to_string(err));
  }
}

std::string ReadFileBytes(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) ThrowIoError(EISDIR);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) ThrowIoError(errno);
  std::string bytes;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) ThrowIoError(err ? err : EIO);
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<void()>& beforeRename) {
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) ThrowIoError(errno);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int err = ok ? 0 : errno;
  if (ok && (std::fflush(f) != 0 || fsync(fileno(f)) != 0)) ok = false, err = errno;
  if (std::fclose(f) != 0 && ok) ok = false, err = errno;
  if (!ok) {
    std::remove(temp.c_str());
    ThrowIoError(err ? err : EIO);
  }
  try {
    if (beforeRename) beforeRename();
  } catch (...) {
    std::remove(temp.c_str());
    throw;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    std::remove(temp.c_str());
    ThrowIoError(err);
  }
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

void FileToText(const std::string& S, std::vector<std::u16string>& Dump) {
  const std::string bytes = ReadFileBytes(S);  // fails before Dump is touched
  Dump.clear();
  for (const auto& line : SplitLines(bytes)) Dump.push_back(Utf8ToU16(line));
  if (!Dump.empty() && !Dump.front().empty() && Dump.front().front() == 0xFEFF) {
    Dump.front().erase(0, 1);
  }
}
