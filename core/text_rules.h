// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text rules every parsing step relies on. One character is one UTF-16 code unit and
// positions are 1-based, as in the story files' own rules.

// The count characters from 1-based position start. A start below 1 counts as 1 (the count is
// not reduced for it), a start past the end gives "", a negative count counts as 0.
std::u16string Substring(std::u16string_view s, int64_t start, int64_t count);

// Characters from position a to position b: Substring(s, a, b - a + 1).
std::u16string CharsFromTo(std::u16string_view s, int64_t a, int64_t b);

// Integer conversion: leading spaces, one sign, decimal or hexadecimal after "$", "x", "X",
// "0x", "0X", nothing after the digits, signed 32-bit range. Throws StoryError
// "'%s' is not a valid integer value".
int32_t StrToInt(std::u16string_view s);
bool TryStrToInt(std::u16string_view s, int32_t& value);

// "A".."Z" become "a".."z"; everything else, Cyrillic included, stays.
std::u16string LowerCaseAscii(std::u16string_view s);

// UTF-8 <-> UTF-16. Invalid UTF-8 becomes U+FFFD; an unpaired surrogate becomes U+FFFD.
std::u16string Utf8ToU16(std::string_view s);
std::string U16ToUtf8(std::u16string_view s);

std::u16string IntToU16(int64_t value);
