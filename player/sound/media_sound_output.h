// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "player/sound/sound_file_url.h"
#include "player/sound/sound_helper_process.h"
#include "player/sound/sound_output.h"

// The page sound, played by a helper program (storyplayer-sound, Qt Multimedia and GStreamer
// underneath) so that the reading process never loads the media libraries and a crash or a
// hang among them never stops the reading. The end of the file is the successful completion
// report; the main window answers it by playing again, which loops.
//
// Play checks the file at once and starts it from the event loop, after the page it belongs
// to is on screen and saved; the helper is started then. A helper that is lost leaves the
// reading silent: the reader is told once, and the next Play starts a new helper.
class MediaSoundOutput : public QObject, public SoundOutput {
  Q_OBJECT

 public:
  explicit MediaSoundOutput(QObject* parent = nullptr);

  void SetHandlers(CompletionHandler completed, FailureHandler failed) override;
  void Play(const QString& file) override;
  void Replay() override;
  void Stop() override;
  void SetVolume(uint16_t volL, uint16_t volR) override;

  // No helper starts until ReleaseHold: the first page is drawn before the media libraries
  // compete with it for the processor.
  void Hold();
  void ReleaseHold();

  // For the tests and the bench: the helper's process id (0 when none runs) and how long it
  // may take to answer.
  qint64 HelperProcessId() const { return helper_.ProcessId(); }
  void SetAnswerTimeout(int milliseconds) { helper_.SetAnswerTimeout(milliseconds); }

 private:
  void StartPending();
  void Hear(const SoundMessage& news);
  void Lost(const QString& why);

  SoundHelperProcess helper_;
  CompletionHandler completed_;
  FailureHandler failed_;
  std::optional<double> volume_;  // none: the helper keeps its own until first set
  bool pending_ = false;          // a checked file waits for the event loop
  bool held_ = false;
  QByteArray pendingPath_;  // its absolute path, as the file system's bytes
  qint64 plays_ = 0;        // plays sent so far
  qint64 playing_ = 0;      // the play whose news counts; 0: none
  QString file_;
  bool failedFile_ = false;  // this file's failure has been reported
  bool toldLost_ = false;    // the reader knows the sound is unavailable
};
