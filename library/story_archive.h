// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// What an archive may hold before it is taken for an attack rather than a story.
struct ArchiveLimits {
  uint64_t MaxEntries = 10000;
  uint64_t MaxBytes = uint64_t{2} << 30;
};

struct ArchiveImport {
  enum class Outcome {
    Imported,  // Folder holds the story
    Exists,    // Folder already holds a story of that name; nothing was written
    Refused,   // Message says why (Russian); nothing was written
  };
  Outcome What = Outcome::Refused;
  std::filesystem::path Folder;
  std::string Message;
};

// Whether the file's name is one of the archive kinds the shelf takes.
bool LooksLikeStoryArchive(const std::filesystem::path& file);

// Unpacks an archive holding one story (story.pas at its root or in its one top folder) into
// storiesFolder/<name>: the top folder's name, else the archive's name. With replace, an
// existing story of that name gives way, keeping the reader's save.txt and campaign.txt.
ArchiveImport ImportStoryArchive(const std::filesystem::path& archive,
                                 const std::filesystem::path& storiesFolder, bool replace = false,
                                 const ArchiveLimits& limits = {});
