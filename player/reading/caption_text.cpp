// SPDX-License-Identifier: MIT
#include "player/reading/caption_text.h"

QString CaptionText(const std::u16string& text) {
  if (text.size() <= static_cast<size_t>(kCaptionLimit)) return QString::fromStdU16String(text);
  qsizetype cut = kCaptionLimit - 1;
  // For example, a 600-unit text gives cut 511, or 510 when unit 510 opens a surrogate pair; with
  // the ellipsis this stays within 512.
  if (QChar::isHighSurrogate(text[static_cast<size_t>(cut) - 1])) --cut;
  return QString::fromUtf16(text.data(), cut) + QChar(0x2026);
}
