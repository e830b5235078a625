// SPDX-License-Identifier: MIT
#pragma once

#include "script/interpreter/interpreter.h"

// The window's watch over code blocks that run on without showing anything: between its
// checks the window is repainted (the reader's input waits), and after `limitMs` the run is
// stopped with a message naming the blocks of the circle, long before the interpreter's own
// ceiling of passes.
QuietWatchFunction WindowQuietWatch(int limitMs = 3000);

// True while such a run lets the window repaint: nothing may start another step of the
// story then.
bool StoryRunning();
