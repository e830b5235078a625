/*
 * Plays the page sound. Play checks the file at once and throws StoryError for a missing,
 * unreadable or non-sound file; it then queues the file as a URL or as an open file and starts it
 * from the event loop. StartPending gets the device through Device, which loads it on first use,
 * installs the completion and failure handlers and applies any volume set earlier. Several Play
 * calls before the loop runs collapse into one start of the last file, and Stop cancels whatever
 * is queued.
 */
#include "player/media_sound_output.h"

#include <filesystem>
#include <system_error>

#include <QFileInfo>
#include <QTimer>

#include "core/story_error.h"
#include "player/media_probe.h"
#include "player/sound_module.h"
#include "script/volume.h"

std::optional<QUrl> LocalFileUrl(const QByteArray& path) {
  const QString name = QFile::decodeName(path);
  // A name that does not encode back to the same bytes cannot become a URL without losing them, so
  // no URL is given.
  if (QFile::encodeName(name) != path) return std::nullopt;
  return QUrl::fromLocalFile(name);
}

MediaSoundOutput::MediaSoundOutput(QObject* parent) : QObject(parent) {}

SoundDevice* MediaSoundOutput::Device() {
  // Loading is tried once: after a failure, unavailable_ keeps returning null with no retry and no
  // second report.
  if (player_ || unavailable_) return player_.get();
  QString why;
  player_ = LoadSoundDevice(why);
  if (!player_) {
    unavailable_ = true;
    if (failed_) failed_(QStringLiteral("Звук недоступен: %1").arg(why));
    return nullptr;
  }
  if (volume_) player_->SetVolume(*volume_);
  player_->SetHandlers(
      [this] {
        // The end of the file reports success; completed_ is read at call time, so a later
        // SetHandlers takes effect.
        if (completed_) completed_(true);
      },
      [this](const QString& text) {
        // GStreamer may follow one failure with more for the same file: one message.
        if (failedFile_ || !failed_) return;
        failedFile_ = true;
        failed_(QStringLiteral("Не удалось проиграть звук «%1»: %2").arg(file_, text));
      });
  return player_.get();
}

void MediaSoundOutput::SetHandlers(CompletionHandler completed, FailureHandler failed) {
  completed_ = std::move(completed);
  failed_ = std::move(failed);
}

void MediaSoundOutput::Play(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) {
    throw StoryError(QStringLiteral("Не найден звуковой файл «%1»").arg(file).toStdString());
  }
  // A file that is no sound at all is named now, with the page, as a missing one is.
  const std::string fault = QtMediaProbe().SoundFault(QFile::encodeName(file).toStdString());
  if (!fault.empty()) {
    throw StoryError(QStringLiteral("Не удалось проиграть звук «%1»: %2")
                         .arg(file, QString::fromStdString(fault))
                         .toStdString());
  }
  // The path from the file system's own bytes: Qt's name for the working folder loses the
  // bytes that are not in the system's encoding.
  std::error_code ec;
  const std::filesystem::path absolute =
      std::filesystem::absolute(QFile::encodeName(file).toStdString(), ec);
  std::optional<QUrl> url;
  // When the absolute path fails or cannot be a URL, the file is read through a QFile instead.
  if (!ec) url = LocalFileUrl(QByteArray::fromStdString(absolute.native()));
  std::unique_ptr<QFile> device;
  if (!url) {
    device = std::make_unique<QFile>(file);
    if (!device->open(QIODevice::ReadOnly)) {
      throw StoryError(QStringLiteral("Не найден звуковой файл «%1»").arg(file).toStdString());
    }
  }
  file_ = file;
  failedFile_ = false;
  pendingUrl_ = std::move(url);
  pendingDevice_ = std::move(device);
  // Only one timer is queued; a Play before it fires just replaces the pending source.
  if (!pending_) QTimer::singleShot(0, this, [this] { StartPending(); });
  pending_ = true;
}

void MediaSoundOutput::StartPending() {
  if (!pending_) return;
  pending_ = false;
  SoundDevice* player = Device();
  // The old file lives until this function returns, after the player has been given the new
  // source.
  std::unique_ptr<QFile> previous = std::move(device_);  // released once the player lets go
  device_ = std::move(pendingDevice_);
  const std::optional<QUrl> url = std::move(pendingUrl_);
  pendingUrl_.reset();
  if (player == nullptr) return;
  if (device_) {
    player->PlayDevice(device_.get(), QUrl::fromLocalFile(file_));
  } else {
    player->PlayUrl(url.value_or(QUrl()));
  }
}

void MediaSoundOutput::Replay() {
  if (player_) player_->Replay();
}

void MediaSoundOutput::Stop() {
  // With pending_ cleared, a timer already queued by Play does nothing.
  pending_ = false;
  pendingUrl_.reset();
  pendingDevice_.reset();
  if (player_) player_->Stop();
}

void MediaSoundOutput::SetVolume(uint16_t volL, uint16_t volR) {
  // Kept so that a device loaded later starts at this volume.
  volume_ = OutputVolume(volL, volR);
  if (player_) player_->SetVolume(*volume_);
}
