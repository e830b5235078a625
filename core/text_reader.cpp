// SPDX-License-Identifier: MIT
#include "core/text_reader.h"

#include "core/story_error.h"
#include "core/text_rules.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

TextReader::TextReader(std::string bytes) : bytes_(std::move(bytes)) {}

bool TextReader::Eof() const {
  return pos_ >= bytes_.size();
}

bool TextReader::Eoln() const {
  size_t p = pos_;
  while (p < bytes_.size() && IsBlank(bytes_[p])) ++p;
  return p >= bytes_.size() || IsLineEnd(bytes_[p]);
}

int64_t TextReader::ReadInteger() {
  // Skips blanks and line breaks before the number. Only LF advances the line count, so a CR LF
  // pair counts once and a lone CR counts as no line.
  while (pos_ < bytes_.size() && (IsBlank(bytes_[pos_]) || IsLineEnd(bytes_[pos_]))) {
    if (bytes_[pos_] == '\n') ++line_;
    ++pos_;
  }
  // Running out of input before a token gives 0, not an error.
  if (Eof()) return 0;
  const size_t start = pos_;
  while (pos_ < bytes_.size() && !IsBlank(bytes_[pos_]) && !IsLineEnd(bytes_[pos_])) ++pos_;
  const std::string token = bytes_.substr(start, pos_ - start);
  int32_t value = 0;
  std::u16string text(token.begin(), token.end());
  // The token holds no blanks, so TryStrToInt sees exactly one word, signed or in hexadecimal.
  if (TryStrToInt(text, value)) return value;
  // Unsigned 32-bit values (a region's combination) are valid too.
  uint64_t magnitude = 0;
  bool digits = !token.empty();
  for (const char c : token) {
    // The bound is checked before each multiply, so one more digit can never overflow 64 bits. For
    // example, "4294967295" is returned as 4294967295, while "4294967296" and "-5" fall through to
    // the throw.
    if (c < '0' || c > '9' || magnitude > 0xFFFFFFFFull) {
      digits = false;
      break;
    }
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  }
  if (digits && magnitude <= 0xFFFFFFFFull) return static_cast<int64_t>(magnitude);
  throw StoryError("Invalid numeric input");
}

std::string TextReader::ReadLine() {
  const size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
  size_t stop = pos_;
  // A CR just before the LF is dropped from the line.
  if (stop > start && bytes_[stop - 1] == '\r') --stop;
  // A last line without a terminator leaves the line count unchanged.
  if (pos_ < bytes_.size()) {
    ++pos_;
    ++line_;
  }
  return bytes_.substr(start, stop - start);
}

void TextReader::SkipLine() {
  ReadLine();
}
