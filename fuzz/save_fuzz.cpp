// SPDX-License-Identifier: MIT
// save.txt as any folder may hold it. What was read must also survive being written and read
// again unchanged: the reader's progress must not drift from one session to the next.
#include <cstdlib>
#include <string>

#include "core/save_file.h"
#include "core/story_error.h"
#include "fuzz_support.h"

namespace {

StoryModel FreshModel() {
  StoryModel model;
  model.Operators = fuzz::DemoKeywords();
  model.Variables = {{u"CurrentBlock", 0}, {u"Level", 0}, {u"Gold", 0}, {u"Keys", 0}, {u"Luck", 0}};
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz::WriteScratch("save.txt", fuzz::Bytes(data, size));
  StoryModel model = FreshModel();
  try {
    BLoad(model, file);
  } catch (const StoryError&) {
    return 0;
  }
  // SaveText, not BSave: the bytes without a synced write keep the target fast.
  const std::string first = SaveText(model).Bytes;
  StoryModel reread = FreshModel();
  BLoad(reread, fuzz::WriteScratch("again.txt", first));
  if (SaveText(reread).Bytes != first) std::abort();
  return 0;
}
