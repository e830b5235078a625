// SPDX-License-Identifier: MIT
#pragma once

// Seeded damage to story files and battle texts, for the robustness tests: whatever comes
// out, the engine must answer with a StoryError or carry on, never anything else.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace broken {

// How many cases a robustness test runs: small by default, so that the sanitizer build stays
// fast; STORYPLAYER_FUZZ_CASES raises it for a long local run, STORYPLAYER_FUZZ_FIRST starts
// at a given case to replay one.
inline uint32_t CaseCount(uint32_t byDefault) {
  // STORYPLAYER_FUZZ_CASES, when set, replaces byDefault; a value that is not a positive number
  // (for example "abc", which atoll reads as 0, or "-5") leaves byDefault in force.
  const char* text = std::getenv("STORYPLAYER_FUZZ_CASES");
  if (text == nullptr) return byDefault;
  const long long n = std::atoll(text);
  return n > 0 ? static_cast<uint32_t>(n) : byDefault;
}
// The case to start at; unset means 0, the first case.
inline uint32_t FirstCase() {
  const char* text = std::getenv("STORYPLAYER_FUZZ_FIRST");
  return text == nullptr ? 0 : static_cast<uint32_t>(std::atoll(text));
}

// Damages text in ways drawn from one seeded 64-bit Mersenne Twister, so a seed replays the same
// damage with the same standard library. Mutate is the entry point; the other public methods are
// the draws it is built from, also open to the tests.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : gen_(seed) {}

  // 0 .. n-1 (0 for n == 0).
  size_t Below(size_t n) {
    // The distribution takes a closed range, hence the upper bound n - 1; n == 0 is answered
    // without drawing, since the range 0..-1 would be empty.
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(gen_);
  }
  // Both ends can be drawn: Between(-40, 70) yields any of 111 values.
  int32_t Between(int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(gen_);
  }
  // True with chance 1/n; OneIn(1) is always true.
  bool OneIn(size_t n) { return Below(n) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    // items must not be empty: Below(0) is 0, and index 0 of an empty vector does not exist, which
    // is why MutateOnce checks keywords before picking from it.
    return items[Below(items.size())];
  }

  // A number a story author might mistype or an attacker might choose.
  std::string OddNumber() {
    static const std::vector<std::string> kNumbers = {"0",
                                                      "-1",
                                                      "-0",
                                                      "65535",
                                                      "65536",
                                                      "-65536",
                                                      "32767",
                                                      "32768",
                                                      "-32769",
                                                      "2147483647",
                                                      "2147483648",
                                                      "-2147483648",
                                                      "-2147483649",
                                                      "4294967296",
                                                      "99999999999999999999999",
                                                      "-9223372036854775808",
                                                      "1e9",
                                                      "0x10",
                                                      "$FF",
                                                      "$FFFFFFFFF",
                                                      "1.5",
                                                      "+7",
                                                      "--3",
                                                      "00000000000000000012",
                                                      "34",
                                                      "33",
                                                      "6",
                                                      "5",
                                                      "7"};
    // A third of the time a small integer in -40..70, else an entry of the fixed list.
    if (OneIn(3)) return std::to_string(Between(-40, 70));
    return Pick(kNumbers);
  }

  // A short piece from a fixed table, inserted into a line by MutateOnce.
  std::string Noise() {
    static const std::vector<std::string> kBytes = {"\xff",
                                                    "\xfe\xff",
                                                    "\xc3",
                                                    "\xe2\x82",
                                                    "\xed\xa0\x80",
                                                    "\xf4\x90\x80\x80",
                                                    "\xc0\xaf",
                                                    "\xcf\xf0\xe8\xe2\xe5\xf2",
                                                    "\x98",
                                                    "\xa8\xb8",
                                                    std::string(1, '\0'),
                                                    "\r",
                                                    "\t",
                                                    "'",
                                                    "''",
                                                    "(",
                                                    ")",
                                                    ";",
                                                    ":=",
                                                    "[",
                                                    "]",
                                                    "{",
                                                    "}",
                                                    "\xef\xbb\xbf",
                                                    "\\",
                                                    "/",
                                                    "..",
                                                    "<p>",
                                                    "$",
                                                    "#",
                                                    ".",
                                                    ",",
                                                    " "};
    return Pick(kBytes);
  }

  // Damages a text file in 1..6 ways; keywords are lines of operators.txt worth inserting.
  std::string Mutate(std::string text, const std::vector<std::string>& keywords) {
    // Each step works on the result of the one before, so damage can pile up: a duplicated line
    // can then be truncated.
    const size_t steps = 1 + Below(6);
    for (size_t s = 0; s < steps; ++s) text = MutateOnce(std::move(text), keywords);
    return text;
  }

 private:
  // Splits on '\n' only, leaving any '\r' at a line's end. The result always has at least one
  // entry: "" gives {""}, and "a\nb\n" gives {"a", "b", ""}, whose trailing empty entry lets Join
  // give back exactly the text it was split from.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = text.find('\n', start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start));
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  // Puts '\n' only between lines, the inverse of Lines.
  static std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) text += '\n';
      text += lines[i];
    }
    return text;
  }

  // Replaces the digit run at or after pos in line (or somewhere) with replacement.
  bool ReplaceNumber(std::string& line, const std::string& replacement) {
    // Collects every maximal run of ASCII digits as (start, length); "x12y3" gives (1,2) and
    // (4,1). A sign is not part of a run, so replacing the 5 of "-5" with "-1" yields "--1".
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < line.size();) {
      if (line[i] >= '0' && line[i] <= '9') {
        size_t j = i;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
        runs.emplace_back(i, j - i);
        i = j;
      } else {
        ++i;
      }
    }
    if (runs.empty()) return false;
    // One run, chosen at random, is replaced whole; false leaves the line untouched.
    const auto& [at, len] = Pick(runs);
    line.replace(at, len, replacement);
    return true;
  }

  // Applies one of 20 equally likely cases; cases that share a label weigh more, so replacing a
  // number (7..9) is three times as likely as deleting a line.
  std::string MutateOnce(std::string text, const std::vector<std::string>& keywords) {
    std::vector<std::string> lines = Lines(text);
    const size_t n = lines.size();
    // Lines never returns an empty vector, so n is at least 1 and this index is valid; the
    // reference is used only by cases that do not insert or erase lines.
    std::string& line = lines[Below(n)];
    switch (Below(20)) {
      case 0:  // delete a line
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(Below(n)));
        break;
      case 1: {  // duplicate a line
        const size_t i = Below(n);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), lines[i]);
        break;
      }
      case 2:
        std::swap(lines[Below(n)], lines[Below(n)]);
        break;
      case 3:  // truncate a line
        line.resize(Below(line.size() + 1));
        break;
      case 4:
      case 5: {  // a keyword at a random place
        // With no keywords this case leaves the text as Join rebuilds it.
        if (keywords.empty()) break;
        line.insert(Below(line.size() + 1), Pick(keywords));
        break;
      }
      case 6:  // a keyword as a line of its own
        if (keywords.empty()) break;
        // Below(n + 1) allows inserting after the last line as well.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(Below(n + 1)), Pick(keywords));
        break;
      case 7:
      case 8:
      case 9: {  // a number made huge, negative or out of range
        const std::string number = OddNumber();
        // Up to 8 randomly chosen lines are tried; if none holds a digit the number is dropped.
        for (int tries = 0; tries < 8; ++tries) {
          if (ReplaceNumber(lines[Below(n)], number)) break;
        }
        break;
      }
      case 10: {  // a number made letters
        static const std::vector<std::string> kWords = {"abc", "x", "O", "l", "\xc0\xc1", ""};
        const std::string word = Pick(kWords);
        for (int tries = 0; tries < 8; ++tries) {
          if (ReplaceNumber(lines[Below(n)], word)) break;
        }
        break;
      }
      case 11:
      case 12:  // stray bytes
        line.insert(Below(line.size() + 1), Noise());
        break;
      case 13:  // empty file
        // One time in four the whole file becomes empty or a lone "\r\n"; otherwise only the
        // chosen line is emptied.
        if (OneIn(4)) return OneIn(2) ? std::string() : std::string("\r\n");
        line.clear();
        break;
      case 14: {  // a very long line
        const std::string unit =
            OneIn(2) ? std::string("9") : (keywords.empty() ? "a" : Pick(keywords));
        std::string longText;
        // The unit is repeated until at least 1000..30999 bytes are reached; a keyword longer than
        // one byte can overshoot by less than its length.
        const size_t length = 1000 + Below(30000);
        while (longText.size() < length) longText += unit;
        line.insert(Below(line.size() + 1), longText);
        break;
      }
      case 15:  // line ends stripped or doubled
        // Removes a trailing '\r' from every line, turning CRLF ends into bare '\n'; half the time
        // three extra '\n' are appended.
        for (auto& l : lines) {
          if (!l.empty() && l.back() == '\r') l.pop_back();
        }
        if (OneIn(2)) return Join(lines) + "\n\n\n";
        break;
      case 16: {  // a random byte overwritten
        if (text.empty()) break;
        // Works on the text as it came in, not on lines; any of the 256 byte values can land
        // there, '\0' included.
        text[Below(text.size())] = static_cast<char>(Below(256));
        return text;
      }
      case 17:  // cut short
        // Keeps a prefix of 0..size bytes, so the whole text or nothing can remain.
        return text.substr(0, Below(text.size() + 1));
      case 18:
      case 19: {  // a piece of the file elsewhere: words of the story in wrong places
        if (text.empty()) break;
        const size_t from = Below(text.size());
        // substr clamps at the end, so the copied piece holds 1..40 bytes, fewer near the end of
        // the text.
        const std::string piece = text.substr(from, 1 + Below(40));
        text.insert(Below(text.size() + 1), piece);
        return text;
      }
    }
    // Cases that return early have built their result from text; the rest changed lines, which are
    // joined back here.
    return Join(lines);
  }

  std::mt19937_64 gen_;
};

}  // namespace broken
