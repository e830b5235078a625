// SPDX-License-Identifier: MIT
#pragma once

#include "core/story_model.h"
#include "script/compiler/compile_report.h"
#include "script/compiler/compiler_host.h"
#include "script/compiler/window_options.h"

// What one run of the compiler writes to and asks of.
struct CompileContext {
  StoryModel& Model;
  WindowOptions& Options;
  CompilerHost& Host;
  // What a tool asked to learn about the lines; none for the player.
  CompileReport* Report = nullptr;
};
