// SPDX-License-Identifier: MIT
#include "player/messages/reader_message.h"

#include <QCoreApplication>

#include <string>

#include "core/story_error.h"

QString ReaderMessage(const StoryFileError& error) {
  const std::string what = error.what();
  const QString file = QString::fromStdString(error.File());
  QString text;
  // The kind chooses only the opening sentence. Any kind other than missing or denied gets the
  // general read-failure sentence, and each sentence still names the file.
  if (error.Kind() == ErrorKind::FileMissing) {
    text = QCoreApplication::translate("ReaderMessage", "Не найден файл истории «%1»");
  } else if (error.Kind() == ErrorKind::AccessDenied) {
    text = QCoreApplication::translate("ReaderMessage", "Нет доступа к файлу истории «%1»");
  } else {
    text = QCoreApplication::translate("ReaderMessage", "Не удалось прочитать файл истории «%1»");
  }
  // For example, FileMissing for story.pas with what() "No such file" gives «Не найден файл
  // истории «story.pas» (No such file)»; a translation must keep %1.
  return text.arg(file) + QStringLiteral(" (%1)").arg(QString::fromStdString(what));
}
