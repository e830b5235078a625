// SPDX-License-Identifier: MIT
#include "player/reader_message.h"

#include <string>

#include "core/story_error.h"

QString ReaderMessage(const StoryFileError& error) {
  const std::string what = error.what();
  const QString file = QString::fromStdString(error.File());
  QString text;
  // Only the opening sentence depends on the kind; anything other than missing or denied falls to
  // the general read-failure sentence.
  if (error.Kind() == ErrorKind::FileMissing) {
    text = QStringLiteral("Не найден файл истории «%1»");
  } else if (error.Kind() == ErrorKind::AccessDenied) {
    text = QStringLiteral("Нет доступа к файлу истории «%1»");
  } else {
    text = QStringLiteral("Не удалось прочитать файл истории «%1»");
  }
  // The system's what() text is kept unchanged in brackets after the named file.
  return text.arg(file) + QStringLiteral(" (%1)").arg(QString::fromStdString(what));
}
