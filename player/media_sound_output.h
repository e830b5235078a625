#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QUrl>

#include "player/sound_device.h"
#include "player/sound_output.h"

// The file URL of a local path given as the file system's bytes; none when the path is not
// in the system's encoding (a folder named in another encoding), as a URL cannot name it.
std::optional<QUrl> LocalFileUrl(const QByteArray& path);

// The page sound through Qt Multimedia (GStreamer underneath). The end of the file is the
// successful completion report; the main window answers it by playing again, which loops.
// Play checks the file at once and starts it from the event loop: the media backend is slow
// to load, so its module is loaded only then, after the page it belongs to is on screen and
// saved.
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
  // The backend, loaded at the first sound; null when it cannot be (told once).
  SoundDevice* Device();
  void StartPending();

  std::unique_ptr<QFile> device_;  // the file played, when no URL can name it
  std::unique_ptr<SoundDevice> player_;
  bool unavailable_ = false;
  std::optional<float> volume_;  // none: the device keeps its own until first set
  bool pending_ = false;         // a checked file waits for the event loop
  std::optional<QUrl> pendingUrl_;
  std::unique_ptr<QFile> pendingDevice_;
  CompletionHandler completed_;
  FailureHandler failed_;
  QString file_;
  bool failedFile_ = false;  // this file's failure has been reported
};
