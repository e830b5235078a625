// SPDX-License-Identifier: MIT
// The cuts shared by the compiler and the interpreter: pieces of a line taken at fixed
// offsets from where keywords begin.
#include "script/compiler/line_cuts.h"
#include "core/text_rules.h"

int32_t GetNumBlock(const Keywords& Operators, std::u16string_view S) {
  return StrToInt(CharsFromTo(S, int64_t{FirstOperator(Operators, S, kw::BlockNumberOpen)} + 1,
                              int64_t{FirstOperator(Operators, S, kw::BlockNumberClose)} - 1));
}

std::u16string GetStrInParenthesis(const Keywords& Operators, std::u16string_view S, int64_t i) {
  return CharsFromTo(S, FirstOperator(Operators, S, kw::ArgOpen) + 1 + i,
                     FirstOperator(Operators, S, kw::ArgClose) - 1 - i);
}

int32_t ParseBulkNumber(const Keywords& Operators, std::u16string_view S, int64_t A, int Num) {
  const int64_t b = FirstOperator(Operators, S, Num);
  if (A >= 0 && b >= 0 && A + 1 < b) return StrToInt(CharsFromTo(S, A + 1, b - 1));
  return -1;
}

int32_t ParseNumber(const Keywords& Operators, std::u16string_view S) {
  return ParseBulkNumber(Operators, S, int64_t{FirstOperator(Operators, S, kw::Assign)} + 1,
                         kw::StatementEnd);
}
