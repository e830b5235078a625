// SPDX-License-Identifier: MIT
#include "player/sound/sound_protocol.h"

#include <array>
#include <utility>

#include <QList>

namespace {

using Kind = SoundMessage::Kind;

// One word per Kind. Word and ParseSoundMessage both read this table, so the text of every message
// comes from here.
constexpr std::array<std::pair<Kind, const char*>, 7> kWords{{
    {Kind::Play, "play"},
    {Kind::Replay, "replay"},
    {Kind::Stop, "stop"},
    {Kind::Volume, "volume"},
    {Kind::Ok, "ok"},
    {Kind::Ended, "ended"},
    {Kind::Failed, "failed"},
}};

const char* Word(Kind kind) {
  for (const auto& [k, word] : kWords) {
    if (k == kind) return word;
  }
  return "";
}

// Checked before fromHex, so a field of odd length or with non-hex characters refuses the whole
// line instead of being decoded in part.
bool IsHex(const QByteArray& text) {
  if (text.size() % 2 != 0) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace

QByteArray FormatSoundMessage(const SoundMessage& message) {
  QByteArray line = Word(message.What);
  switch (message.What) {
    case Kind::Play:
    case Kind::Failed:
      // For example, Play number 7 with the bytes "/a" gives "play 7 2f61".
      line += ' ' + QByteArray::number(message.Number) + ' ' + message.Bytes.toHex();
      break;
    case Kind::Ended:
      line += ' ' + QByteArray::number(message.Number);
      break;
    case Kind::Volume:
      // Nine significant digits, so 0.5 goes as "volume 0.5" and the value survives the helper's
      // cast to float.
      line += ' ' + QByteArray::number(message.Volume, 'g', 9);
      break;
    case Kind::Replay:
    case Kind::Stop:
    case Kind::Ok:
      break;
  }
  return line + '\n';
}

std::optional<SoundMessage> ParseSoundMessage(QByteArrayView line) {
  // An empty field (two spaces) would shift the others: split keeps it, and it fails below.
  const QList<QByteArray> fields = line.toByteArray().split(' ');
  SoundMessage message;
  bool known = false;
  // There is no break: the words are distinct, so at most one matches. split always gives at least
  // one field, so front() is defined.
  for (const auto& [kind, word] : kWords) {
    if (fields.front() == word) {
      message.What = kind;
      known = true;
    }
  }
  if (!known) return std::nullopt;
  bool ok = true;
  switch (message.What) {
    case Kind::Play:
    case Kind::Failed:
      // The field count is checked per kind, so "ended" alone or "stop now" is no message.
      if (fields.size() != 3 || !IsHex(fields[2])) return std::nullopt;
      message.Number = fields[1].toLongLong(&ok);
      message.Bytes = QByteArray::fromHex(fields[2]);
      break;
    case Kind::Ended:
      if (fields.size() != 2) return std::nullopt;
      message.Number = fields[1].toLongLong(&ok);
      break;
    case Kind::Volume:
      if (fields.size() != 2) return std::nullopt;
      message.Volume = fields[1].toDouble(&ok);
      // A number outside 0 to 1, such as 1.5, refuses the line just as one that does not parse
      // does.
      ok = ok && message.Volume >= 0 && message.Volume <= 1;
      break;
    case Kind::Replay:
    case Kind::Stop:
    case Kind::Ok:
      if (fields.size() != 1) return std::nullopt;
      break;
  }
  if (!ok) return std::nullopt;
  return message;
}
