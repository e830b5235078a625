// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

// The line protocol between the player and its sound helper, one message a line. A path and
// the backend's text travel as hex of their bytes, so a folder named in any encoding, or a
// text with line breaks, passes unchanged.
//
//   to the helper:   play <n> <hex path> | replay | stop | volume <0..1>
//   from it:         ok (one per command, in order) | ended <n> | failed <n> <hex text>
//
// n numbers the plays, so the end of a file that was stopped or replaced while its news was
// on the way is told apart.
struct SoundMessage {
  enum class Kind { Play, Replay, Stop, Volume, Ok, Ended, Failed };
  Kind What = Kind::Ok;
  qint64 Number = 0;
  QByteArray Bytes;   // play: the file's absolute path; failed: the text in UTF-8
  double Volume = 0;  // 0 silent to 1 full
};

// The message's line, with its line end.
QByteArray FormatSoundMessage(const SoundMessage& message);
// The message of a line without its line end; none when the line is no message.
std::optional<SoundMessage> ParseSoundMessage(QByteArrayView line);
