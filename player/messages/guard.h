// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <utility>

#include <QString>

#include "core/story_error.h"
#include "player/messages/error_reporter.h"
#include "player/messages/reader_message.h"

// Runs an event handler's body. A failure stops the body there and its message goes to the
// reporter; the window stays as far as the body got. Returns false after a failure.
template <class Body>
bool Guarded(ErrorReporter& errors, Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (const StoryFileError& e) {
    errors.ReportError(ReaderMessage(e));
  } catch (const StoryError& e) {
    errors.ReportError(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    errors.ReportError(QString::fromUtf8(e.what()));
  }
  return false;
}
