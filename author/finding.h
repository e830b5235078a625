// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

enum class Severity { Warning, Error };

// One thing the checker found: where the author sees it and what is wrong there. File is
// relative to the story folder checked ("story.pas", "well/story.pas"); lines count from 1.
struct Finding {
  std::string File;
  int Line = 1;
  Severity Level = Severity::Error;
  std::string Message;  // Russian, complete on its own
};

using Findings = std::vector<Finding>;
