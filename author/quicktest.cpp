// SPDX-License-Identifier: MIT
#include "author/quicktest.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "author/code_lines.h"
#include "author/quiet_hosts.h"
#include "author/unseen_reading.h"
#include "core/random_source.h"
#include "core/reading_state.h"
#include "core/save_file.h"
#include "core/story_error.h"
#include "core/text_rules.h"
#include "map/conquest_rules.h"
#include "script/interpreter/story_folder.h"
#include "script/session/session_answers.h"
#include "script/session/session_host.h"
#include "script/session/snapshot_file.h"
#include "script/session/story_session.h"

namespace fs = std::filesystem;

namespace {

// What is left to chance (the host answers the campaign's draws) starts each step from the
// same seed, so that a state leads to the same states whenever it is explored.
constexpr uint64_t kSeed = 1;

std::string Name(const BlockKey& key) {
  return key.Folder.empty() ? std::to_string(key.Block)
                            : key.Folder + "/" + std::to_string(key.Block);
}

// A page reached: its state, and the saved pages of the other folders left on the way.
struct Node {
  ResumeSnapshot Page;  // dropped once explored
  std::map<std::string, std::string> Saves;
  BlockKey Block;
  size_t Parent = 0;
  std::string Step;  // how the parent led here
  std::vector<size_t> Next;
  bool Ending = false;
  bool Explored = false;
};

// The windows, answered from a script of decisions: the k-th battle or map pick a step meets
// takes the k-th answer of the script, or the first one when the script is shorter. What
// each decision could have been is noted, so that every other answer is tried in turn.
class ScriptedHost : public UnseenReading, public DrawAnswers {
 public:
  ScriptedHost(const fs::path& root, const QuicktestOptions& options, QuicktestReport& report)
      : UnseenReading(root, options.From), report_(report) {}

  void Begin(std::vector<int> script) {
    script_ = std::move(script);
    taken_.clear();
    counts_.clear();
    steps_.clear();
    closed_ = false;
  }
  const std::vector<int>& Taken() const { return taken_; }
  const std::vector<int>& Counts() const { return counts_; }
  const std::vector<std::string>& Steps() const { return steps_; }
  bool Closed() const { return closed_; }
  void Step(std::string step) { steps_.push_back(std::move(step)); }

  void CloseMainWindow() override { closed_ = true; }

  bool FightBattle(const std::u16string&) override {
    const BlockKey key = Here();
    Hit(key);
    const bool won = Decide(2) == 0;
    Step((won ? "победа в битве (блок " : "поражение в битве (блок ") + Name(key) + ")");
    const TBlock& block = Session().Model().Current();
    const size_t next = won ? 0 : 1;
    if (next < block.Next.size()) HitPassedBlocks(block.Next[next].N);
    return won;
  }

  std::optional<int> PickOnMap() override {
    const BlockKey key = Here();
    Hit(key);
    // The first region the map allows: which region is taken changes the campaign's state, not
    // where the story goes, and every region of every turn would be more states than any
    // bound. The battle for it is then won and lost.
    for (int region = 1; region <= kRegionCount; ++region) {
      if (!PickAllowed(Session().Map(), region)) continue;
      Step("район " + std::to_string(region) + " на карте (блок " + Name(key) + ")");
      return region;
    }
    return std::nullopt;
  }

  // The campaign's chances (whether a side grows) steer the story: both are followed. Which
  // region a side takes is the first it may, for the reason the map's pick is.
  bool Happens(std::string_view what) override {
    const bool happens = Decide(2) == 0;
    Step(std::string(what) + (happens ? ": да" : ": нет") + " (блок " + Name(Here()) + ")");
    return happens;
  }
  int32_t Which(int32_t) override { return 0; }

  // Back at a page explored before, with the saves the reading had made then.
  void Resume(const std::map<std::string, std::string>& saves) {
    saves_ = saves;
    PageShown();
  }
  void Forget() { lastPage_.reset(); }
  void Restart() {
    started_ = false;
    saves_.clear();
    lastPage_.reset();
  }
  // The saves of the folders other than the one being read: part of the reading's state.
  std::map<std::string, std::string> Saves() {
    std::map<std::string, std::string> saves = saves_;
    saves.erase(Folder());
    return saves;
  }

  void Hit(const BlockKey& key) override { ++report_.Hits[key]; }

 private:
  int Decide(int options) {
    const size_t at = taken_.size();
    int answer = at < script_.size() ? script_[at] : 0;
    answer = std::clamp(answer, 0, std::max(options - 1, 0));
    taken_.push_back(answer);
    counts_.push_back(options);
    return answer;
  }

  void Counted(int32_t blocks) override { report_.BlockCounts[Folder()] = blocks; }

  QuicktestReport& report_;
  std::vector<int> script_, taken_, counts_;
  std::vector<std::string> steps_;
  bool closed_ = false;
};

// The k-th shown choice's block (1-based).
int32_t ChosenBlock(const TBlock& block, int k) {
  for (const SNumber& choice : block.Next) {
    if (!choice.D && --k == 0) return choice.N;
  }
  return -1;
}

std::string Joined(const std::vector<std::string>& steps) {
  std::string out;
  for (const std::string& s : steps) out += (out.empty() ? "" : ", ") + s;
  return out;
}

class Explorer {
 public:
  Explorer(const fs::path& root, const QuicktestOptions& options, QuicktestReport& report)
      : root_(root), options_(options), report_(report), host_(root, options, report) {}

  void Run() {
    Step(std::nullopt, 0);
    for (size_t next = 0; next < nodes_.size(); ++next) {
      if (nodes_[next].Ending) continue;
      if (nodes_.size() >= options_.MaxStates) {
        report_.Bounded = true;
        break;
      }
      const int choices = static_cast<int>(choices_[next]);
      for (int k = 1; k <= choices; ++k) Step(next, k);
      nodes_[next].Explored = true;
      nodes_[next].Page = ResumeSnapshot{};  // no longer needed
    }
    report_.States = nodes_.size();
    FindDeadEnds();
  }

 private:
  // Every outcome of choice k on the page of node `from` (of the first page when none).
  void Step(std::optional<size_t> from, int k) {
    std::deque<std::vector<int>> scripts{{}};
    while (!scripts.empty()) {
      std::vector<int> script = std::move(scripts.front());
      scripts.pop_front();
      host_.Begin(script);
      std::string choice;
      bool shown = false;
      try {
        if (from) {
          Restore(*from);
          const BlockKey here = host_.Here();
          const PageView& page = session_->Page();
          const size_t index = static_cast<size_t>(k - 1);
          choice = "выбор " + std::to_string(k) + " на " + Name(here) +
                   (index < page.Choices.size() ? " «" + U16ToUtf8(page.Choices[index]) + "»"
                                                : std::string());
          host_.Step(choice);
          host_.HitPassedBlocks(ChosenBlock(session_->Model().Current(), k));
          rng_->Reseed();
          shown = session_->Choose(k);
        } else {
          Fresh();
          shown = session_->Start();
        }
        shown = AnswerWaiting(*session_, host_, shown);
        if (shown) Arrive(from);
        if (!shown || host_.Closed()) {
          report_.MapClosed = report_.MapClosed || host_.Closed();
          if (from) nodes_[*from].Next.push_back(kClosed);
        }
      } catch (const StoryError& e) {
        Fail(from, e.what());
      } catch (const std::exception& e) {
        Fail(from, e.what());
      }
      // Every other answer of each decision this step met beyond its script.
      const std::vector<int>& taken = host_.Taken();
      const std::vector<int>& counts = host_.Counts();
      for (size_t j = script.size(); j < taken.size(); ++j) {
        for (int other = 1; other < counts[j]; ++other) {
          std::vector<int> variant(taken.begin(), taken.begin() + static_cast<ptrdiff_t>(j));
          variant.push_back(other);
          scripts.push_back(std::move(variant));
        }
      }
    }
  }

  void Fresh() {
    session_.reset();
    rng_ = std::make_unique<RandomSource>(kSeed);
    rng_->Answer(&host_);
    SessionSettings settings;
    settings.SaveProgress = false;
    settings.KeepHistory = false;
    settings.MaxQuietPasses = options_.MaxQuietPasses;
    session_ = std::make_unique<StorySession>(root_, *rng_, std::move(settings));
    host_.Restart();
    host_.Attach(*session_);
    session_->Connect(host_, labels_);
  }

  void Restore(size_t n) {
    if (!session_) throw StoryError("Первая страница не открылась");
    host_.Forget();
    session_->Restore(nodes_[n].Page);
    host_.Resume(nodes_[n].Saves);
  }

  // A page came: a new state, or one known already.
  void Arrive(std::optional<size_t> from) {
    host_.PageShown();
    const PageView& page = session_->Page();
    const BlockKey here = host_.Here();
    host_.Hit(here);
    report_.Titles.emplace(here, page.Title);
    ResumeSnapshot snapshot = session_->Snapshot();
    snapshot.Time = 0;
    snapshot.Title.clear();
    snapshot.Picture.clear();
    snapshot.State.Folder = here.Folder;
    // A count of changes, not what changed (Changed holds that): two readings that changed
    // the same blocks the same way are in the same state.
    const uint64_t changes = std::exchange(snapshot.State.StoryChanges, 0);
    std::map<std::string, std::string> saves = host_.Saves();
    std::string key = HistoryText({snapshot});
    for (const auto& [folder, bytes] : saves) key += '\0' + folder + '\0' + bytes;
    const auto [it, added] = known_.emplace(std::move(key), nodes_.size());
    if (from) nodes_[*from].Next.push_back(it->second);
    if (!added) return;
    snapshot.State.Folder = session_->Folder().string();
    snapshot.State.StoryChanges = changes;
    Node node;
    node.Page = std::move(snapshot);
    node.Saves = std::move(saves);
    node.Block = here;
    node.Parent = from.value_or(0);
    node.Step =
        Joined(host_.Steps()) + (host_.Steps().empty() ? "" : " → ") + "страница " + Name(here);
    node.Ending = page.Choices.empty();
    if (node.Ending) report_.Endings.insert(here);
    nodes_.push_back(std::move(node));
    choices_.push_back(page.Choices.size());
  }

  void Fail(std::optional<size_t> from, const std::string& message) {
    // The block the reading stopped at was reached, whatever failed there.
    if (session_) host_.Hit(host_.Here());
    if (report_.Errors.contains(message)) return;
    std::vector<std::string> path = from ? PathTo(*from) : std::vector<std::string>{};
    for (const std::string& s : host_.Steps()) path.push_back(s);
    report_.Errors.emplace(message, std::move(path));
  }

  std::vector<std::string> PathTo(size_t n) const {
    std::vector<std::string> path;
    for (;;) {
      path.push_back(nodes_[n].Step);
      if (n == 0) break;
      n = nodes_[n].Parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

  // States from which some ending (or the map's closing) can still be reached; the rest are
  // traps, named by the first page of each that a reading falls into.
  void FindDeadEnds() {
    std::vector<std::vector<size_t>> back(nodes_.size());
    std::vector<char> alive(nodes_.size(), 0);
    std::deque<size_t> todo;
    for (size_t n = 0; n < nodes_.size(); ++n) {
      for (const size_t m : nodes_[n].Next) {
        if (m == kClosed) {
          alive[n] = 1;
        } else if (m < nodes_.size()) {
          back[m].push_back(n);
        }
      }
      // Not followed for want of room: nothing is known against it.
      if (nodes_[n].Ending || !nodes_[n].Explored) alive[n] = 1;
      if (alive[n]) todo.push_back(n);
    }
    while (!todo.empty()) {
      const size_t n = todo.front();
      todo.pop_front();
      for (const size_t p : back[n]) {
        if (!alive[p]) {
          alive[p] = 1;
          todo.push_back(p);
        }
      }
    }
    for (size_t n = 0; n < nodes_.size(); ++n) {
      if (alive[n]) continue;
      if (n != 0 && !alive[nodes_[n].Parent]) continue;  // inside a trap met before
      report_.DeadEnds.emplace(nodes_[n].Block, PathTo(n));
    }
  }

  static constexpr size_t kClosed = static_cast<size_t>(-1);

  fs::path root_;
  const QuicktestOptions& options_;
  QuicktestReport& report_;
  ScriptedHost host_;
  QuietMapView labels_;
  std::unique_ptr<RandomSource> rng_;
  std::unique_ptr<StorySession> session_;
  std::vector<Node> nodes_;
  std::vector<size_t> choices_;
  std::unordered_map<std::string, size_t> known_;
};

}  // namespace

std::vector<BlockKey> QuicktestReport::NeverReached() const {
  return NeverHit(BlockCounts, Hits);
}

QuicktestReport Quicktest(const fs::path& folder, const QuicktestOptions& options) {
  QuicktestReport report;
  report.MaxStates = options.MaxStates;
  Explorer(folder, options, report).Run();
  return report;
}

std::string FormatQuicktest(const QuicktestReport& report) {
  std::string out = "Состояний чтения: " + std::to_string(report.States);
  if (report.Bounded) {
    out += " — достигнута граница " + std::to_string(report.MaxStates) +
           ", пройдены не все пути: отсутствие тупиков не доказано";
  }
  out += "\n\nКонцовки:";
  if (report.Endings.empty()) out += " ни одна не достижима";
  for (const BlockKey& key : report.Endings) out += ' ' + Name(key);
  if (report.MapClosed) out += "\n  карта закрывается без выбора (программа закрывается)";
  out += "\n\nОшибки:\n";
  if (report.Errors.empty()) out += "  нет\n";
  for (const auto& [message, path] : report.Errors) {
    out += "  " + message + "\n    первый путь: " + Joined(path) + "\n";
  }
  out += "\nТупики (страницы, после которых ни одна концовка недостижима):\n";
  if (report.DeadEnds.empty()) out += "  нет\n";
  for (const auto& [key, path] : report.DeadEnds) {
    out += "  блок " + Name(key) + "\n    первый путь: " + Joined(path) + "\n";
  }
  const std::vector<BlockKey> never = report.NeverReached();
  out += "\nНедостижимые блоки:";
  if (never.empty()) out += " таких нет";
  for (const BlockKey& key : never) out += ' ' + Name(key);
  out += "\n";
  return out;
}
