// SPDX-License-Identifier: MIT
#pragma once

#include "core/story_model.h"
#include "map/map_model.h"
#include "script/compiler/window_options.h"
#include "script/session/story_session.h"

// What a reading holds, open to change: tests put a story in memory, set a variable or a
// campaign turn, or a window option, where no reader action would get there.
struct SessionTestAccess {
  static StoryModel& Model(StorySession& session) { return session.model_; }
  static Campaign& Map(StorySession& session) { return session.map_; }
  static WindowOptions& Options(StorySession& session) { return session.options_; }
};
