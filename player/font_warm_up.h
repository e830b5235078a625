#pragma once

#include <future>

// Reading the system's fonts into Qt's font database takes longer than anything else before
// the first page, and happens when the first widget needs a font. Made once the application
// object exists, this reads them on a thread of its own while the story and the window are
// being set up; the window's first font then waits only for what is left.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::future<void> done_;
};
