#include "player/media_sound_output.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/story_error.h"
#include "player/volume.h"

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
  player_.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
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
