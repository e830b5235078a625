// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Where a window's failed event handler sends its message: a message box in the program,
// a recorder in tests.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void ReportError(const QString& message) = 0;
};
