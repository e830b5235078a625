// SPDX-License-Identifier: MIT
#include "core/code_page.h"

std::string EncodeSingleByte(std::u16string_view text, HighHalf high) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // A high surrogate followed by a low one is taken as one character, so a pair such as U+1F600
    // (two UTF-16 units) gives one "?" rather than two.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // one character outside the code page, one "?"
      out.push_back('?');
      continue;
    }
    char found = '?';
    // This is a linear scan of the 128 upper bytes, and the lowest matching byte wins. Here c is
    // at least 0x80, so an unassigned byte (0) can never match it.
    for (int b = 0x80; b <= 0xFF; ++b) {
      if (high(static_cast<unsigned char>(b)) == c) {
        found = static_cast<char>(b);
        break;
      }
    }
    out.push_back(found);
  }
  return out;
}

std::u16string DecodeSingleByte(std::string_view bytes, HighHalf high) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(b);
    } else {
      const char16_t c = high(b);
      out.push_back(c ? c : char16_t{0xFFFD});
    }
  }
  return out;
}
