// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include "player/screen_reader/announcer.h"

// Says a line to a screen reader (Announce) and keeps it on the window as "spokenLine": the
// announcer stays silent where no screen reader listens, and the windows' tests read it there.
inline void SayToReader(QWidget* inWindow, const QString& text) {
  if (inWindow == nullptr) return;
  inWindow->window()->setProperty("spokenLine", text);
  Announce(inWindow, text);
}
