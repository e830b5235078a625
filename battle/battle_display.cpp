// SPDX-License-Identifier: MIT
#include "battle/battle_display.h"

#include <cstdio>
#include <string>

#include "core/story_error.h"
#include "core/text_rules.h"

std::u16string DieText(int Face) {
  return Face >= 7 ? u"+6" : IntToU16(Face);
}

void Draw2Defend(int N, std::u16string& Field) {
  switch (N) {
    case 2:
      if (!Field.empty() && Field.back() == u')') {
        Field.back() = u'2';
        Field += u')';
      } else {
        Field += u"(2)";
      }
      break;
    case 3:
      Field += u'2';
      break;
    case 7:
      Field += u"+6";
      break;
    default:
      Field += IntToU16(N);
  }
}

std::u16string DiceListText(const TDices& Dices, bool WithDefend) {
  const int n = Dices[0];
  if (n > kMaxDice) throw StoryError("Неверное число кубиков: " + std::to_string(n));
  std::u16string text;
  for (int i = 1; i <= n; ++i) {
    if (WithDefend) {
      Draw2Defend(Dices[i], text);
    } else {
      text += DieText(Dices[i]);
    }
  }
  return text;
}

std::u16string DrawRazbor(const TDices& Table, bool WithDefend) {
  std::u16string text;
  for (int face = 1; face <= 6; ++face) {
    for (int i = 0; i < Table[face]; ++i) {
      if (WithDefend) {
        Draw2Defend(face, text);
      } else {
        text += IntToU16(face);
      }
    }
  }
  if (Table[0] < 0) text.append(static_cast<size_t>(-Table[0]), u'*');
  return text;
}

std::u16string ComboLine(const TDices& Table) {
  std::u16string line;
  for (int face = 1; face <= 6; ++face) {
    const int count = Table[face] > 0 ? Table[face] : 0;
    if (face == 2) {
      if (count > 0) line.append(u"(").append(static_cast<size_t>(count), u'2').append(u")");
    } else if (face == 3) {
      line.append(count, u'2');  // attacking twos
    } else {
      line.append(count, static_cast<char16_t>(u'0' + face));
    }
  }
  return line;
}

std::u16string FormatTimer(double Seconds, char16_t DecimalSeparator) {
  if (Seconds == 0) return u"0";
  // The exact decimal expansion, rounded half away from zero to three significant digits.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.30e", Seconds < 0 ? -Seconds : Seconds);
  const std::string s = buf;
  std::string digits = s.substr(0, 1) + s.substr(2, 30);
  int exponent = std::stoi(s.substr(s.find('e') + 1));
  std::string kept = digits.substr(0, 3);
  if (digits[3] >= '5') {
    int i = 2;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept = "100";
      ++exponent;
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  std::string out = Seconds < 0 ? "-" : "";
  const std::string sep = DecimalSeparator == u'.' ? "." : "\x01";
  if (exponent >= 3 || exponent < -5) {
    out += kept.substr(0, 1);
    if (kept.size() > 1) out += sep + kept.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    std::string whole = kept.substr(0, std::min<size_t>(kept.size(), exponent + 1));
    whole.append(exponent + 1 - whole.size(), '0');
    out += whole;
    if (kept.size() > static_cast<size_t>(exponent + 1)) out += sep + kept.substr(exponent + 1);
  } else {
    out += "0" + sep + std::string(-exponent - 1, '0') + kept;
  }
  std::u16string text;
  for (const char c : out) text += c == '\x01' ? DecimalSeparator : static_cast<char16_t>(c);
  return text;
}
