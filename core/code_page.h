// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// A code page of one byte a character whose lower half is ASCII, given by its upper half:
// the code point of each byte 0x80..0xFF (0 for a byte it leaves unassigned).
using HighHalf = char16_t (*)(unsigned char);

// A character the code page lacks (a surrogate pair counts as one) is written as "?".
std::string EncodeSingleByte(std::u16string_view text, HighHalf high);
// An unassigned byte becomes U+FFFD.
std::u16string DecodeSingleByte(std::string_view bytes, HighHalf high);
