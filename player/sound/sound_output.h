// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// The page sound: one file at a time. The program plays it through the media player; tests
// record what is played.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Reports a finished command: true when the file has played to its end.
  using CompletionHandler = std::function<void(bool success)>;
  // Reports a failure that comes after Play has returned (an unreadable file, for instance).
  using FailureHandler = std::function<void(const QString& message)>;
  virtual void SetHandlers(CompletionHandler completed, FailureHandler failed) = 0;

  // Opens the file (relative to the working directory) and starts it with a completion
  // report requested. A file that cannot be opened, or is no sound at all, is a StoryError.
  virtual void Play(const QString& file) = 0;
  // After a completion report: play the open file again from its start.
  virtual void Replay() = 0;
  // Stops the sound; nothing happens when none was ever opened.
  virtual void Stop() = 0;
  // 0 silent to 65535 full, left and right.
  virtual void SetVolume(uint16_t volL, uint16_t volR) = 0;
};
