// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// storyplayer --export-web [DIR] -o SITE: the story checked as --check does, then written as
// a static web site (author/web_export.h). A story with errors is refused with the findings.
// The web reader's files are looked for, in order, in
//   $STORYPLAYER_WEB_DIR,
//   <program folder>/../share/storyplayer/web (where the package installs them),
//   /usr/share/storyplayer/web,
//   <program folder>/../build-web (web/build.sh's folder beside a build folder of the sources);
// without one the command says so and how to build it, and writes nothing.
int ExportWebCommand(const std::vector<std::string>& args);

// The folders above, for the given program folder and STORYPLAYER_WEB_DIR (may be empty).
std::vector<std::filesystem::path> WebReaderPlaces(const std::filesystem::path& programFolder,
                                                   const std::string& fromEnvironment);
