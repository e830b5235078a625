// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads a line-oriented 8-bit text file the way save.txt and map.txt are read: integers that
// skip blanks and line breaks before them and give 0 at the end of the file, and whole lines.
class TextReader {
 public:
  explicit TextReader(std::string bytes);

  bool Eof() const;
  // True at a line end or at the end of the file. Blanks before the line end count as the
  // line end, so a trailing blank never pulls the next line's numbers into this one.
  bool Eoln() const;
  // The next whitespace-delimited integer; 0 at the end of the file.
  // Throws StoryError "Invalid numeric input" for anything else.
  int64_t ReadInteger();
  // The rest of the current line (without its terminator) and moves to the next line.
  std::string ReadLine();
  // Skips the rest of the current line.
  void SkipLine();
  // 1-based number of the line the next read starts on.
  int LineNumber() const { return line_; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
  int line_ = 1;
};
