#pragma once

// `storyplayer --help` and `storyplayer --version`: printed to the terminal, before any
// window or display is needed.
bool IsInfoCommand(const char* argument);
// Prints and returns the exit status, 0.
int RunInfoCommand(const char* argument);
