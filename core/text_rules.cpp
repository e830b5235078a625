// SPDX-License-Identifier: MIT
#include "core/text_rules.h"

#include <limits>

#include "core/story_error.h"

std::u16string Substring(std::u16string_view s, int64_t start, int64_t count) {
  // The count is kept as given. For example, Substring("abcdef", -2, 3) gives "abc".
  if (start < 1) start = 1;
  if (count <= 0) return {};
  const int64_t len = static_cast<int64_t>(s.size());
  if (start > len) return {};
  // For example, with a length of 5 and a start of 4, available is 2, so a count of 10 gives "de".
  const int64_t available = len - start + 1;
  if (count > available) count = available;
  return std::u16string(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

std::u16string CharsFromTo(std::u16string_view s, int64_t a, int64_t b) {
  // When b is less than a, the count is zero or below, so the result is "". For example,
  // CharsFromTo("hello", 2, 4) is "ell".
  return Substring(s, a, b - a + 1);
}

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

bool TryStrToInt(std::u16string_view s, int32_t& value) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  bool hex = false;
  // The prefix comes after the sign, so "-$10" is 16 negated, which is -16.
  if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // A bare sign, a bare prefix or an empty string has no digits and fails.
  if (i >= s.size()) return false;
  // Hexadecimal is a 32-bit pattern (as "$FFFFFFFF" is -1); decimal must fit the signed range.
  uint64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const int d = hex ? HexDigit(s[i]) : (s[i] >= u'0' && s[i] <= u'9' ? s[i] - u'0' : -1);
    if (d < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    // The check runs after each digit, so the magnitude stays within uint64 range.
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Negation works modulo 2^32. For example, "-$1" gives the bits 0xFFFFFFFF, which is -1.
    if (negative) bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    return true;
  }
  // A negative value may reach 2147483648. Unsigned negation turns it into INT32_MIN without
  // signed overflow.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  value = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

int32_t StrToInt(std::u16string_view s) {
  int32_t value = 0;
  if (!TryStrToInt(s, value)) {
    throw StoryError("'" + U16ToUtf8(s) + "' is not a valid integer value");
  }
  return value;
}

std::u16string LowerCaseAscii(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  return out;
}

std::u16string Utf8ToU16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < s.size()) {
    const unsigned char b = byte(i);
    uint32_t cp = 0;
    size_t extra = 0;
    uint32_t min = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, extra = 1, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, extra = 2, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, extra = 3, min = 0x10000;
    } else {
      // A stray continuation byte or a lead byte of F8 or above yields one U+FFFD.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    size_t k = 1;
    for (; k <= extra; ++k) {
      // Stops early at the end of the input or at a byte that is not a continuation byte.
      if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) break;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // This rejects a truncated sequence, an overlong form, anything past U+10FFFF and a surrogate.
    // For example, C0 80 gives cp 0, which is below the minimum 0x80.
    if (k <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // For example, with E2 82 41, k is 2, so one U+FFFD is written and 41 is read next as 'A'.
      i += k;  // skip the lead byte and the continuation bytes that were valid
      continue;
    }
    i += extra + 1;
    // For example, U+1F600 minus 0x10000 is 0xF600, which gives D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string U16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::u16string IntToU16(int64_t value) {
  // to_string yields only ASCII digits and '-', so widening each char is exact.
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}
