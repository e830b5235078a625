#pragma once

#include <initializer_list>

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
