// SPDX-License-Identifier: MIT
#include "player/start/local_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <string>

#include <QFile>

namespace {

// True when Qt's file-name decoding and re-encoding give back the same bytes, so the QString names
// the same file.
bool RoundTrips(const std::string& bytes) {
  const QByteArray raw = QByteArray::fromStdString(bytes);
  return QFile::encodeName(QFile::decodeName(raw)) == raw;
}

// Handles of the folders named so far, kept open for the program's life: a story reads
// from only a few.
int FolderHandle(const std::filesystem::path& folder) {
  // Keyed by the folder's bytes; a failed open is not stored, so it is tried again on the next
  // call.
  static std::map<std::string, int> handles;
  const auto found = handles.find(folder.native());
  if (found != handles.end()) return found->second;
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) handles.emplace(folder.native(), fd);
  return fd;
}

}  // namespace

QString LocalPath(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  if (RoundTrips(bytes)) return QFile::decodeName(QByteArray::fromStdString(bytes));
  const std::filesystem::path name = path.filename();
  const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
  // The handle only helps when just the folder's name fails to round-trip; a file name that fails
  // falls back to the plain decoded path.
  if (!RoundTrips(name.native())) return QFile::decodeName(QByteArray::fromStdString(bytes));
  const int fd = FolderHandle(folder);
  if (fd < 0) return QFile::decodeName(QByteArray::fromStdString(bytes));
  // For example, handle 7 and name a.ogg give /proc/self/fd/7/a.ogg.
  return QStringLiteral("/proc/self/fd/%1/").arg(fd) +
         QFile::decodeName(QByteArray::fromStdString(name.native()));
}
