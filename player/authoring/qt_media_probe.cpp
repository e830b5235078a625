// SPDX-License-Identifier: MIT
#include "player/authoring/qt_media_probe.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMimeType>

#include "core/text_file.h"

namespace {

QString QtName(const std::filesystem::path& file) {
  return QFile::decodeName(QByteArray::fromStdString(file.native()));
}

// The heads of the sound files stories use. The system's type database, slow to load before
// the first page, is asked only about others.
bool KnownSoundHead(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = in.read(12);
  return (head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") || head.startsWith("fLaC") ||
         head.startsWith("ID3");
}

}  // namespace

std::string QtMediaProbe::PictureFault(const std::filesystem::path& file) {
  // A file that cannot be read is no "unsupported format": the system's reason is told.
  const std::string unreadable = ReadFault(file.native());
  if (!unreadable.empty()) return "файл не читается (" + unreadable + ")";
  QImageReader reader(QtName(file));
  reader.setDecideFormatFromContent(true);
  if (reader.read().isNull()) {
    return "нужен файл BMP, JPEG или PNG (" + reader.errorString().toStdString() + ")";
  }
  return {};
}

std::string QtMediaProbe::SoundFault(const std::filesystem::path& file) {
  const QFileInfo info(QtName(file));
  if (!info.isFile()) return "это не файл";
  if (!info.isReadable()) return "файл не читается";
  // Read failures would otherwise be named by the type of what was read: nothing.
  const std::string unreadable = ReadFault(file.native());
  if (!unreadable.empty()) return "файл не читается (" + unreadable + ")";
  if (info.size() == 0) return "файл пуст";
  if (KnownSoundHead(info.filePath())) return {};
  const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
  if (!type.name().startsWith(QLatin1String("audio/")) &&
      !type.name().startsWith(QLatin1String("video/"))) {
    return "это не звук, а " + type.name().toStdString();
  }
  return {};
}
