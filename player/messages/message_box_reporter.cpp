// SPDX-License-Identifier: MIT
#include "player/messages/message_box_reporter.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

void MessageBoxReporter::ReportError(const QString& message) {
  QMessageBox box(QMessageBox::Critical,
                  QCoreApplication::translate("MessageBoxReporter", "Ошибка"), message,
                  QMessageBox::Ok, parent_);
  // Qt's Russian leaves this one in Latin letters.
  box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("MessageBoxReporter", "ОК"));
  box.exec();
}
