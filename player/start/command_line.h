// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "script/session/start_point.h"

// What the command line asks for, worked out before Qt starts, so a wrong line is told on the
// terminal (and needs no display).
struct CommandLine {
  enum class Kind {
    Play,     // open a story: Folder or Archive, or none given
    Help,     // --help, -h
    Version,  // --version
    Author,   // --check, --graph, --playtest: Arguments go to the authors' tools
    Wrong,    // Problem says what, for stderr
  };
  Kind What = Kind::Play;
  std::filesystem::path Folder;
  // A story archive (.zip, .7z, .tar.gz, ...) to put on the shelf and play.
  std::filesystem::path Archive;
  // The arguments after the program's name, "--name=value" split into "--name" "value".
  std::vector<std::string> Arguments;
  std::string Problem;
  // For authors, with a story folder: --start N [--set Var=V ...] opens at block N with those
  // variables; --watch compiles the story anew when its files change.
  std::optional<StartPoint> Start;
  bool Watch = false;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// The story folder a path names: the folder itself, or the folder of its story.pas or
// save.txt (what a file manager hands over when a story's file is opened).
std::filesystem::path StoryFolderOf(const std::filesystem::path& given);

// Why the folder cannot be opened as a story folder (missing, not a folder, unreadable), or
// an empty string.
std::string FolderProblem(const std::filesystem::path& folder);

// Whether a window can be shown: an X or Wayland display, or a platform named in
// QT_QPA_PLATFORM.
bool HasDisplay();

// `storyplayer --help` and `storyplayer --version`.
std::string HelpText();
std::string VersionText();
