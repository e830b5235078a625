// SPDX-License-Identifier: MIT
#pragma once

#include "core/story_model.h"
#include "script/compiler/compiler_host.h"

// The last step of a full-screen compile: element 9 (the text frame) is mapped from the
// 1920 x 1080 reference screen to the client area, and the text box is laid inside it with
// margins of 30 reference pixels left and right, 10 above and below. A story that gives no
// text frame would get a negative size; the box then gets size 0.
void PlaceFullScreenTextBox(StoryModel& model, CompilerHost& host);
