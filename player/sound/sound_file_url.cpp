// SPDX-License-Identifier: MIT
#include "player/sound/sound_file_url.h"

#include <QFile>

// Bytes that do not survive decoding and encoding back unchanged get no URL.
std::optional<QUrl> LocalFileUrl(const QByteArray& path) {
  const QString name = QFile::decodeName(path);
  if (QFile::encodeName(name) != path) return std::nullopt;
  return QUrl::fromLocalFile(name);
}
