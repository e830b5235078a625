// SPDX-License-Identifier: MIT
#include "player/sound/helper/media_player_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <QUrl>

#include "player/sound/sound_file_url.h"

MediaPlayerDevice::MediaPlayerDevice(std::function<void()> ended,
                                     std::function<void(const QString&)> failed)
    : ended_(std::move(ended)), failed_(std::move(failed)) {
  player_.setAudioOutput(&output_);
  // player_ as the context object ties both connections to the player's lifetime.
  QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                   [this](QMediaPlayer::MediaStatus status) {
                     // Only the end of the media reports ended; other status changes are ignored.
                     if (status == QMediaPlayer::EndOfMedia) ended_();
                   });
  QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                   [this](QMediaPlayer::Error error, const QString& text) {
                     if (error != QMediaPlayer::NoError) failed_(text);
                   });
}

void MediaPlayerDevice::Play(const QByteArray& path) {
  // The previous file lives until Play returns, after the new source has replaced it.
  std::unique_ptr<QFile> previous = std::move(file_);  // released once the player lets go
  if (const std::optional<QUrl> url = LocalFileUrl(path)) {
    player_.setSource(*url);
    player_.play();
    return;
  }
  // Opened by the raw path bytes, as no URL names this path.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  auto file = std::make_unique<QFile>();
  if (fd < 0 || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    // errno is kept before close() can change it.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    player_.stop();
    failed_(
        QStringLiteral("файл не открывается (%1)").arg(QString::fromLocal8Bit(strerror(error))));
    return;
  }
  file_ = std::move(file);
  // The device carries the data; the URL only names it.
  player_.setSourceDevice(file_.get(), QUrl::fromLocalFile(QFile::decodeName(path)));
  player_.play();
}

void MediaPlayerDevice::Replay() {
  // Back to the start, then play again.
  player_.setPosition(0);
  player_.play();
}

void MediaPlayerDevice::Stop() {
  player_.stop();
}

void MediaPlayerDevice::SetVolume(float volume) {
  output_.setVolume(volume);
}
