// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A story published as a static web site: the web reader's page and engine, the story's files
// under story/ with the list the page loads them by (story/manifest.json), and contents.html
// listing what the site holds. Any static web server serves the folder as it is.

// The web reader's own files, relative to the folder web/build.sh fills (or the package
// installs): a folder lacking one of them is no web reader.
const std::vector<std::string>& WebReaderFiles();
bool HoldsWebReader(const std::filesystem::path& folder);

struct ExportedFile {
  std::string Path;  // inside the site, with '/'
  uint64_t Bytes = 0;
};

struct WebExport {
  std::vector<ExportedFile> Files;  // in path order
  uint64_t TotalBytes = 0;
};

// Copies the web reader from `web` and the story folder `story` (its inner story folders
// with it) into `site`, then writes story/manifest.json and contents.html. `site` must be
// missing, empty, or an earlier export (it has contents.html), and not inside the story. A
// StoryError says what stopped it; file names are copied as they are, so a story written on
// Windows finds them by the engine's own case-blind lookup, as on the desktop.
WebExport ExportWebSite(const std::filesystem::path& story, const std::filesystem::path& web,
                        const std::filesystem::path& site);

// "12.3 КБ", "1.2 МБ": sizes as the contents page and the command print them.
std::string SizeText(uint64_t bytes);
