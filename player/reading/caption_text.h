// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QString>

// No window title or choice caption shows more characters than this: a longer one cannot
// be read anyway, and laying it out on one line would keep the window busy.
inline constexpr qsizetype kCaptionLimit = 512;

// The story's text for a one-line caption: as written up to kCaptionLimit characters, a
// longer one cut there (never inside a surrogate pair) and ended with "…".
QString CaptionText(const std::u16string& text);
