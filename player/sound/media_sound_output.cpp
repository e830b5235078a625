// SPDX-License-Identifier: MIT
#include "player/sound/media_sound_output.h"

#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "core/story_error.h"
#include "player/authoring/qt_media_probe.h"
#include "script/presentation/volume.h"

namespace {

// The file's absolute path as the helper can open it. A folder named in another encoding is
// reached here through this process's own handle of it (/proc/self/fd, see LocalPath), which
// the helper does not share: the real path is read back from the system.
QByteArray HelperPath(const QString& file) {
  const std::filesystem::path bytes = QFile::encodeName(file).toStdString();
  std::error_code ec;
  std::filesystem::path path = std::filesystem::canonical(bytes, ec);
  if (ec) path = std::filesystem::absolute(bytes, ec);
  return QByteArray::fromStdString(path.native());
}

}  // namespace

MediaSoundOutput::MediaSoundOutput(QObject* parent)
    : QObject(parent),
      helper_([this](const SoundMessage& news) { Hear(news); },
              [this](const QString& why) { Lost(why); }) {}

void MediaSoundOutput::SetHandlers(CompletionHandler completed, FailureHandler failed) {
  completed_ = std::move(completed);
  failed_ = std::move(failed);
}

void MediaSoundOutput::Play(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) {
    throw StoryError(QCoreApplication::translate("MediaSoundOutput", "Не найден звуковой файл «%1»")
                         .arg(file)
                         .toStdString());
  }
  // A file that is no sound at all is named now, with the page, as a missing one is.
  const std::string fault = QtMediaProbe().SoundFault(QFile::encodeName(file).toStdString());
  if (!fault.empty()) {
    throw StoryError(
        QCoreApplication::translate("MediaSoundOutput", "Не удалось проиграть звук «%1»: %2")
            .arg(file, QString::fromStdString(fault))
            .toStdString());
  }
  const QByteArray path = HelperPath(file);
  if (!LocalFileUrl(path) && !QFile(file).open(QIODevice::ReadOnly)) {
    throw StoryError(QCoreApplication::translate("MediaSoundOutput", "Не найден звуковой файл «%1»")
                         .arg(file)
                         .toStdString());
  }
  file_ = file;
  failedFile_ = false;
  pendingPath_ = path;
  if (!pending_ && !held_) QTimer::singleShot(0, this, [this] { StartPending(); });
  pending_ = true;
}

void MediaSoundOutput::StartPending() {
  if (!pending_ || held_) return;
  pending_ = false;
  if (!helper_.Running()) {
    helper_.Start();
    if (!helper_.Running()) return;
    if (volume_) helper_.Send({SoundMessage::Kind::Volume, 0, {}, *volume_});
  }
  playing_ = ++plays_;
  helper_.Send({SoundMessage::Kind::Play, playing_, pendingPath_, 0});
}

void MediaSoundOutput::Hear(const SoundMessage& news) {
  if (news.Number != playing_ || playing_ == 0) return;  // a file stopped or replaced since
  if (news.What == SoundMessage::Kind::Ended) {
    if (completed_) completed_(true);
    return;
  }
  // GStreamer may follow one failure with more for the same file: one message.
  if (failedFile_ || !failed_) return;
  failedFile_ = true;
  failed_(QCoreApplication::translate("MediaSoundOutput", "Не удалось проиграть звук «%1»: %2")
              .arg(file_, QString::fromUtf8(news.Bytes)));
}

void MediaSoundOutput::Lost(const QString& why) {
  playing_ = 0;
  if (toldLost_ || !failed_) return;
  toldLost_ = true;
  failed_(QCoreApplication::translate("MediaSoundOutput", "Звук недоступен: %1").arg(why));
}

void MediaSoundOutput::Replay() {
  if (playing_ != 0) helper_.Send({SoundMessage::Kind::Replay, 0, {}, 0});
}

void MediaSoundOutput::Stop() {
  pending_ = false;
  pendingPath_.clear();
  playing_ = 0;
  helper_.Send({SoundMessage::Kind::Stop, 0, {}, 0});
}

void MediaSoundOutput::SetVolume(uint16_t volL, uint16_t volR) {
  volume_ = OutputVolume(volL, volR);
  helper_.Send({SoundMessage::Kind::Volume, 0, {}, *volume_});
}

void MediaSoundOutput::Hold() {
  held_ = true;
}

void MediaSoundOutput::ReleaseHold() {
  if (!held_) return;
  held_ = false;
  if (pending_) QTimer::singleShot(0, this, [this] { StartPending(); });
}
