// SPDX-License-Identifier: MIT
#pragma once

#include "author/media_probe.h"

// Asks Qt's image reader whether a picture opens, and its MIME database whether a sound is
// a sound at all (playing it needs an event loop the checker does not run).
class QtMediaProbe : public MediaProbe {
 public:
  std::string PictureFault(const std::filesystem::path& file) override;
  std::string SoundFault(const std::filesystem::path& file) override;
};
