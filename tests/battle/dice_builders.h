// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>

#include "battle/battle_state.h"
#include "battle/dices.h"

// A dice list: slot 0 the count, then the faces.
inline TDices List(std::initializer_list<int> faces) {
  TDices d{};
  d[0] = static_cast<int16_t>(faces.size());
  int i = 1;
  for (const int f : faces) d[i++] = static_cast<int16_t>(f);
  return d;
}

// A table's slots in order, e.g. count then faces 1..6.
inline TDices Counts(std::initializer_list<int> slots) {
  TDices t{};
  int i = 0;
  for (const int v : slots) t[i++] = static_cast<int16_t>(v);
  return t;
}

// A table from the counts of faces 1..6 thrown and a number of bonus dice, which count as
// sixes: slot 0 the total, slot 7 the bonus dice.
inline TDices Table(std::initializer_list<int> faces, int bonus) {
  TDices t{};
  int k = 1;
  for (const int c : faces) t[k++] = static_cast<int16_t>(c);
  for (int f = 1; f <= 6; ++f) t[0] = static_cast<int16_t>(t[0] + t[f]);
  t[0] = static_cast<int16_t>(t[0] + bonus);
  t[6] = static_cast<int16_t>(t[6] + bonus);
  t[7] = static_cast<int16_t>(bonus);
  return t;
}

// A hand the bot decides its reroll on: both sides' thrown dice, the man's request, and
// whether the bot moves first.
struct RerollHand {
  TDices man, bot, request;
  bool botHod;
};

// The battle state of such a hand (any type with those fields).
template <class Hand>
BattleState StateOf(const Hand& h) {
  BattleState st;
  st.RazborMan = h.man;
  st.RazborBot = h.bot;
  st.ManSecondThrow = h.request;
  st.BotHod = h.botHod;
  return st;
}
