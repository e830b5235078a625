// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// What the compiler did with the lines of story.pas, for the authors' checker. Only a tool
// asks for it; the player compiles without one. Line numbers are indices into Story.
struct CompileReport {
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  // A block line: the block it names, the kind keyword that settled it (0 when none of the
  // first seven did; then Marks holds the map, code, game and sound marks it carried).
  struct BlockLine {
    size_t Line = 0;
    int32_t Block = 0;
    int Kind = 0;
    std::vector<int> Marks;
    bool InStory = false;  // the block exists
  };
  // An element line: the element it names, and whether it set anything there.
  struct ElementLine {
    size_t Line = 0;
    int64_t Element = 0;
    bool Set = false;
    bool Bounded = false;  // a position or size no screen can show, cut to what one can
  };
  // A text body: the text-start line, and the line of its end mark ("');"), kNone when the
  // story ended first.
  struct TextBody {
    size_t Start = 0;
    int32_t Block = 0;
    size_t End = kNone;
  };

  size_t Header = kNone;
  size_t BlockArray = kNone;
  std::vector<size_t> Declarations;
  // The first line after the declarations, which ended them.
  size_t DeclarationsEnd = kNone;
  size_t BlockCount = kNone;
  // A block-array or variable line without its declaration mark, where the compile stopped.
  size_t StoppedAt = kNone;
  std::vector<BlockLine> BlockLines;
  std::vector<ElementLine> ElementLines;
  std::vector<TextBody> TextBodies;
  // The line being compiled (the block-count line, then each body line): where an error of
  // the compile stands.
  size_t Line = kNone;
};
