// SPDX-License-Identifier: MIT
// A code block's lines as a story author may write them: conditions, assignments, jumps
// and choices switched off, run against a few variables and a small block table.
#include <string>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "fuzz_support.h"
#include "script/interpreter/code_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoryModel model;
  model.Operators = fuzz::DemoKeywords();
  model.Operators.push_back(u"Pages");
  model.Variables = {{u"CurrentBlock", 0}, {u"Level", 3}, {u"Gold", -7}, {u"Keys", 2147483647}};
  model.Blocks.assign(4, TBlock{});
  for (TBlock& b : model.Blocks) b.Init(7);
  model.Blocks[0].Code();
  model.Blocks[1].AddNext(u"a", 2, false);
  model.Blocks[1].AddNext(u"b", 3, false);
  try {
    for (std::string_view line : fuzz::Cut(fuzz::Bytes(data, size), "\n")) {
      model.Blocks[0].AddText(model.Operators, Utf8ToU16(line), true);
    }
    model.Blocks[0].AddNext(u"next", 1, false);
    model.CurrentBlock = 0;
    EvaluateCodeBlock(model);
    // A second run sees the lines a holding condition shortened.
    model.CurrentBlock = 0;
    EvaluateCodeBlock(model);
  } catch (const StoryError&) {
  }
  return 0;
}
