// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "author/story_tree.h"

// Where, in story.pas, the compiler took each part of a block from. Lines are indices into
// Story; kNone when no line did.
inline constexpr size_t kNoLine = CompileReport::kNone;

// The first line that names block b.
size_t FirstLineOf(const CompiledStory& story, int64_t b);
// The nth (from 0) line of block b settled by the kind keyword.
size_t NthKindLine(const CompiledStory& story, int64_t b, int kind, size_t nth);
// The last line of block b settled by the kind keyword, or carrying it as a mark.
size_t LastKindLine(const CompiledStory& story, int64_t b, int kind);
// The line that text line t of block b came from.
size_t TextLineOf(const CompiledStory& story, int64_t b, size_t t);

// The target of the choice on line as the author wrote it ("-1"), cut as the compiler cuts
// it; the stored number when the line gives no number that wraps to it.
std::string ChoiceTargetText(const CompiledStory& story, size_t line, uint16_t stored);

// Keyword k as the author's operators.txt spells it: "«program» (слово 13)".
std::string WordName(const CompiledStory& story, int k);

// The line as the author wrote it, trimmed and cut short for a message.
std::string Quoted(const CompiledStory& story, size_t line);
