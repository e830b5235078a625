// SPDX-License-Identifier: MIT
#include "player/message_box_reporter.h"

#include <QMessageBox>

// Shows the message and returns only after the reader closes the box.
void MessageBoxReporter::ReportError(const QString& message) {
  QMessageBox::critical(parent_, QStringLiteral("Ошибка"), message);
}
