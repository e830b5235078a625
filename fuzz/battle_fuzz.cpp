// SPDX-License-Identifier: MIT
// Battles against any enemy text with whatever the reader types. The first line is the
// story's enemy; each further line is one press: "c" and a conversion text, "t" a clock
// tick, "x" closing the window and opening it again, anything else the main button with
// the line's second character as the attack count and the rest as the edit's text.
#include <string>

#include "battle/battle_session.h"
#include "core/random_source.h"
#include "core/story_error.h"
#include "core/text_rules.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> lines = fuzz::Cut(fuzz::Bytes(data, size), "\n");
  const std::u16string enemy = Utf8ToU16(lines[0]);
  StoryModel model;
  RandomSource random(size);
  BattleSession session(model, random, (fuzz::Scratch() / "Log.txt").string());
  try {
    session.OpenLog();
    session.Begin(enemy);
    for (size_t i = 1; i < lines.size() && i < 200; ++i) {
      const std::string_view line = lines[i];
      const char op = line.empty() ? 'm' : line[0];
      try {
        if (op == 'c') {
          session.ConversionPress(Utf8ToU16(line.substr(1)));
        } else if (op == 't') {
          session.TimerTick();
        } else if (op == 'x' || session.View().MustClose) {
          session.Close();
          session.Begin(enemy);
        } else {
          const int32_t attack = line.size() < 2 ? 0 : static_cast<signed char>(line[1]) - '0';
          session.MainPress(Utf8ToU16(line.size() < 2 ? line.substr(0, 0) : line.substr(2)),
                            attack);
        }
        session.RaiseLogFailure();
      } catch (const StoryError&) {
        // The window reports it and stays open: the next press comes.
      }
    }
    session.Close();
    session.CloseLog();
  } catch (const StoryError&) {
  }
  return 0;
}
