#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "battle/battle_state.h"
#include "battle/bot_search.h"

// The bot's reroll decisions that drew no random number. Such a decision is a function of
// the two count tables, the man's request and who moves first alone, and the same hands come
// back again and again over a battle's turns and a play-test's readings. Holds at most
// Capacity decisions; when full it starts afresh.
class RerollMemo {
 public:
  static constexpr size_t Capacity = size_t{1} << 16;

  struct Decision {
    RerollChoice Choice;
    int32_t Requests = 0;  // how many requests the search valued
  };

  std::optional<Decision> Find(const BattleState& st) const;
  void Keep(const BattleState& st, const Decision& decision);
  void Clear() { known_.clear(); }
  size_t Size() const { return known_.size(); }

 private:
  // Every slot of RazborMan, RazborBot and ManSecondThrow, then BotHod.
  using Key = std::array<int16_t, 3 * 13 + 1>;
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  static Key KeyOf(const BattleState& st);

  std::unordered_map<Key, Decision, KeyHash> known_;
};
