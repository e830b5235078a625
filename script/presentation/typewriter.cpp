// SPDX-License-Identifier: MIT
#include "script/presentation/typewriter.h"

#include "core/keyword_table.h"
#include "core/text_rules.h"

TypewriterStep TypewriterTick(const std::vector<std::u16string>& L, bool ByWords,
                              uint32_t& TextPosition, uint32_t& LinePosition) {
  TypewriterStep step;
  if (LinePosition >= L.size()) {
    step.Finished = true;
    return step;
  }
  const std::u16string& line = L[LinePosition];
  if (ByWords) {
    // a is the blank's 1-based position, so the next tick starts just after it: "ab cd" from 1
    // gives "ab " and then TextPosition 4.
    const int a = FindSpaceBar(line, TextPosition, false);
    if (a != -1) {
      step.Append = CharsFromTo(line, TextPosition, a);
      TextPosition = static_cast<uint32_t>(a) + 1;
      return step;
    }
    // When no blank is left, the rest of the line and the line break come in one tick.
    step.Append = Substring(line, TextPosition, static_cast<int64_t>(line.size()));
  } else if (TextPosition <= line.size()) {
    step.Append = line.substr(TextPosition - 1, 1);
    ++TextPosition;
    return step;
  }
  step.NewLine = true;
  TextPosition = 1;
  ++LinePosition;
  return step;
}
