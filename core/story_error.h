#pragma once

#include <stdexcept>
#include <string>

// The one failure the engine raises. what() is UTF-8 and is exactly the text the reader sees
// in the message box, so every message is complete on its own.
class StoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
