// SPDX-License-Identifier: MIT
#include "script/presentation/test_panel.h"

#include <cstdlib>

#include "core/text_rules.h"

namespace {

void ReadCode(const char* name, std::u16string& code) {
  const char* value = std::getenv(name);
  // An unset or empty variable keeps the default, so a code is never made empty here.
  if (value != nullptr && *value != '\0') code = Utf8ToU16(value);
}

}  // namespace

TestPanelCodes ReadTestPanelCodes() {
  TestPanelCodes codes;
  ReadCode("STORYPLAYER_AUTOWIN_CODE", codes.AutoWin);
  ReadCode("STORYPLAYER_FREECAPTURE_CODE", codes.FreeCapture);
  return codes;
}

TestPanelCommand ClassifyTestPanelText(const std::u16string& text, const TestPanelCodes& codes) {
  // The codes are tested before emptiness, and AutoWin first, so text equal to both codes means
  // AutoWin.
  if (text == codes.AutoWin) return TestPanelCommand::AutoWin;
  if (text == codes.FreeCapture) return TestPanelCommand::FreeCapture;
  if (text.empty()) return TestPanelCommand::Reset;
  return TestPanelCommand::Jump;
}
