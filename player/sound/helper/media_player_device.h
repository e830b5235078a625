// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include <QAudioOutput>
#include <QByteArray>
#include <QFile>
#include <QMediaPlayer>
#include <QString>

// One file played at a time through Qt Multimedia (GStreamer underneath).
class MediaPlayerDevice {
 public:
  // ended: the file has played to its end; failed: the backend's own message.
  MediaPlayerDevice(std::function<void()> ended, std::function<void(const QString&)> failed);

  // The file's absolute path as the file system's bytes. One that no URL can name is opened
  // by its bytes and handed over as an open file.
  void Play(const QByteArray& path);
  // After the end: again from the start.
  void Replay();
  void Stop();
  // 0 silent to 1 full.
  void SetVolume(float volume);

 private:
  // The output first: the player lets go of it when destroyed.
  QAudioOutput output_;
  QMediaPlayer player_;
  std::unique_ptr<QFile> file_;  // the file played, when no URL can name it
  std::function<void()> ended_;
  std::function<void(const QString&)> failed_;
};
