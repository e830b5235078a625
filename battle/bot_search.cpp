#include "battle/bot_search.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "battle/dice_arithmetic.h"
#include "core/random_source.h"
#include "core/story_error.h"

namespace {

// One of a side's plans before its twos are split: ones-and-fives, twos, power.
struct Base {
  int s1, twos, w;
  auto operator<=>(const Base&) const = default;
};

// One elementary sum a side can fix: ones-and-fives, defence, attack, power.
struct Sum {
  int s1, d, a, w;
  auto operator<=>(const Sum&) const = default;
};

struct Prepared {
  std::vector<Base> bases;  // as the replier, most promising first
  std::vector<Sum> sums;    // as the planner, most promising first
};

// The distinct plans GetTree meets for a count table, in its own loops. The split of the
// twos changes neither feasibility nor ones and power, so it is left to the callers.
Prepared Prepare(const TDices& prim) {
  Prepared out;
  TDices prSum{};
  ForEachConversionPlan(prim, [&](TDices& prTree, int max2) {
    if (max2 < 0) return;
    prTree[4] = 0;
    prTree[5] = ToSlot(max2);
    GetSum(prSum, prim, prTree, false);
    if (prSum[5] < 0) return;
    out.bases.push_back({prSum[1], max2, prSum[4]});
  });
  std::sort(out.bases.begin(), out.bases.end());
  out.bases.erase(std::unique(out.bases.begin(), out.bases.end()), out.bases.end());
  for (const Base& b : out.bases) {
    for (int d = 0; d <= b.twos; ++d) {
      out.sums.push_back({b.s1, ToSlot(d), ToSlot(b.twos - d), b.w});
    }
  }
  std::sort(out.sums.begin(), out.sums.end());
  out.sums.erase(std::unique(out.sums.begin(), out.sums.end()), out.sums.end());
  // Orders only speed up the cut-offs below; the values do not depend on them.
  const auto strength = [](int s1, int w) { return s1 + 2 * std::max(w, 0); };
  std::stable_sort(out.bases.begin(), out.bases.end(), [&](const Base& x, const Base& y) {
    return strength(x.s1, x.w) > strength(y.s1, y.w);
  });
  std::stable_sort(out.sums.begin(), out.sums.end(), [&](const Sum& x, const Sum& y) {
    return strength(x.s1, x.w) > strength(y.s1, y.w);
  });
  return out;
}

// GetFullSum of the replier's sum (q split d into defence) over the planner's sum p.
int Advantage(const Base& q, int d, const Sum& p) {
  int v = q.s1 - p.s1;
  if (d >= p.a) v += 2 * q.w;
  if (p.d >= q.twos - d) v -= 2 * p.w;
  return ToSlot(v);
}

// The best split of q's twos against p. The advantage only changes where q's defence
// reaches p's attack or q's attack drops to p's defence, so the first split of each stretch
// is enough.
int BestAdvantage(const Base& q, const Sum& p) {
  int best = Advantage(q, 0, p);
  if (p.a > 0 && p.a <= q.twos) best = std::max(best, Advantage(q, p.a, p));
  const int turn = q.twos - p.d;
  if (turn > 0 && turn <= q.twos) best = std::max(best, Advantage(q, turn, p));
  return best;
}

// min(120, min over the planner's sums of max(-100, the replier's best advantage)): the
// value GetTree's minimax records, whatever order the plans come in.
int16_t MinimaxValue(const Prepared& planner, const Prepared& replier) {
  int best = kMinimaxBound;
  for (const Sum& p : planner.sums) {
    if (best <= kInfeasible) break;  // no reply is below -100
    int reply = kInfeasible;
    for (const Base& q : replier.bases) {
      reply = std::max(reply, BestAdvantage(q, p));
      if (reply >= best) break;  // this plan cannot lower the minimum
    }
    best = std::min(best, reply);
  }
  return ToSlot(best);
}

// A count table's slots 0..6 in 4 bits each, when they fit (they always do for real dice).
std::optional<uint32_t> PackTable(const TDices& t) {
  uint32_t key = 0;
  for (int k = 0; k <= 6; ++k) {
    if (t[k] < 0 || t[k] > 15) return std::nullopt;
    key = key << 4 | static_cast<uint32_t>(t[k]);
  }
  return key;
}

// An outcome of n rerolled dice as a multiset: faces 1..6 and the orderings that give it.
struct Outcome {
  std::array<int16_t, 7> count{};
  int64_t weight = 0;
};

void Multisets(int n, int face, Outcome& cur, std::vector<Outcome>& out,
               const std::array<int64_t, kMaxDice + 1>& fact) {
  if (face == 6) {
    cur.count[6] = ToSlot(n);
    int64_t w = fact[cur.count[1] + cur.count[2] + cur.count[3] + cur.count[4] + cur.count[5] +
                     cur.count[6]];
    for (int k = 1; k <= 6; ++k) w /= fact[cur.count[k]];
    cur.weight = w;
    out.push_back(cur);
    return;
  }
  for (int c = 0; c <= n; ++c) {
    cur.count[face] = ToSlot(c);
    Multisets(n - c, face + 1, cur, out, fact);
  }
}

// Minimax values by pair key: open addressing, as the sampler looks one up per sample.
class PairMemo {
 public:
  PairMemo() : slots_(1 << 12) {}
  const int16_t* Find(uint64_t key) const {
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].key == 0) return nullptr;
      if (slots_[i].key == key + 1) return &slots_[i].value;
    }
  }
  void Insert(uint64_t key, int16_t value) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Place(key + 1, value);
    ++used_;
  }

 private:
  struct Slot {
    uint64_t key = 0;  // stored plus one, so that 0 marks a free slot
    int16_t value = 0;
  };
  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
  }
  void Place(uint64_t stored, int16_t value) {
    size_t i = Home(stored - 1);
    while (slots_[i].key != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {stored, value};
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.key != 0) Place(s.key, s.value);
    }
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace

struct BotSearch::Impl {
  std::unordered_map<uint32_t, uint32_t> tableIndex;
  std::vector<Prepared> tables;
  PairMemo pairs;
  std::array<std::vector<Outcome>, kMaxDice + 1> outcomes;

  uint32_t TableId(uint32_t key, const TDices& t) {
    auto [it, fresh] = tableIndex.try_emplace(key, static_cast<uint32_t>(tables.size()));
    if (fresh) tables.push_back(Prepare(t));
    return it->second;
  }

  const std::vector<Outcome>& OutcomesOf(int n) {
    std::vector<Outcome>& list = outcomes[n];
    if (list.empty()) {
      std::array<int64_t, kMaxDice + 1> fact{};
      fact[0] = 1;
      for (int i = 1; i <= kMaxDice; ++i) fact[i] = fact[i - 1] * i;
      Outcome cur;
      Multisets(n, 1, cur, list, fact);
    }
    return list;
  }
};

BotSearch::BotSearch() : impl_(std::make_unique<Impl>()) {}
BotSearch::~BotSearch() = default;

int16_t BotSearch::Minimax(const TDices& Planner, const TDices& Replier) {
  const auto kp = PackTable(Planner);
  const auto kr = PackTable(Replier);
  if (!kp || !kr) return MinimaxValue(Prepare(Planner), Prepare(Replier));
  const uint64_t key = uint64_t{*kp} << 28 | *kr;
  if (const int16_t* known = impl_->pairs.Find(key)) return *known;
  const uint32_t planner = impl_->TableId(*kp, Planner);
  const uint32_t replier = impl_->TableId(*kr, Replier);
  const int16_t value = MinimaxValue(impl_->tables[planner], impl_->tables[replier]);
  impl_->pairs.Insert(key, value);
  return value;
}

double BotSearch::MakeFull(const BattleState& st, const TDices& RazborCorrect) {
  const int n = st.ManSecondThrow[0];
  const int m = RazborCorrect[0];
  // The exact sum is kept in 64 bits; real requests reroll at most six dice each.
  if (n < 0 || m < 0 || n + m > kMaxDice) {
    throw StoryError("Слишком много перебрасываемых кубиков: " + std::to_string(n + m));
  }
  TDices man = st.RazborMan;
  TDices bot = st.RazborBot;
  int64_t result = 0;
  int64_t exits = 1;
  for (int i = 0; i < n + m; ++i) exits *= 6;
  const auto& manOutcomes = impl_->OutcomesOf(n);
  const auto& botOutcomes = impl_->OutcomesOf(m);
  for (const Outcome& jo : manOutcomes) {
    for (int k = 1; k <= 6; ++k) {
      man[k] = ToSlot(st.RazborMan[k] - st.ManSecondThrow[k] + jo.count[k]);
    }
    for (const Outcome& io : botOutcomes) {
      for (int k = 1; k <= 6; ++k) {
        bot[k] = ToSlot(st.RazborBot[k] - RazborCorrect[k] + io.count[k]);
      }
      const int64_t weight = jo.weight * io.weight;
      if (st.BotHod) {
        result -= weight * Minimax(bot, man);
      } else {
        result += weight * Minimax(man, bot);
      }
    }
  }
  return static_cast<double>(result) / static_cast<double>(exits);
}

double BotSearch::MakeFast(const BattleState& st, const TDices& RazborCorrect,
                           RandomSource& random) {
  double result = 0;
  TDices man = st.RazborMan;
  TDices bot = st.RazborBot;
  for (int sample = 0; sample < 10000; ++sample) {
    for (int j = 1; j <= 6; ++j) {
      man[j] = ToSlot(st.RazborMan[j] - st.ManSecondThrow[j]);
      bot[j] = ToSlot(st.RazborBot[j] - RazborCorrect[j]);
    }
    for (int i = 0; i < st.ManSecondThrow[0]; ++i) {
      const int face = random.Random(6) + 1;
      man[face] = ToSlot(man[face] + 1);
    }
    for (int i = 0; i < RazborCorrect[0]; ++i) {
      const int face = random.Random(6) + 1;
      bot[face] = ToSlot(bot[face] + 1);
    }
    result = result + Minimax(man, bot) * 0.0001;
  }
  return result;
}

RerollChoice FindBotReroll(BattleState& st, RandomSource& random,
                           const std::function<void()>& Pump) {
  RerollChoice choice;
  if (st.BotHod) st.ManSecondThrow[0] = 0;  // the man has not chosen yet
  BotSearch search;
  TDices candidate{};
  while (st.RazborBot[6] - st.RazborBot[7] >= candidate[6]) {
    candidate[0] = 0;
    for (int j = 1; j <= 6; ++j) candidate[0] = ToSlot(candidate[0] + candidate[j]);
    const int n = st.ManSecondThrow[0];
    const bool exact = (n == 0 && candidate[0] < 7) || (n + candidate[0] < 6 && !st.BotHod);
    const double score =
        exact ? search.MakeFull(st, candidate) : search.MakeFast(st, candidate, random);
    if (score > choice.ScoreMax) {
      choice.ScoreMax = score;
      std::copy_n(candidate.begin(), 7, choice.IMax.begin());
    }
    ++candidate[1];
    for (int j = 1; j <= 5; ++j) {
      if (candidate[j] > st.RazborBot[j]) {
        candidate[j] = 0;
        ++candidate[j + 1];
      }
    }
    if (Pump) Pump();
  }
  return choice;
}

void ApplyBothRerolls(BattleState& st, const TDices& IMax, RandomSource& random) {
  for (int j = 1; j <= 6; ++j) {
    st.RazborBot[j] = ToSlot(st.RazborBot[j] - IMax[j]);
    st.RazborBotDr[j] = st.RazborBot[j];
    st.RazborMan[j] = ToSlot(st.RazborMan[j] - st.ManSecondThrow[j]);
  }
  st.RazborBotDr[0] = ToSlot(-IMax[0]);
  for (int i = 0; i < IMax[0]; ++i) {
    const int face = random.Random(6) + 1;
    st.RazborBot[face] = ToSlot(st.RazborBot[face] + 1);
  }
  for (int i = 0; i < st.ManSecondThrow[0]; ++i) {
    const int face = random.Random(6) + 1;
    st.RazborMan[face] = ToSlot(st.RazborMan[face] + 1);
  }
}

void SolveSecondThrow(BattleState& st, RandomSource& random, const std::function<void()>& Pump) {
  if (!st.BotString.empty()) return;  // a story enemy never rerolls
  const RerollChoice choice = FindBotReroll(st, random, Pump);
  ApplyBothRerolls(st, choice.IMax, random);
}
