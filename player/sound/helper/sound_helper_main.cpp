// SPDX-License-Identifier: MIT
// storyplayer-sound: the page sound in a process of its own, so that a crash or a hang of the
// media libraries never stops the reading, and the reading process never loads them. The
// player writes commands to its stdin and reads the answers from its stdout
// (player/sound/sound_protocol.h); it ends when its stdin closes, that is when the player is gone.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>

#include "player/sound/helper/media_player_device.h"
#include "player/sound/sound_protocol.h"

namespace {

class CommandRunner {
 public:
  explicit CommandRunner(int answers) : answers_(answers) {}

  void Run(const std::optional<SoundMessage>& command) {
    using Kind = SoundMessage::Kind;
    // A line that is no command is answered all the same, so the player's count stays right.
    switch (command ? command->What : Kind::Ok) {
      case Kind::Play:
        play_ = command->Number;
        Device().Play(command->Bytes);
        break;
      case Kind::Replay:
        if (device_) device_->Replay();
        break;
      case Kind::Stop:
        play_ = 0;
        if (device_) device_->Stop();
        break;
      case Kind::Volume:
        volume_ = static_cast<float>(command->Volume);
        if (device_) device_->SetVolume(*volume_);
        break;
      case Kind::Ok:
      case Kind::Ended:
      case Kind::Failed:
        break;
    }
    Answer({});
  }

 private:
  void Answer(const SoundMessage& message) {
    const QByteArray line = FormatSoundMessage(message);
    qsizetype done = 0;
    while (done < line.size()) {
      const ssize_t n =
          ::write(answers_, line.constData() + done, static_cast<size_t>(line.size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(0);  // nobody listens any more
      done += n;
    }
  }

  // Made at the first play: the media libraries start only when there is something to play.
  MediaPlayerDevice& Device() {
    if (!device_) {
      device_ = std::make_unique<MediaPlayerDevice>(
          [this] {
            Answer({SoundMessage::Kind::Ended, play_, {}, 0});
          },
          [this](const QString& text) {
            Answer({SoundMessage::Kind::Failed, play_, text.toUtf8(), 0});
          });
      if (volume_) device_->SetVolume(*volume_);
    }
    return *device_;
  }

  int answers_;
  std::unique_ptr<MediaPlayerDevice> device_;
  std::optional<float> volume_;
  qint64 play_ = 0;  // the play the news of the device is about
};

}  // namespace

#ifdef __SANITIZE_ADDRESS__
#define STORYPLAYER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORYPLAYER_ADDRESS_SANITIZER
#endif
#endif
#ifdef STORYPLAYER_ADDRESS_SANITIZER
// A crash among the media libraries is how this program is expected to fail: under the
// sanitizers too it ends as a crash, which the player tells, not as a report in its output.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
}
#endif

int main(int argc, char** argv) {
#ifdef __linux__
  // Gone with the player also when stuck and reading nothing.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  std::signal(SIGPIPE, SIG_IGN);
  // The answers keep stdout to themselves: what a library prints goes to stderr.
  const int answers = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
  ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
  // GStreamer plays the WAV and Ogg files stories come with.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QCoreApplication app(argc, argv);
  CommandRunner runner(answers);
  QByteArray input;
  QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&commands, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // The player is gone: nothing to tidy that the system does not.
    if (n <= 0) _exit(0);
    input.append(buffer, n);
    for (qsizetype end; (end = input.indexOf('\n')) >= 0;) {
      runner.Run(ParseSoundMessage(QByteArrayView(input).first(end)));
      input.remove(0, end + 1);
    }
  });
  return app.exec();
}
