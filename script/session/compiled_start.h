// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/story_model.h"
#include "map/map_model.h"
#include "script/compiler/window_options.h"

// A story as its first compile in a fresh session leaves it: a tool that starts many
// readings of one folder compiles it once (see SessionSettings::StartCache).
struct CompiledStart {
  std::filesystem::path Folder;
  StoryModel Model;
  Campaign Map;
  WindowOptions Options;
  uint64_t Story = 0;
};
