// SPDX-License-Identifier: MIT
#include "core/cp866.h"

#include <array>

namespace {

// Code points of bytes 0xB0..0xDF (box drawing) and 0xF0..0xFF.
constexpr std::array<char16_t, 48> kBoxes = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
// These are the code points of bytes 0xF0..0xFF, indexed by b - 0xF0. Together with kBoxes they
// cover the 64 upper bytes that no arithmetic run gives.
constexpr std::array<char16_t, 16> kTail = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457,
                                            0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
                                            0x2116, 0x00A4, 0x25A0, 0x00A0};

// The comparisons pick one of four runs in order: 0x80..0xAF, 0xB0..0xDF, 0xE0..0xEF and
// 0xF0..0xFF. For example, 0xE5 gives 0x0440 + 5 = 0x0445. Callers pass only bytes of at least
// 0x80.
char16_t HighChar(unsigned char b) {
  if (b < 0xB0) return static_cast<char16_t>(0x0410 + (b - 0x80));  // А..Я, а..п
  if (b < 0xE0) return kBoxes[b - 0xB0];
  if (b < 0xF0) return static_cast<char16_t>(0x0440 + (b - 0xE0));  // р..я
  return kTail[b - 0xF0];
}

}  // namespace

std::u16string DecodeCp866(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // No byte maps to 0, so unlike cp1251 no U+FFFD replacement is needed.
    out.push_back(b < 0x80 ? char16_t{b} : HighChar(b));
  }
  return out;
}

std::string EncodeCp866(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // The pair is consumed as one unit, and its high half then goes on to the scan below. The scan
    // finds no byte for it and writes a single "?".
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;
    }
    char found = '?';
    // The lowest matching byte wins, and a character outside the code page stays "?".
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
