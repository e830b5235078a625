#pragma once

#include <functional>

#include <QString>

class QIODevice;
class QUrl;

// One file played at a time through the system's media backend. It lives in a module of its
// own, loaded when the first sound is due: the media libraries are many and slow to load,
// and the first page should not wait for them.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // ended: the file has played to its end; failed: the backend's own message.
  virtual void SetHandlers(std::function<void()> ended,
                           std::function<void(const QString&)> failed) = 0;
  virtual void PlayUrl(const QUrl& url) = 0;
  // A file no URL can name, opened by the caller; name is what the backend reports it as.
  virtual void PlayDevice(QIODevice* device, const QUrl& name) = 0;
  // After the end: again from the start.
  virtual void Replay() = 0;
  virtual void Stop() = 0;
  // 0 silent to 1 full.
  virtual void SetVolume(float volume) = 0;
};

// The module's one entry point, found by this name; the caller owns the device.
using MakeSoundDeviceFunction = SoundDevice* (*)();
inline constexpr char kMakeSoundDevice[] = "storyplayer_make_sound_device";
