// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/session/resume_snapshot.h"

// The reader's page history and bookmarks as files in the player's data folder: UTF-8 text,
// one field a line, so a damaged file is found out rather than misread.

struct Bookmark {
  std::u16string Name;
  ResumeSnapshot Snapshot;
};

std::string HistoryText(const std::vector<ResumeSnapshot>& history);
// A file that is not what HistoryText wrote is a StoryError saying where.
std::vector<ResumeSnapshot> ReadHistoryText(std::string_view bytes);

std::string BookmarksText(const std::vector<Bookmark>& bookmarks);
std::vector<Bookmark> ReadBookmarksText(std::string_view bytes);
