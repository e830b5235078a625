#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>

#include "player/sound_output.h"

// The page sound through Qt Multimedia (GStreamer underneath). The end of the file is the
// successful completion report; the main window answers it by playing again, which loops.
class MediaSoundOutput : public QObject, public SoundOutput {
  Q_OBJECT

 public:
  explicit MediaSoundOutput(QObject* parent = nullptr);

  void SetHandlers(CompletionHandler completed, FailureHandler failed) override;
  void Play(const QString& file) override;
  void Replay() override;
  void Stop() override;
  void SetVolume(uint16_t volL, uint16_t volR) override;

 private:
  QMediaPlayer player_;
  QAudioOutput output_;
  CompletionHandler completed_;
  FailureHandler failed_;
  QString file_;
  bool failedFile_ = false;  // this file's failure has been reported
};
