// SPDX-License-Identifier: MIT
#include "core/keyword_table.h"

#include <algorithm>

#include "core/text_rules.h"

int FindText(std::u16string_view S, std::u16string_view K, int64_t pos, bool LowerCaseFlag) {
  if (K.empty() || S.size() < 2) return -1;
  std::u16string lowered;
  if (LowerCaseFlag) {
    lowered = LowerCaseAscii(S);
    S = lowered;
  }
  // last is the final 1-based start at which K still fits. For a 10-character S and a 3-character
  // K, starts 1..8 are tried, and a pos below 1 starts at 1.
  const int64_t last = static_cast<int64_t>(S.size()) - static_cast<int64_t>(K.size()) + 1;
  for (int64_t i = std::max<int64_t>(pos, 1); i <= last; ++i) {
    if (S.compare(static_cast<size_t>(i - 1), K.size(), K) == 0) return static_cast<int>(i);
  }
  return -1;
}

int FindOperator(const Keywords& Operators, std::u16string_view S, int Number, int64_t pos,
                 bool LowerCaseFlag) {
  // The index is checked first, so a short operators.txt makes a keyword simply absent rather than
  // read out of range.
  if (Number < 0 || static_cast<size_t>(Number) >= Operators.size()) return -1;
  return FindText(S, Operators[static_cast<size_t>(Number)], pos, LowerCaseFlag);
}

int FindStrWithOperator(const Keywords& Operators, const std::vector<std::u16string>& Dump,
                        int Number) {
  for (size_t i = 0; i < Dump.size(); ++i) {
    if (FindOperator(Operators, Dump[i], Number, 1, false) != -1) return static_cast<int>(i);
  }
  return -1;
}

std::u16string GetStringWithOperator(const Keywords& Operators, std::u16string_view S, int Number,
                                     int64_t P) {
  const int p = FindOperator(Operators, S, Number, P, false);
  if (p == -1) return {};
  // The search for the closing occurrence runs only on what follows the opening one's position;
  // when no closing one follows, the whole rest is returned.
  const std::u16string rest = Substring(S, p + 1, static_cast<int64_t>(S.size()));
  const int q = FindOperator(Operators, rest, Number, 1, false);
  if (q == -1) return rest;
  return CharsFromTo(rest, 1, q - 1);
}

namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

}  // namespace

int ToCycle(std::u16string_view S, int64_t N) {
  const int64_t len = static_cast<int64_t>(S.size());
  // A negative N asks for the first non-blank character from the start instead of the next blank.
  if (N < 0) {
    for (int64_t i = 1; i <= len; ++i) {
      if (!IsBlank(S[static_cast<size_t>(i - 1)])) return static_cast<int>(i);
    }
    return -1;
  }
  for (int64_t i = std::max<int64_t>(N, 1); i <= len; ++i) {
    if (IsBlank(S[static_cast<size_t>(i - 1)])) return static_cast<int>(i);
  }
  // No blank from N onward gives one past the end, which FindSpaceBar turns into -1.
  return static_cast<int>(len + 1);
}

int DowntoCycle(std::u16string_view S, int64_t N) {
  const int64_t len = static_cast<int64_t>(S.size());
  if (N < 0) {
    for (int64_t i = len; i >= 1; --i) {
      if (!IsBlank(S[static_cast<size_t>(i - 1)])) return static_cast<int>(i);
    }
    return -1;
  }
  // N is clamped to the line's length before scanning back to the nearest blank. Finding none
  // gives 1, the line's start, not -1.
  for (int64_t i = std::min(N, len); i >= 1; --i) {
    if (IsBlank(S[static_cast<size_t>(i - 1)])) return static_cast<int>(i);
  }
  return 1;
}

int FindSpaceBar(std::u16string_view S, int64_t Pos, bool Invert) {
  const int r = Invert ? DowntoCycle(S, Pos) : ToCycle(S, Pos);
  // Only the forward scan can go past the end. In "ab cd" with Pos 4, ToCycle finds no blank at 4
  // or 5 and gives 6, which is reported as -1.
  return r > static_cast<int64_t>(S.size()) ? -1 : r;
}
