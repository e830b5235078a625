// SPDX-License-Identifier: MIT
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

// GetFullSum of the replier's sum over the planner's sum p, for the best split of q's twos.
// Moving twos into defence can only switch q's power on (at p's attack) and p's power on (at
// q.twos - p.d); as no power is negative, d = 0 and d = p's attack are the only splits worth
// trying. Sums of packed tables stay far inside 16 bits, so nothing wraps. Written without
// branches: it runs for nearly every pair the sampler meets.
int BestAdvantage(const Base& q, const Sum& p) {
  const int lead = q.s1 - p.s1;
  const int power = 2 * q.w;
  const int lost = 2 * p.w;
  const int atZero = lead + (p.a == 0 ? power : 0) - (p.d >= q.twos ? lost : 0);
  const int atAttack = lead + power - (p.d >= q.twos - p.a ? lost : 0);
  return p.a <= q.twos ? std::max(atZero, atAttack) : atZero;
}

// min(120, min over the planner's sums of max(-100, the replier's best advantage)): the
// value GetTree's minimax records, whatever order the plans come in.
int16_t MinimaxValue(const Prepared& planner, const Prepared& replier) {
  int best = kMinimaxBound;
  for (const Sum& p : planner.sums) {
    if (best <= kInfeasible) break;  // no reply is below -100
    int reply = kInfeasible;
    for (const Base& q : replier.bases) {
      // q's advantage is at most its own strength over p's ones, and the bases come
      // strongest first: no later one can raise the reply.
      if (q.s1 + 2 * q.w - p.s1 <= reply) break;
      reply = std::max(reply, BestAdvantage(q, p));
      if (reply >= best) break;  // this plan cannot lower the minimum
    }
    best = std::min(best, reply);
  }
  return ToSlot(best);
}

// What a count table means to the planner: slots 0, 1 + 5 (ones and fives count alike), 2,
// 3, 4 and 6, in 5 bits each, when slots 0..6 lie in 0..15. They always do for real dice,
// and then no power reaches the 16-bit wrap, which the cut-offs above rely on.
std::optional<uint32_t> PackTable(const TDices& t) {
  for (int k = 0; k <= 6; ++k) {
    if (t[k] < 0 || t[k] > 15) return std::nullopt;
  }
  uint32_t key = 0;
  for (const int v : {int{t[0]}, t[1] + t[5], int{t[2]}, int{t[3]}, int{t[4]}, int{t[6]}}) {
    key = key << 5 | static_cast<uint32_t>(v);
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

constexpr int16_t kUnknown = INT16_MIN;  // no minimax value is below -100
constexpr int32_t kNoTable = -1;

// The sampler's view of one side: the dice it keeps and the n it rerolls. The faces drawn
// in a sample add up to a key in base n + 1 (faces 1..5; the sixes are what is left), and
// the key leads to the table's id without building the table again.
struct RerolledSide {
  TDices kept{};
  int n = 0;
  std::array<uint32_t, 7> step{};
  std::vector<int32_t> idOfKey;

  // Only for real rerolls: at most six dice, so that a key stays below 7^5.
  static bool Fits(const TDices& table, const TDices& request) {
    if (request[0] < 0 || request[0] > 6 || table[0] < 0 || table[0] > 15) return false;
    for (int k = 1; k <= 6; ++k) {
      const int kept = table[k] - request[k];
      if (kept < 0 || kept + request[0] > 15) return false;
    }
    return true;
  }

  RerolledSide(const TDices& table, const TDices& request) : kept(table), n(request[0]) {
    for (int k = 1; k <= 6; ++k) kept[k] = ToSlot(table[k] - request[k]);
    uint32_t size = 1;
    for (int f = 1; f <= 5; ++f) {
      step[f] = size;
      size *= static_cast<uint32_t>(n + 1);
    }
    step[6] = 0;
    idOfKey.assign(size, kNoTable);
  }

  // The table of the kept dice plus the drawn faces that make up key.
  TDices TableOf(uint32_t key) const {
    TDices t = kept;
    int left = n;
    for (int f = 1; f <= 5; ++f) {
      const int c = static_cast<int>(key % static_cast<uint32_t>(n + 1));
      key /= static_cast<uint32_t>(n + 1);
      t[f] = ToSlot(t[f] + c);
      left -= c;
    }
    t[6] = ToSlot(t[6] + left);
    return t;
  }
};

// The tables met in one role, numbered densely, so that a row of values stays short and the
// sampler's lookups stay in cache.
struct Role {
  std::vector<int32_t> idOfTable;  // kNoTable until the table is met in this role
  std::vector<int32_t> tableOf;

  int32_t Id(int32_t table) {
    if (static_cast<size_t>(table) >= idOfTable.size()) {
      idOfTable.resize(static_cast<size_t>(table) + 1, kNoTable);
    }
    int32_t& id = idOfTable[static_cast<size_t>(table)];
    if (id == kNoTable) {
      id = static_cast<int32_t>(tableOf.size());
      tableOf.push_back(table);
    }
    return id;
  }
};

constexpr int kSamples = 10000;

// The keys of every sample, the man's faces drawn before the bot's as in the plain loop.
// Flattened, so that the generator's step is inlined into the loop.
[[gnu::flatten]] void DrawKeys(RandomSource& random, const RerolledSide& man,
                               const RerolledSide& bot, std::vector<uint32_t>& keys) {
  keys.resize(2 * kSamples);
  for (size_t sample = 0; sample < kSamples; ++sample) {
    uint32_t key = 0;
    for (int i = 0; i < man.n; ++i) key += man.step[static_cast<size_t>(random.Random(6) + 1)];
    keys[2 * sample] = key;
    key = 0;
    for (int i = 0; i < bot.n; ++i) key += bot.step[static_cast<size_t>(random.Random(6) + 1)];
    keys[2 * sample + 1] = key;
  }
}

// Keys to values by open addressing, for the lookup every request of every decision makes.
class OpenIndex {
 public:
  // The value kept for key, and false; or, for a new key, value itself kept, and true.
  std::pair<size_t, bool> Find(uint64_t key, size_t value) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.key == key) return {slot.value, false};
      if (slot.key == kEmpty) {
        slot = {key, value};
        ++size_;
        return {value, true};
      }
    }
  }

 private:
  static constexpr uint64_t kEmpty = UINT64_MAX;  // no key is this large
  struct Slot {
    uint64_t key = kEmpty;
    size_t value = 0;
  };
  static size_t SlotOf(uint64_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  }
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(1024, 2 * slots_.size()));
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.key == kEmpty) continue;
      size_t i = SlotOf(s.key, mask);
      while (slots_[i].key != kEmpty) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace

struct BotSearch::Impl {
  std::unordered_map<uint32_t, int32_t> tableIndex;
  std::vector<Prepared> tables;
  Role planners;
  Role repliers;
  std::vector<std::vector<int16_t>> values;     // values[replier][planner], filled on demand
  std::vector<std::vector<int16_t>> byPlanner;  // the same, [planner][replier], for MakeFull
  std::array<std::vector<Outcome>, kMaxDice + 1> outcomes;
  std::vector<uint32_t> keys;  // the sampler's buffers, kept between candidates
  std::vector<int16_t> sampled;
  // MakeFull's table ids of every outcome of a reroll, one list after another, found by
  // what is kept, the dice rerolled and the role.
  std::vector<int32_t> outcomeIds;
  OpenIndex outcomeLists;
  std::array<std::pair<uint64_t, int64_t>, 2> lastList{};  // per role: key, start
  size_t bytes = 0;  // of the tables and values above, roughly

  // The ids of a table PackTable accepts, in each role.
  int32_t TableId(const TDices& t) {
    const uint32_t key = *PackTable(t);
    auto [it, fresh] = tableIndex.try_emplace(key, static_cast<int32_t>(tables.size()));
    if (fresh) {
      tables.push_back(Prepare(t));
      const Prepared& p = tables.back();
      bytes += sizeof(Prepared) + 64 + p.bases.size() * sizeof(Base) + p.sums.size() * sizeof(Sum);
    }
    return it->second;
  }
  int32_t PlannerId(const TDices& t) { return planners.Id(TableId(t)); }
  int32_t ReplierId(const TDices& t) {
    const int32_t id = repliers.Id(TableId(t));
    if (static_cast<size_t>(id) >= values.size()) values.resize(static_cast<size_t>(id) + 1);
    return id;
  }

  int16_t Value(int32_t planner, int32_t replier) {
    std::vector<int16_t>& row = values[static_cast<size_t>(replier)];
    if (static_cast<size_t>(planner) >= row.size()) {
      bytes += (planners.tableOf.size() - row.size()) * sizeof(int16_t);
      row.resize(planners.tableOf.size(), kUnknown);
    }
    int16_t& v = row[static_cast<size_t>(planner)];
    if (v == kUnknown) {
      const auto p = static_cast<size_t>(planners.tableOf[static_cast<size_t>(planner)]);
      const auto r = static_cast<size_t>(repliers.tableOf[static_cast<size_t>(replier)]);
      v = MinimaxValue(tables[p], tables[r]);
    }
    return v;
  }

  // The values of one table against every table met so far in the other role, kUnknown
  // where not found yet: values[replier], or for a planner a row of its own.
  int16_t* ReplierRow(int32_t replier) {
    return Sized(values[static_cast<size_t>(replier)], planners.tableOf.size());
  }
  int16_t* PlannerRow(int32_t planner) {
    if (static_cast<size_t>(planner) >= byPlanner.size()) {
      byPlanner.resize(planners.tableOf.size());
    }
    return Sized(byPlanner[static_cast<size_t>(planner)], repliers.tableOf.size());
  }
  int16_t* Sized(std::vector<int16_t>& row, size_t size) {
    if (row.size() < size) {
      bytes += (size - row.size()) * sizeof(int16_t);
      row.resize(size, kUnknown);
    }
    return row.data();
  }

  // RerolledSide::Fits keeps the tables of its keys in PackTable's range.
  int32_t IdOfKey(RerolledSide& side, uint32_t key, bool planner) {
    int32_t& id = side.idOfKey[key];
    if (id == kNoTable) {
      const TDices t = side.TableOf(key);
      id = planner ? PlannerId(t) : ReplierId(t);
    }
    return id;
  }

  // Where in outcomeIds the ids of the tables of every outcome of rerolling n dice onto kept
  // (slots 0..6) start, in OutcomesOf's order and in one role; -1 when an outcome is beyond
  // PackTable.
  int64_t OutcomeIds(const TDices& kept, int n, bool planner) {
    if (n < 0 || n > kMaxDice) return -1;
    uint64_t key = 0;
    for (int k = 0; k <= 6; ++k) {
      if (kept[k] < 0 || kept[k] > 15 || (k > 0 && kept[k] + n > 15)) return -1;
      key = key << 4 | static_cast<uint64_t>(kept[k]);
    }
    key = (key << 4 | static_cast<uint64_t>(n)) << 1 | (planner ? 1u : 0u);
    // The man's side, in one role, stays the same for every request of a decision.
    auto& last = lastList[planner ? 1 : 0];
    if (last.second > 0 && last.first == key) return last.second - 1;
    const size_t start = outcomeIds.size();
    const auto [found, fresh] = outcomeLists.Find(key, start);
    if (fresh) {
      for (const Outcome& o : OutcomesOf(n)) {
        TDices t = kept;
        for (int k = 1; k <= 6; ++k) t[k] = ToSlot(t[k] + o.count[k]);
        outcomeIds.push_back(planner ? PlannerId(t) : ReplierId(t));
      }
      bytes += 48 + (outcomeIds.size() - start) * sizeof(int32_t);  // with its slots
    }
    last = {key, static_cast<int64_t>(found) + 1};
    return static_cast<int64_t>(found);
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
  // Not real dice: the planner itself, without the shortcuts.
  if (!PackTable(Planner) || !PackTable(Replier)) {
    TDices r{};
    GetTree(r, Planner, Replier, false, true);
    return r[5];
  }
  return impl_->Value(impl_->PlannerId(Planner), impl_->ReplierId(Replier));
}

void BotSearch::LeadPlan(TDices& MainTree, const TDices& Planner, const TDices& Replier) {
  if (!PackTable(Planner) || !PackTable(Replier)) {
    GetTree(MainTree, Planner, Replier, false, false);
    return;
  }
  const Prepared& replier = impl_->tables[static_cast<size_t>(impl_->TableId(Replier))];
  // GetTree's own loops over the planner's plans; each best reply is cut short as soon as it
  // cannot be the lowest, as MinimaxValue does.
  int best = kMinimaxBound;
  TDices plan = kZeroPlan;
  TDices sum{};
  ForEachConversionPlan(Planner, [&](TDices& prTree, int max2) {
    for (int i6 = 0; i6 <= max2; ++i6) {
      prTree[4] = ToSlot(i6);
      prTree[5] = ToSlot(max2 - i6);
      GetSum(sum, Planner, prTree, false);
      if (sum[5] < 0) continue;
      const Sum p{sum[1], sum[2], sum[3], sum[4]};
      int reply = kInfeasible;
      for (const Base& q : replier.bases) {
        if (q.s1 + 2 * q.w - p.s1 <= reply) break;
        reply = std::max(reply, BestAdvantage(q, p));
        if (reply >= best) break;
      }
      if (reply < best) {
        best = reply;
        std::copy_n(prTree.begin(), 6, plan.begin());
      }
    }
  });
  std::copy_n(plan.begin(), 6, MainTree.begin());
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
  int64_t exits = 1;
  for (int i = 0; i < n + m; ++i) exits *= 6;
  const auto& manOutcomes = impl_->OutcomesOf(n);
  const auto& botOutcomes = impl_->OutcomesOf(m);
  // Each side's tables are looked up once for all outcomes of the other side, and remembered
  // for the next request. The planner is the side that moves first.
  TDices manKept = st.RazborMan;
  TDices botKept = st.RazborBot;
  for (int k = 1; k <= 6; ++k) {
    manKept[k] = ToSlot(st.RazborMan[k] - st.ManSecondThrow[k]);
    botKept[k] = ToSlot(st.RazborBot[k] - RazborCorrect[k]);
  }
  const int64_t manStart = impl_->OutcomeIds(manKept, n, !st.BotHod);
  const int64_t botStart = manStart < 0 ? -1 : impl_->OutcomeIds(botKept, m, st.BotHod);
  const bool real = manStart >= 0 && botStart >= 0;
  const int32_t* manIds = real ? impl_->outcomeIds.data() + manStart : nullptr;
  const int32_t* botIds = real ? impl_->outcomeIds.data() + botStart : nullptr;
  int64_t result = 0;
  if (real && n == 0) {
    // The man keeps his dice: one row of values against the bot's outcomes.
    const int32_t manId = manIds[0];
    int16_t* row = st.BotHod ? impl_->ReplierRow(manId) : impl_->PlannerRow(manId);
    for (size_t i = 0; i < botOutcomes.size(); ++i) {
      const int32_t botId = botIds[i];
      int16_t& v = row[static_cast<size_t>(botId)];
      if (v == kUnknown) v = st.BotHod ? impl_->Value(botId, manId) : impl_->Value(manId, botId);
      result += botOutcomes[i].weight * v;
    }
    result *= manOutcomes.front().weight;
    if (st.BotHod) result = -result;
    return static_cast<double>(result) / static_cast<double>(exits);
  }
  if (real) {
    for (size_t j = 0; j < manOutcomes.size(); ++j) {
      for (size_t i = 0; i < botOutcomes.size(); ++i) {
        const int64_t weight = manOutcomes[j].weight * botOutcomes[i].weight;
        if (st.BotHod) {
          result -= weight * impl_->Value(botIds[i], manIds[j]);
        } else {
          result += weight * impl_->Value(manIds[j], botIds[i]);
        }
      }
    }
    return static_cast<double>(result) / static_cast<double>(exits);
  }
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
  if (!RerolledSide::Fits(st.RazborMan, st.ManSecondThrow) ||
      !RerolledSide::Fits(st.RazborBot, RazborCorrect)) {
    TDices man = st.RazborMan;
    TDices bot = st.RazborBot;
    for (int sample = 0; sample < kSamples; ++sample) {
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
  // The same draws, values and additions in the same order as the plain loop, but drawn
  // first, looked up next and added last, so that no loop waits on another's work.
  RerolledSide man(st.RazborMan, st.ManSecondThrow);
  RerolledSide bot(st.RazborBot, RazborCorrect);
  std::vector<uint32_t>& keys = impl_->keys;
  DrawKeys(random, man, bot, keys);
  std::vector<int16_t>& values = impl_->sampled;
  values.resize(kSamples);
  for (size_t sample = 0; sample < kSamples; ++sample) {
    const int32_t planner = impl_->IdOfKey(man, keys[2 * sample], true);
    const int32_t replier = impl_->IdOfKey(bot, keys[2 * sample + 1], false);
    values[sample] = impl_->Value(planner, replier);
  }
  for (const int16_t v : values) result = result + v * 0.0001;
  return result;
}

size_t BotSearch::MemoryUse() const {
  return impl_->bytes;
}

void BotSearch::Forget() {
  impl_ = std::make_unique<Impl>();
}

namespace {

// A thread's search: the tables and values it found, kept for the next decision.
constexpr size_t kMaxKeptBytes = size_t{48} << 20;

BotSearch& KeptSearch() {
  thread_local BotSearch search;
  return search;
}

}  // namespace

void FindLeadPlan(TDices& MainTree, const TDices& Bot, const TDices& Man) {
  BotSearch& search = KeptSearch();
  if (search.MemoryUse() > kMaxKeptBytes) search.Forget();
  search.LeadPlan(MainTree, Bot, Man);
}

void ForgetBotSearches() {
  KeptSearch().Forget();
}

RerollChoice FindBotReroll(BattleState& st, RandomSource& random,
                           const std::function<void()>& Pump) {
  RerollChoice choice;
  if (st.BotHod) st.ManSecondThrow[0] = 0;  // the man has not chosen yet
  BotSearch& search = KeptSearch();
  if (search.MemoryUse() > kMaxKeptBytes) search.Forget();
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
