// The sound module: the page sound through Qt Multimedia (GStreamer underneath).
#include <memory>

#include <QAudioOutput>
#include <QIODevice>
#include <QMediaPlayer>
#include <QUrl>

#include "player/sound_device.h"

namespace {

// Implements SoundDevice with a QMediaPlayer wired to a QAudioOutput, created through an exported
// function with C linkage. The player's end-of-media status and its errors are forwarded to the
// two handlers given to SetHandlers. Until those handlers are set, such events are dropped.
class MediaPlayerDevice : public SoundDevice {
 public:
  MediaPlayerDevice() {
    player_.setAudioOutput(&output_);
    // The player is the context object, so the connection lasts only as long as the player.
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [this](QMediaPlayer::MediaStatus status) {
                       if (status == QMediaPlayer::EndOfMedia && ended_) ended_();
                     });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                     [this](QMediaPlayer::Error error, const QString& text) {
                       if (error != QMediaPlayer::NoError && failed_) failed_(text);
                     });
  }

  void SetHandlers(std::function<void()> ended,
                   std::function<void(const QString&)> failed) override {
    ended_ = std::move(ended);
    failed_ = std::move(failed);
  }

  void PlayUrl(const QUrl& url) override {
    player_.setSource(url);
    player_.play();
  }

  void PlayDevice(QIODevice* device, const QUrl& name) override {
    player_.setSourceDevice(device, name);
    player_.play();
  }

  void Replay() override {
    // Rewinds and plays the current source again without setting it anew.
    player_.setPosition(0);
    player_.play();
  }

  void Stop() override { player_.stop(); }

  void SetVolume(float volume) override { output_.setVolume(volume); }

 private:
  // The output first: the player lets go of it when destroyed.
  QAudioOutput output_;
  QMediaPlayer player_;
  std::function<void()> ended_;
  std::function<void(const QString&)> failed_;
};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up by name; each call returns a new
// device that nothing here keeps.
extern "C" Q_DECL_EXPORT SoundDevice* storyplayer_make_sound_device() {
  return new MediaPlayerDevice;
}
