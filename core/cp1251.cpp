// SPDX-License-Identifier: MIT
#include "core/cp1251.h"

#include <array>

namespace {

// Code points of bytes 0x80..0xFF; 0 marks the one unassigned byte (0x98).
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Bytes 0xC0..0xFF map in one run to consecutive code points, so only 0x80..0xBF need the 64-entry
// table. The function expects b to be at least 0x80, since b - 0x80 indexes that table.
char16_t HighChar(unsigned char b) {
  if (b >= 0xC0) return static_cast<char16_t>(0x0410 + (b - 0xC0));  // А..я
  return kHigh[b - 0x80];
}

}  // namespace

std::u16string DecodeCp1251(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(b);
    } else {
      const char16_t c = HighChar(b);
      // HighChar gives 0 only for the unassigned byte, and that byte decodes to U+FFFD. Encoding
      // U+FFFD finds no byte for it, so the round trip writes "?" and not the byte it came from.
      out.push_back(c ? c : char16_t{0xFFFD});
    }
  }
  return out;
}

std::string EncodeCp1251(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // one character outside the code page, one "?"
      out.push_back('?');
      continue;
    }
    char found = '?';
    // Each non-ASCII character costs a scan of up to 128 bytes. A character decoded from byte b
    // encodes back to b, since the scan finds the same entry.
    for (int b = 0x80; b <= 0xFF; ++b) {
      if (HighChar(static_cast<unsigned char>(b)) == c) {
        found = static_cast<char>(b);
        break;
      }
    }
    out.push_back(found);
  }
  return out;
}

bool FitsCp1251(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c < 0x80) continue;
    bool found = false;
    // Each unit is checked on its own here, so a surrogate pair fails at its first half, while
    // EncodeCp1251 writes it as one "?".
    for (int b = 0x80; b <= 0xFF && !found; ++b)
      found = HighChar(static_cast<unsigned char>(b)) == c;
    if (!found) return false;  // a surrogate half is never in the table either
  }
  return true;
}
