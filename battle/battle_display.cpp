// SPDX-License-Identifier: MIT
#include "battle/battle_display.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/story_error.h"
#include "core/text_rules.h"

// Faces 7 and above print as "+6"; any other face prints as its number, so 4 gives "4".
std::u16string DieText(int Face) {
  return Face >= 7 ? u"+6" : IntToU16(Face);
}

// Face 2 is a defending two: a two right after a closed group joins it, so "(2)" becomes "(22)".
// Face 3 is an attacking two and prints as a bare "2"; face 7 prints as "+6".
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
  // Slot 0 holds the count and slots 1..n hold the faces; a count above kMaxDice throws, and a
  // count of 0 or less gives "".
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

// Parses the field text back into dice: digits 1–6 inside brackets defend, '*' is a rerolled die
// with face 0, and '+' followed by a digit is a bonus die. Anything else is skipped, so "(22)3+6*"
// gives Defending 2, Defending 2, Plain 3, Bonus 6, Rerolled.
std::vector<DieFace> DiceOfField(std::u16string_view Field) {
  std::vector<DieFace> dice;
  bool defending = false;
  const auto face = [](char16_t c) { return c >= u'1' && c <= u'6' ? c - u'0' : 0; };
  for (size_t i = 0; i < Field.size(); ++i) {
    const char16_t c = Field[i];
    if (c == u'(') {
      defending = true;
    } else if (c == u')') {
      defending = false;
    } else if (c == u'*') {
      dice.push_back({DieFace::Rerolled, 0});
    } else if (c == u'+' && i + 1 < Field.size() && face(Field[i + 1]) > 0) {
      dice.push_back({DieFace::Bonus, face(Field[++i])});
    } else if (face(c) > 0) {
      dice.push_back({defending ? DieFace::Defending : DieFace::Plain, face(c)});
    }
  }
  return dice;
}

// Table[face] counts each face; they are drawn in ascending order, then a negative Table[0] adds
// that many '*'. Table[2]=2, Table[5]=1, Table[0]=-1 with defence gives "(22)5*".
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

// Negative counts count as none. With Table[1]=1, [2]=2, [3]=1, [6]=1 the line reads "1(22)26".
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
  // With 30 digits after the point, digits[3] is the fourth significant digit, and it alone
  // decides the rounding; the sign is stripped first, so rounding goes away from zero.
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
  // A '.' is written directly; any other separator is marked by \x01 and swapped in when the text
  // is widened below.
  const std::string sep = DecimalSeparator == u'.' ? "." : "\x01";
  // 1234.5 has exponent 3 and prints as "1.23E3"; 0.000012345 has exponent -5 and prints as
  // "0.0000123".
  if (exponent >= 3 || exponent < -5) {
    out += kept.substr(0, 1);
    if (kept.size() > 1) out += sep + kept.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    std::string whole = kept.substr(0, std::min<size_t>(kept.size(), exponent + 1));
    // Whole digits are padded with zeros: kept "12" at exponent 2 gives "120", while "125" at
    // exponent 1 gives "12.5".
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

namespace {

// 1 очко, 2 очка, 5 очков, 11 очков, 21 очко.
std::u16string Points(int n) {
  const int last = n % 10;
  const int lastTwo = n % 100;
  const char16_t* word = u"очков";
  // Teens take "очков" whatever the last digit is, so 12 gives "12 очков".
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) word = u"очко";
    if (last >= 2 && last <= 4) word = u"очка";
  }
  return IntToU16(n) + u" " + word;
}

// Slot 4 of the sum holds the points. Fours squared times sixes is shown only when it equals those
// points: two fours and three sixes print "2²×3 = 12 очков". An uncounted, nonzero score adds its
// reason.
std::u16string SideLine(const std::u16string& who, const TDices& combo, const TDices& sum,
                        bool counted, const std::u16string& blocked) {
  std::u16string line = who + u" " + ComboLine(combo) + u" — ";
  const int points = sum[4];
  const int fours = combo[4];
  const int sixes = combo[6];
  // The formula only where the table agrees with the sum (a story enemy's sum may not).
  if (fours >= 0 && sixes >= 0 && int64_t{fours} * fours * sixes == points && points > 0) {
    line += IntToU16(fours) + u"²×" + IntToU16(sixes) + u" = ";
  }
  line += Points(points);
  if (!counted && points != 0) line += u", не в счёт: " + blocked;
  return line;
}

}  // namespace

std::u16string TurnScoreText(const TDices& Man, const TDices& ManSum, const TDices& Bot,
                             const TDices& BotSum) {
  // Points count when the side's defence (slot 2) is at least the other's attack (slot 3).
  const bool manCounted = ManSum[2] >= BotSum[3];
  const bool botCounted = BotSum[2] >= ManSum[3];
  // With ManSum[2]=3 and BotSum[3]=4 your points are not counted, and the line adds "атака бота 4
  // больше вашей защиты 3".
  return u"Последний ход: " +
         SideLine(u"ваше комбо", Man, ManSum, manCounted,
                  u"атака бота " + IntToU16(BotSum[3]) + u" больше вашей защиты " +
                      IntToU16(ManSum[2])) +
         u"; " +
         SideLine(
             u"комбо бота", Bot, BotSum, botCounted,
             u"ваша атака " + IntToU16(ManSum[3]) + u" больше его защиты " + IntToU16(BotSum[2])) +
         u".";
}
