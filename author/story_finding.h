// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "author/finding.h"
#include "author/story_tree.h"

// A finding at line index `line` of the story's file (kNone: its first line).
void Report(Findings& out, const CompiledStory& story, const std::string& file, size_t line,
            Severity level, std::string message);

// A message of the system, which keeps its fixed English wording, said in Russian with the
// original after it in brackets: "файл не найден (File not found)". A Russian message
// comes back as it is.
std::string InRussian(const std::string& message);

// Why a file of the story is not there to read ("файла story.pas нет", "story.pas — это
// папка, а не файл"), or empty when it is there.
std::string MissingFile(const CompiledStory& story, const std::string& file);
