// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

// Whether the player's image and media libraries can open a file. The engine cannot tell;
// the program gives the checker one that asks the libraries.
class MediaProbe {
 public:
  virtual ~MediaProbe() = default;
  // Why the picture cannot be shown, or empty when it can.
  virtual std::string PictureFault(const std::filesystem::path& file) = 0;
  // Why the sound cannot be played, or empty when it can.
  virtual std::string SoundFault(const std::filesystem::path& file) = 0;
};
