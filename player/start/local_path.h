// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include <QString>

// A path of the engine as a name Qt can open. A folder whose name is not in the system's
// encoding (an old archive's Windows-1251) has no such name: its file is named through
// an open handle of the folder instead (/proc/self/fd), which every part of Qt and the media
// library opens like any path.
QString LocalPath(const std::filesystem::path& path);
