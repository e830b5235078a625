// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "script/session/start_point.h"

// Why the story of the folder cannot open at the start point (no such block or variable),
// for the terminal before any window opens, or an empty string. A story that does not compile
// at all is left for the window to tell, as always.
std::string StartPointProblem(const std::filesystem::path& folder, const StartPoint& start);
