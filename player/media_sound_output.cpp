#include "player/media_sound_output.h"

#include <filesystem>
#include <system_error>

#include <QFileInfo>

#include "core/story_error.h"
#include "script/volume.h"

std::optional<QUrl> LocalFileUrl(const QByteArray& path) {
  const QString name = QFile::decodeName(path);
  if (QFile::encodeName(name) != path) return std::nullopt;
  return QUrl::fromLocalFile(name);
}

MediaSoundOutput::MediaSoundOutput(QObject* parent) : QObject(parent) {
  player_.setAudioOutput(&output_);
  connect(&player_, &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && completed_) completed_(true);
          });
  connect(&player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error error, const QString& text) {
            // GStreamer may follow one failure with more for the same file: one message.
            if (error == QMediaPlayer::NoError || failedFile_ || !failed_) return;
            failedFile_ = true;
            failed_(QStringLiteral("Не удалось проиграть звук «%1»: %2").arg(file_, text));
          });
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
  file_ = file;
  failedFile_ = false;
  // The path from the file system's own bytes: Qt's name for the working folder loses the
  // bytes that are not in the system's encoding.
  std::error_code ec;
  const std::filesystem::path absolute =
      std::filesystem::absolute(QFile::encodeName(file).toStdString(), ec);
  std::optional<QUrl> url;
  if (!ec) url = LocalFileUrl(QByteArray::fromStdString(absolute.native()));
  std::unique_ptr<QFile> previous = std::move(device_);  // released once the player lets go
  if (url) {
    player_.setSource(*url);
  } else {
    device_ = std::make_unique<QFile>(file);
    if (!device_->open(QIODevice::ReadOnly)) {
      device_.reset();
      player_.setSource(QUrl());
      throw StoryError(QStringLiteral("Не найден звуковой файл «%1»").arg(file).toStdString());
    }
    player_.setSourceDevice(device_.get(), QUrl::fromLocalFile(file));
  }
  player_.play();
}

void MediaSoundOutput::Replay() {
  player_.setPosition(0);
  player_.play();
}

void MediaSoundOutput::Stop() {
  player_.stop();
}

void MediaSoundOutput::SetVolume(uint16_t volL, uint16_t volR) {
  output_.setVolume(OutputVolume(volL, volR));
}
