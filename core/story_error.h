// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// What kind of failure a StoryError is, so that callers decide by kind, never by its text.
enum class ErrorKind {
  Other,         // a story rule or a value
  FileMissing,   // the file or a folder on its path is not there
  AccessDenied,  // no permission, a folder where a file belongs, a read-only file system
  DiskFull,
  IoFailure,  // any other error of the system
};

// The one failure the engine raises. what() is UTF-8 and is exactly the text the reader sees
// in the message box, so every message is complete on its own. A failure of a file also
// carries the file's path (empty when none is known).
class StoryError : public std::runtime_error {
 public:
  explicit StoryError(const std::string& message, ErrorKind kind = ErrorKind::Other,
                      std::string file = {})
      : std::runtime_error(message), kind_(kind), file_(std::move(file)) {}
  ErrorKind Kind() const { return kind_; }
  bool IsFileFailure() const { return kind_ != ErrorKind::Other; }
  const std::string& File() const { return file_; }

 private:
  ErrorKind kind_;
  std::string file_;
};

// A story file could not be read: what() is the system's own message, unchanged, and File()
// names the file as the reader knows it ("map.txt"), so a window can tell which one.
class StoryFileError : public StoryError {
 public:
  StoryFileError(const std::string& message, ErrorKind kind, std::string file)
      : StoryError(message, kind, std::move(file)) {}
};
