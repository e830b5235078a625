// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "author/finding.h"
#include "author/media_probe.h"

// Compiles the story of folder, and of every folder its game blocks move to, exactly as the
// player does, and lists what an author should mend, in file and line order. Without a
// probe, pictures and sounds are only looked for, not opened.
Findings CheckStory(const std::filesystem::path& folder, MediaProbe* probe = nullptr);

// Errors, and warnings too when strict.
bool HasFaults(const Findings& findings, bool strict);
