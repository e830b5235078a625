// SPDX-License-Identifier: MIT
#include "player/sound/sound_helper_process.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace {

// Searched for in each folder by FindHelper and named in the lost messages.
const QString kHelperProgram = QStringLiteral("storyplayer-sound");
// Milliseconds allowed for a helper's first answer; Send switches to answerTimeout_ once answered_
// is true.
constexpr int kFirstAnswerTimeout = 15000;

// A function-local static, built at its first use; SetSoundHelperFolder writes it and every later
// FindHelper reads it.
QString& HelperFolder() {
  static QString folder;
  return folder;
}

// Tries the set folder, then the program's folder, then the installed subfolder, and returns the
// first executable regular file found, or an empty string when there is none.
QString FindHelper() {
  QStringList folders;
  if (!HelperFolder().isEmpty()) folders << HelperFolder();
  const QString program = QCoreApplication::applicationDirPath();
  folders << program;
  // Installed: the program in <prefix>/bin, the helper in <prefix>/<libdir>/storyplayer.
  folders << QDir(program).filePath(QStringLiteral("../" STORYPLAYER_HELPER_SUBDIR));
  for (const QString& folder : folders) {
    const QFileInfo helper(QDir::cleanPath(QDir(folder).filePath(kHelperProgram)));
    if (helper.isFile() && helper.isExecutable()) return helper.filePath();
  }
  return {};
}

}  // namespace

void SetSoundHelperFolder(const QString& folder) {
  HelperFolder() = folder;
}

SoundHelperProcess::SoundHelperProcess(NewsHandler news, LostHandler lost, QObject* parent)
    : QObject(parent), news_(std::move(news)), lost_(std::move(lost)) {
  answerTimer_.setSingleShot(true);
  connect(&answerTimer_, &QTimer::timeout, this, [this] {
    Lose(QCoreApplication::translate("SoundHelperProcess", "программа звука не отвечает"));
  });
}

SoundHelperProcess::~SoundHelperProcess() {
  if (process_ == nullptr) return;
  // Disconnected first so that the kill's finished signal never reaches Lose while this object is
  // being destroyed.
  process_->disconnect(this);
  // Killed rather than closed: a helper stuck in the media libraries would never read the end.
  process_->kill();
  process_->waitForFinished(1000);
}

qint64 SoundHelperProcess::ProcessId() const {
  return process_ != nullptr ? process_->processId() : 0;
}

void SoundHelperProcess::Start() {
  // A new helper can start only after Lose has cleared process_.
  if (process_ != nullptr) return;
  const QString program = FindHelper();
  if (program.isEmpty()) {
    lost_(
        QCoreApplication::translate("SoundHelperProcess", "нет программы %1").arg(kHelperProgram));
    return;
  }
  process_ = new QProcess(this);
  // Reset for each helper, so a new one gets the longer first deadline again.
  unanswered_ = 0;
  answered_ = false;
  // Its complaints go where the player's own go.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(process_, &QProcess::readyReadStandardOutput, this, &SoundHelperProcess::ReadAnswers);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      Lose(QCoreApplication::translate("SoundHelperProcess", "программа %1 не запускается: %2")
               .arg(kHelperProgram, process_->errorString()));
    }
  });
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    Lose(status == QProcess::CrashExit
             ? QCoreApplication::translate("SoundHelperProcess",
                                           "программа звука аварийно завершилась (сигнал %1)")
                   .arg(exitCode)
             : QCoreApplication::translate("SoundHelperProcess", "программа звука вышла (код %1)")
                   .arg(exitCode));
  });
  // A start that fails at once can emit errorOccurred inside this call, which leaves process_ null
  // on return; callers check Running.
  process_->start(program, QStringList());
}

void SoundHelperProcess::Send(const SoundMessage& command) {
  if (process_ == nullptr) return;
  process_->write(FormatSoundMessage(command));
  // The timer watches the oldest unanswered command, so it starts only when the count leaves 0:
  // three quick sends leave unanswered_ at 3 with a single deadline running.
  if (unanswered_++ == 0) answerTimer_.start(answered_ ? answerTimeout_ : kFirstAnswerTimeout);
}

void SoundHelperProcess::ReadAnswers() {
  // process_ is checked on each pass, so the loop ends if the helper is lost in the meantime.
  while (process_ != nullptr && process_->canReadLine()) {
    QByteArray line = process_->readLine();
    line.chop(1);
    const std::optional<SoundMessage> answer = ParseSoundMessage(line);
    if (!answer) continue;
    if (answer->What != SoundMessage::Kind::Ok) {
      news_(*answer);
      continue;
    }
    answered_ = true;
    // An ok with nothing outstanding is dropped, which keeps the count at 0.
    if (unanswered_ == 0) continue;
    if (--unanswered_ == 0) {
      answerTimer_.stop();
    } else {
      answerTimer_.start(answerTimeout_);  // the next command's turn
    }
  }
}

void SoundHelperProcess::Lose(const QString& why) {
  // Cleared first, so a repeated loss returns at once and the lost handler sees Running() as
  // false.
  QProcess* gone = std::exchange(process_, nullptr);
  if (gone == nullptr) return;
  answerTimer_.stop();
  unanswered_ = 0;
  gone->disconnect(this);  // nothing more from it
  // A running helper is killed and deleted only once it has finished, so the QProcess is not freed
  // while its process lives.
  if (gone->state() == QProcess::NotRunning) {
    gone->deleteLater();
  } else {
    connect(gone, &QProcess::finished, gone, &QObject::deleteLater);
    gone->kill();
  }
  lost_(why);
}
