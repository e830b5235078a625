// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QTimer>

#include "player/sound/sound_protocol.h"

class QProcess;

// Where the helper program is looked for first (the tests' build folder); empty: next to the
// program, then in the installed library folder.
void SetSoundHelperFolder(const QString& folder);

// The sound helper program (player/sound/helper/) as the player sees it: started on demand, sent
// commands, its answers read as they come; nothing here ever waits for it. It is lost when it
// cannot start, crashes, exits, or leaves a command unanswered too long (then it is killed):
// the lost handler hears why, and a later Start begins a new one.
class SoundHelperProcess : public QObject {
  Q_OBJECT

 public:
  // The helper's news: ended and failed.
  using NewsHandler = std::function<void(const SoundMessage& news)>;
  using LostHandler = std::function<void(const QString& why)>;

  SoundHelperProcess(NewsHandler news, LostHandler lost, QObject* parent = nullptr);
  ~SoundHelperProcess() override;

  bool Running() const { return process_ != nullptr; }
  // A failure to start is told to the lost handler, perhaps before this returns.
  void Start();
  // Ignored unless running.
  void Send(const SoundMessage& command);
  // The helper's process id; 0 when none runs.
  qint64 ProcessId() const;
  // How long a running helper may take to answer a command. Its first answer may take
  // longer: it loads the media libraries then, and GStreamer may first list its plugins.
  void SetAnswerTimeout(int milliseconds) { answerTimeout_ = milliseconds; }

 private:
  void ReadAnswers();
  void Lose(const QString& why);

  NewsHandler news_;
  LostHandler lost_;
  QProcess* process_ = nullptr;
  QTimer answerTimer_;
  int unanswered_ = 0;
  bool answered_ = false;  // the running helper has answered once
  int answerTimeout_ = 5000;
};
