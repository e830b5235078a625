// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "player/messages/error_reporter.h"

// Shows a failed handler's message in a message box over the given window.
class MessageBoxReporter : public ErrorReporter {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ReportError(const QString& message) override;

 private:
  QWidget* parent_ = nullptr;
};
