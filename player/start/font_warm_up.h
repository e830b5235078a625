// SPDX-License-Identifier: MIT
#pragma once

#include <future>

// Reading the system's fonts takes longer than anything else before the first page, and would
// happen when the first widget needs a font. So it happens on threads of their own while the
// window system connects and the story and the window are set up; the window's first font
// waits only for what is left. Two steps:

// The font configuration, which needs no application object: made on main's first line.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  std::shared_future<void> Done() const { return done_; }

 private:
  std::shared_future<void> done_;
};

// Qt's font database, once the configuration is read: made after the application object, so
// that it is gone (its thread waited for) before the application object goes.
class FontWarmUp {
 public:
  explicit FontWarmUp(const FontConfigWarmUp& config);
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::future<void> done_;
};
