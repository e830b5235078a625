// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The authors' tools, run instead of the player when the first argument asks for one:
//   storyplayer --check [DIR] [--strict]
//   storyplayer --graph [DIR] [-o FILE.dot|FILE.svg]
//   storyplayer --playtest [DIR] [--runs N] [--seed S] [--threads T] [--choices C]
//   storyplayer --export-web [DIR] -o SITE (player/authoring/web_export_command.h)
// They open no window and need no display.
// args: the command and what follows it (CommandLine::Arguments). The exit status: 0 done
// (and, for --check, nothing to mend), 1 faults found or the tool failed, 2 a wrong command
// line.
int RunAuthorCommand(const std::vector<std::string>& args);
