// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// Says a short line to a screen reader: a new page, a throw, an outcome, a refusal.
// Qt 6.4 has no announcement event and Orca drops name changes sent with an object, so the
// line goes through a hidden notification label of the window, shown again with new text.
// Does nothing when no screen reader listens.
void Announce(QWidget* inWindow, const QString& text);
