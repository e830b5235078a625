// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The hidden test panel's two access codes. They are settings, read once at start from
// STORYPLAYER_AUTOWIN_CODE and STORYPLAYER_FREECAPTURE_CODE; unset or empty keeps the
// defaults.
struct TestPanelCodes {
  std::u16string AutoWin = u"ruvex";
  std::u16string FreeCapture = u"tombar";
};

TestPanelCodes ReadTestPanelCodes();

enum class TestPanelCommand {
  AutoWin,      // every battle counts as won
  FreeCapture,  // the map accepts any region
  Reset,        // empty text: both modes off
  Jump,         // anything else: a block number
};

// Codes are compared exactly: case and blanks count.
TestPanelCommand ClassifyTestPanelText(const std::u16string& text, const TestPanelCodes& codes);
