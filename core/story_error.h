#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The one failure the engine raises. what() is UTF-8 and is exactly the text the reader sees
// in the message box, so every message is complete on its own.
class StoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A story file could not be read: what() is the system's own message, unchanged, and File()
// names the file, so a window can tell the reader which one.
class StoryFileError : public StoryError {
 public:
  StoryFileError(const std::string& message, std::string file)
      : StoryError(message), file_(std::move(file)) {}
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};
