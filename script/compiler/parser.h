// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "core/story_model.h"
#include "map/map_model.h"
#include "script/compiler/compile_report.h"
#include "script/compiler/compiler_host.h"
#include "script/compiler/window_options.h"

// Compiles story.pas of the story folder (empty: the working directory) into the model:
// map.txt, operators.txt, story.pas, then save.txt, then (full-screen) the text box placement.
// A report, when given, learns what each line of story.pas was taken for.
void Parser(StoryModel& model, Campaign& campaign, WindowOptions& options, CompilerHost& host,
            const std::filesystem::path& folder = {}, CompileReport* report = nullptr);
