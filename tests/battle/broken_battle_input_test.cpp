// SPDX-License-Identifier: MIT
// Battles against damaged story enemies, with whatever the reader types: only a StoryError
// may leave the session, and the window goes on after one, so the presses go on too.
#include <cstdint>
#include <exception>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_session.h"
#include "core/random_source.h"
#include "core/story_error.h"
#include "core/story_model.h"
#include "core/text_rules.h"
#include "support/broken_input.h"
#include "support/temp_dir.h"

namespace {

// Picks one of four shapes at random: a fixed odd string, a run of digits 1..7, digits 0..9 mixed
// with odd strings, or noise plus an odd number converted from UTF-8. Enemy digit runs reach 15
// digits, past the twelve a list holds. The reader's runs stop at 7.
std::u16string RandomText(broken::Mutator& m, bool enemy) {
  static const std::vector<std::u16string> kOdd = {u"",
                                                   u" ",
                                                   u"0",
                                                   u"8",
                                                   u"9",
                                                   u"-1",
                                                   u"1 2",
                                                   u"１２",
                                                   u"\uFFFF",
                                                   u"\xD800",
                                                   u"12\0"
                                                   "3",
                                                   u"Ъ",
                                                   u"77777777",
                                                   u"1111111111111111",
                                                   u"7654321",
                                                   u"2525225252",
                                                   u"abc",
                                                   u"1,2"};
  std::u16string text;
  switch (m.Below(4)) {
    case 0:
      return m.Pick(kOdd);
    case 1: {  // digits a story would hold, of any length
      const size_t length = m.Below(enemy ? 16 : 8);
      for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(u'1' + m.Below(7));
      return text;
    }
    case 2: {  // digits with anything in between
      const size_t length = m.Below(12);
      for (size_t i = 0; i < length; ++i) {
        text += m.OneIn(4) ? m.Pick(kOdd)
                           : std::u16string(1, static_cast<char16_t>(u'0' + m.Below(10)));
      }
      return text;
    }
    default:
      return Utf8ToU16(m.Noise() + m.OddNumber());
  }
}

// Attacks mostly fall in 0..12. One in six comes from the extremes, including both ends of the
// 32-bit range.
int32_t RandomAttack(broken::Mutator& m) {
  static const std::vector<int32_t> kOdd = {std::numeric_limits<int32_t>::min(), -1, 13, 100,
                                            std::numeric_limits<int32_t>::max()};
  return m.OneIn(6) ? m.Pick(kOdd) : m.Between(0, 12);
}

struct Outcome {
  // Stays empty when the case passes.
  std::string escaped;  // what left the session other than a StoryError
  int decided = 0;      // battles played to the end
};

// One battle window's life against random enemies.
Outcome FightBrokenBattles(uint32_t caseIndex) {
  Outcome out;
  // The seed is a fixed base plus the case index, and it drives both the mutator and the battle's
  // random source. A failing case can therefore be replayed alone with the two variables printed
  // below.
  const uint64_t seed = 0xBA77000ULL + caseIndex;
  broken::Mutator m(seed);
  TempDir dir;
  StoryModel model;
  RandomSource random(seed);
  BattleSession session(model, random, (dir.path() / "Log.txt").string());
  // A StoryError from opening the log, beginning or closing a battle ends the case quietly. Any
  // other exception is recorded as an escape.
  try {
    session.OpenLog();
    const size_t battles = 1 + m.Below(3);
    for (size_t b = 0; b < battles; ++b) {
      // A damaged save can start a battle with any score.
      if (m.OneIn(4)) {
        // Scores at the 32-bit limits test that the battle's arithmetic on them does not escape as
        // a non-story error.
        model.ScoreMan = m.OneIn(2) ? m.Between(-20, 20) : std::numeric_limits<int32_t>::max();
        model.ScoreBot = m.OneIn(2) ? m.Between(-20, 20) : std::numeric_limits<int32_t>::min();
      }
      session.Begin(RandomText(m, true));
      const size_t presses = 1 + m.Below(60);
      // Presses stop early once the view asks the window to close, which is how a battle counts as
      // decided.
      for (size_t p = 0; p < presses && !session.View().MustClose; ++p) {
        // Each press has its own catch, so a refused press ends neither the battle nor the case,
        // just as the window carries on.
        try {
          // One press in six converts, one ticks the timer, and the other four are main presses,
          // half of them with empty text.
          switch (m.Below(6)) {
            case 0:
              session.ConversionPress(RandomText(m, false));
              break;
            case 1:
              session.TimerTick();
              break;
            default:
              session.MainPress(m.OneIn(2) ? std::u16string() : RandomText(m, false),
                                RandomAttack(m));
          }
        } catch (const StoryError&) {
        }
      }
      out.decided += session.View().MustClose ? 1 : 0;
      session.Close();
    }
    session.CloseLog();
  } catch (const StoryError&) {
  } catch (const std::exception& e) {
    out.escaped = std::string("std::exception: ") + e.what();
  } catch (...) {
    out.escaped = "an exception of another type";
  }
  return out;
}

TEST(BrokenBattleInput, OnlyStoryErrorsEscape) {
  const uint32_t first = broken::FirstCase();
  const uint32_t count = broken::CaseCount(600);
  int decided = 0;
  for (uint32_t i = first; i < first + count; ++i) {
    const Outcome out = FightBrokenBattles(i);
    // Only an escape fails the case. How many battles were decided is reported and never checked.
    if (!out.escaped.empty()) {
      ADD_FAILURE() << "case " << i << ": " << out.escaped
                    << "\nreplay: STORYPLAYER_FUZZ_FIRST=" << i << " STORYPLAYER_FUZZ_CASES=1";
    }
    decided += out.decided;
  }
  // Prints the number of decided battles, a sign of how far the cases got into play.
  std::cout << count << " cases: " << decided << " battles decided\n";
}

}  // namespace
