/*
 * Remembers reroll decisions by the battle state's RazborMan, RazborBot and ManSecondThrow slots
 * plus its BotHod flag; Find hands back a copy or nothing, and Keep empties the whole table once
 * it reaches Capacity before inserting.
 */
#include "battle/reroll_memo.h"

#include <algorithm>

size_t RerollMemo::KeyHash::operator()(const Key& key) const {
  // Folds each 16-bit slot into a 64-bit state by xor, multiply and shift-xor.
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (const int16_t v : key) {
    h ^= static_cast<uint16_t>(v);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  return static_cast<size_t>(h);
}

RerollMemo::Key RerollMemo::KeyOf(const BattleState& st) {
  Key key{};
  auto out = std::copy(st.RazborMan.begin(), st.RazborMan.end(), key.begin());
  out = std::copy(st.RazborBot.begin(), st.RazborBot.end(), out);
  out = std::copy(st.ManSecondThrow.begin(), st.ManSecondThrow.end(), out);
  *out = st.BotHod ? 1 : 0;
  return key;
}

std::optional<RerollMemo::Decision> RerollMemo::Find(const BattleState& st) const {
  const auto it = known_.find(KeyOf(st));
  if (it == known_.end()) return std::nullopt;
  return it->second;
}

void RerollMemo::Keep(const BattleState& st, const Decision& decision) {
  if (known_.size() >= Capacity) known_.clear();
  known_.insert_or_assign(KeyOf(st), decision);
}
