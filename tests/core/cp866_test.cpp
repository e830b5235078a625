// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/cp866.h"

namespace {

// Each case is checked both ways: the bytes must decode to the text, and the text must encode back
// to the same bytes.
TEST(Cp866, DecodesTheAlphabetAndBoxDrawing) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\x80\x9F\xA0\xAF\xE0\xEF", u"АЯапря"},
      {"\xF0\xF1", u"Ёё"},
      {"\xB0\xC4\xDB\xDF", u"░─█▀"},
      {"\xFC\xFF", u"№\u00A0"},
      {"story.pas", u"story.pas"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCp866(c.bytes), c.text);
    EXPECT_EQ(EncodeCp866(c.text), c.bytes);
  }
}

// A character with no byte becomes one '?', even the emoji that spans two UTF-16 units.
TEST(Cp866, EveryByteRoundTripsAndMissingCharactersBecomeQuestionMarks) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(EncodeCp866(DecodeCp866(all)), all);
  EXPECT_EQ(EncodeCp866(u"a€\U0001F600b"), "a??b");
}

}  // namespace
