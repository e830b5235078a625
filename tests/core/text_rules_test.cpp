// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "support/thrown.h"

namespace {

TEST(Substring, ClampsLikeTheScriptRules) {
  struct Case {
    int64_t start, count;
    std::u16string expected;
  };
  // Start is 1-based and raised to 1, so 0 and -5 act as 1. Count is cut at the end, so start 5
  // with count 10 gives ef. A start past the end, or a count of zero or less, gives an empty
  // string.
  const Case cases[] = {
      {1, 3, u"abc"}, {0, 3, u"abc"}, {-5, 3, u"abc"}, {5, 10, u"ef"},
      {7, 2, u""},    {6, 1, u"f"},   {2, -1, u""},    {2, 0, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Substring(u"abcdef", c.start, c.count), c.expected)
        << "start " << c.start << " count " << c.count;
  }
  // CharsFromTo counts both ends, so 2 to 4 is bcd, and a reversed range is empty.
  EXPECT_EQ(CharsFromTo(u"abcdef", 2, 4), u"bcd");
  EXPECT_EQ(CharsFromTo(u"abcdef", 4, 2), u"");
}

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    std::u16string text;
    int32_t value;
  };
  // Leading blanks and a sign are allowed. $, x, X, 0x and 0X mark hexadecimal, which may carry a
  // sign too. Hex covers all 32 bits, so $FFFFFFFF is -1, while decimal must fit int32_t.
  const Case cases[] = {
      {u"42", 42},
      {u"   42", 42},
      {u"-7", -7},
      {u"+7", 7},
      {u"$1F", 31},
      {u"x1f", 31},
      {u"X10", 16},
      {u"0x10", 16},
      {u"0X10", 16},
      {u"-$10", -16},
      {u"0", 0},
      {u"007", 7},
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"$FFFFFFFF", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToInt(c.text), c.value) << U16ToUtf8(c.text);
  }
}

TEST(StrToInt, RejectsEverythingElseNamingTheText) {
  // Only leading spaces are skipped, so a tab before or a blank after the digits fails. So do a
  // lone sign or prefix, a decimal past int32_t, hex past 32 bits, a fraction and Cyrillic
  // letters.
  const std::u16string bad[] = {u"",    u" ",   u"4 ", u"\t4", u"2147483648", u"-2147483649",
                                u"4a",  u"--4", u"+",  u"$",   u"0x",         u"$1FFFFFFFF",
                                u"1.5", u"пять"};
  for (const auto& text : bad) {
    SCOPED_TRACE(U16ToUtf8(text));
    EXPECT_EQ(ThrownMessage([&] { StrToInt(text); }),
              "'" + U16ToUtf8(text) + "' is not a valid integer value");
  }
}

TEST(LowerCaseAscii, LowersLatinCapitalsOnly) {
  // Only A to Z change; '@' and '[', which sit on either side of that range, stay as they are, and
  // so does Cyrillic.
  EXPECT_EQ(LowerCaseAscii(u"BEGIN Начало Zz@["), u"begin Начало zz@[");
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // Each broken sequence yields one U+FFFD. In the third case a byte that cannot continue the
  // sequence, '(', is then read again as itself.
  const Case cases[] = {
      {"abc", u"abc"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", u"При"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC3\x28", u"\uFFFD("},
      {"\xE2\x82", u"\uFFFD"},
      {"\xC0\xAF", u"\uFFFD"},
      {"\xFF"
       "a",
       u"\uFFFDa"},
      {"\xED\xA0\x80", u"\uFFFD"},  // an encoded surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToU16(c.bytes), c.text) << c.bytes;
  }
  EXPECT_EQ(U16ToUtf8(u"При \U0001F600"), "\xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x98\x80");
  // A lone surrogate is written as the three UTF-8 bytes of U+FFFD.
  EXPECT_EQ(U16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
