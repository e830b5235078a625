// SPDX-License-Identifier: MIT
#include "author/playtest.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "author/code_lines.h"
#include "author/quiet_hosts.h"
#include "author/random_battle.h"
#include "author/unseen_reading.h"
#include "battle/battle_session.h"
#include "core/random_source.h"
#include "core/reading_state.h"
#include "core/save_file.h"
#include "core/story_error.h"
#include "core/text_rules.h"
#include "map/conquest_rules.h"
#include "script/interpreter/code_block.h"
#include "script/interpreter/story_folder.h"
#include "script/interpreter/story_steps.h"
#include "script/session/session_answers.h"
#include "script/session/session_host.h"
#include "script/session/story_session.h"

namespace fs = std::filesystem;

namespace {

// Code blocks a circle is followed through to name its blocks.
constexpr int kCirclePasses = 1000;

// SplitMix64: independent seeds for each run and each of its random sources.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

uint64_t SeedOf(uint64_t seed, uint64_t run, uint64_t stream) {
  return Mix(Mix(Mix(seed) ^ run) ^ stream);
}

// What one reading met.
struct RunResult {
  std::map<BlockKey, uint64_t> Hits;
  std::map<std::string, int32_t> BlockCounts;
  std::map<BlockKey, std::u16string> Titles;
  std::optional<BlockKey> Ending;
  bool CutOff = false;
  bool MapClosed = false;
  std::string Error;
  std::vector<BlockKey> Path;
  bool PathCut = false;
  std::optional<BlockKey> FirstPage;
  std::map<BlockKey, PlaytestReport::Battle> Battles;
};

// The windows, played by a random reader.
class ReaderHost : public UnseenReading {
 public:
  ReaderHost(StorySession& session, const fs::path& root, const PlaytestOptions& options,
             uint64_t battleSeed, RandomSource& reader, RunResult& result, FilesFound& files)
      : UnseenReading(root, options.From, &files),
        session_(session),
        options_(options),
        battleSeed_(battleSeed),
        reader_(reader),
        result_(result) {
    Attach(session);
  }

  // A battle the reading waits for, played by the random reader; whether it was won.
  bool FightBattle(const std::u16string& BotString) override {
    const BlockKey key = Here();
    Hit(key);
    const bool won = Fight(BotString);
    PlaytestReport::Battle& tally = result_.Battles[key];
    ++tally.Fought;
    if (won) ++tally.Won;
    const TBlock& block = session_.Model().Current();
    const size_t next = won ? 0 : 1;
    if (next < block.Next.size()) HitPassedBlocks(block.Next[next].N);
    return won;
  }

  // The map the reading waits for: a random allowed region picked, or none when none is.
  std::optional<int> PickOnMap() override {
    Hit(Here());
    std::vector<int> regions(kRegionCount);
    std::iota(regions.begin(), regions.end(), 1);
    // The first allowed region of a random order is a uniform pick among the allowed ones.
    for (size_t i = regions.size(); i > 1; --i) {
      std::swap(regions[i - 1],
                regions[static_cast<size_t>(reader_.Random(static_cast<int32_t>(i)))]);
    }
    for (const int a : regions) {
      if (PickAllowed(session_.Map(), a)) return a;
    }
    return std::nullopt;
  }

  bool Fight(const std::u16string& BotString) {
    switch (options_.Battles) {
      case BattleMode::Win:
        return true;
      case BattleMode::Lose:
        return false;
      case BattleMode::Both:
        return reader_.Random(2) == 0;
      case BattleMode::Play:
        break;
    }
    // Each battle reseeds its source at its start, so each gets its own seed.
    RandomSource dice(Mix(battleSeed_ + battles_++));
    BattleSession battle(session_.ModelForBattle(), dice, std::string());
    return PlayRandomBattle(battle, BotString, reader_);
  }

  void CloseMainWindow() override { result_.MapClosed = true; }

  void Hit(const BlockKey& key) override {
    ++result_.Hits[key];
    if (path_.size() == kPlaytestTrail) {
      path_.pop_front();
      pathCut_ = true;
    }
    path_.push_back(key);
  }
  std::vector<BlockKey> Path() const { return {path_.begin(), path_.end()}; }
  bool PathCut() const { return pathCut_; }

  QuietMapView& Labels() { return labels_; }

 private:
  void Counted(int32_t blocks) override { result_.BlockCounts[Folder()] = blocks; }

  StorySession& session_;
  const PlaytestOptions& options_;
  bool pathCut_ = false;
  uint64_t battleSeed_;
  uint64_t battles_ = 0;
  RandomSource& reader_;
  RunResult& result_;
  QuietMapView labels_;
  std::deque<BlockKey> path_;
};

// The k-th shown choice's block (1-based), as the session's labels count them.
int32_t ChosenBlock(const TBlock& block, int k) {
  for (const SNumber& choice : block.Next) {
    if (!choice.D && --k == 0) return choice.N;
  }
  return -1;
}

// A circle of code blocks that never repeats its state is stopped by the pass ceiling at one
// block of it; followed a little further from there, it names all its blocks. Empty when
// the reading did not stop inside code blocks.
std::string CircleBlocks(const StoryModel& stopped) {
  if (!stopped.HasBlock(stopped.CurrentBlock) || stopped.Current().Format != bfCode) return {};
  StoryModel model = stopped;
  std::set<int32_t> blocks;
  try {
    for (int pass = 0; pass < kCirclePasses; ++pass) {
      if (!model.HasBlock(model.CurrentBlock) || model.Current().Format != bfCode) return {};
      blocks.insert(model.CurrentBlock);
      const int32_t jump = EvaluateCodeBlock(model);
      if (jump != -1) {
        GoToBlock(model, jump);
      } else {
        FollowChoice(model, 0);
      }
    }
  } catch (const StoryError&) {
    return {};
  }
  std::string names = " (блоки круга:";
  for (const int32_t b : blocks) names += ' ' + std::to_string(b);
  return names + ")";
}

// A file's failure names the file, as the author finds it from the story's folder: the
// system's "Disk full" alone does not say where.
std::string WithFile(const StoryError& e, const fs::path& folder, const fs::path& root) {
  if (!e.IsFileFailure() || e.File().empty()) return e.what();
  const fs::path file = (folder / e.File()).lexically_normal();
  fs::path shown = file.lexically_relative(Normal(root));
  if (shown.empty() || *shown.begin() == "..") shown = file;
  return shown.generic_string() + ": " + e.what();
}

RunResult Read(const fs::path& root, const PlaytestOptions& options, int run, FilesFound& files,
               const std::shared_ptr<CompiledStart>& start) {
  RunResult result;
  RandomSource sessionRandom(SeedOf(options.Seed, static_cast<uint64_t>(run), 1));
  RandomSource reader(SeedOf(options.Seed, static_cast<uint64_t>(run), 2));
  SessionSettings settings;
  settings.SaveProgress = false;
  settings.KeepHistory = false;
  settings.StartCache = start;
  settings.MaxQuietPasses = options.MaxQuietPasses;
  StorySession session(root, sessionRandom, std::move(settings));
  ReaderHost host(session, root, options, SeedOf(options.Seed, static_cast<uint64_t>(run), 3),
                  reader, result, files);
  session.Connect(host, host.Labels());
  try {
    bool shown = session.Start();
    for (int step = 0;; ++step) {
      // The windows the reading waits for, as the reader answers them.
      shown = AnswerWaiting(session, host, shown);
      if (!shown) return result;  // the program closed
      host.PageShown();
      const PageView& page = session.Page();
      const BlockKey here = host.Here();
      host.Hit(here);
      if (!result.FirstPage) result.FirstPage = here;
      result.Titles.emplace(here, page.Title);
      if (page.Choices.empty()) {
        result.Ending = here;
        return result;
      }
      if (step == options.MaxChoices) {
        result.CutOff = true;
        return result;
      }
      const int k = 1 + reader.Random(static_cast<int32_t>(page.Choices.size()));
      host.HitPassedBlocks(ChosenBlock(session.Model().Current(), k));
      shown = session.Choose(k);
    }
  } catch (const StoryError& e) {
    result.Error = WithFile(e, session.Folder(), root) + CircleBlocks(session.Model());
    result.Path = host.Path();
    result.PathCut = host.PathCut();
  } catch (const std::exception& e) {
    // The system's own failures (memory, the file system's library) end the reading alone.
    result.Error = e.what();
    result.Path = host.Path();
    result.PathCut = host.PathCut();
  }
  return result;
}

// An error keeps the earliest reading that met it, so that the order in which the threads
// finish their readings changes nothing.
void CountError(PlaytestReport& report, const std::string& message, uint64_t count, int run,
                const std::vector<BlockKey>& path, bool cut) {
  PlaytestReport::Error& error = report.Errors[message];
  if (error.Count == 0 || run < error.FirstRun) {
    error.FirstRun = run;
    error.Path = path;
    error.PathCut = cut;
  }
  error.Count += count;
}

// Adds one reading to a thread's share of the report.
void Merge(PlaytestReport& report, const RunResult& r, int run) {
  for (const auto& [key, n] : r.Hits) report.Hits[key] += n;
  for (const auto& [folder, n] : r.BlockCounts) report.BlockCounts[folder] = n;
  for (const auto& [key, title] : r.Titles) report.Titles.emplace(key, title);
  if (r.Ending) ++report.Endings[*r.Ending];
  if (r.CutOff) ++report.CutOff;
  if (r.MapClosed) ++report.MapClosed;
  if (!r.Error.empty()) CountError(report, r.Error, 1, run, r.Path, r.PathCut);
  if (run == 0 && r.FirstPage) report.FirstPage = r.FirstPage;
  for (const auto& [key, tally] : r.Battles) {
    report.Battles[key].Fought += tally.Fought;
    report.Battles[key].Won += tally.Won;
  }
}

// Adds a thread's share to the whole; every part is a sum or keeps the earliest reading.
void Merge(PlaytestReport& report, const PlaytestReport& share) {
  for (const auto& [key, n] : share.Hits) report.Hits[key] += n;
  for (const auto& [folder, n] : share.BlockCounts) report.BlockCounts[folder] = n;
  for (const auto& [key, title] : share.Titles) report.Titles.emplace(key, title);
  for (const auto& [key, n] : share.Endings) report.Endings[key] += n;
  if (share.FirstPage) report.FirstPage = share.FirstPage;
  report.CutOff += share.CutOff;
  report.MapClosed += share.MapClosed;
  for (const auto& [message, error] : share.Errors) {
    CountError(report, message, error.Count, error.FirstRun, error.Path, error.PathCut);
  }
  for (const auto& [key, tally] : share.Battles) {
    report.Battles[key].Fought += tally.Fought;
    report.Battles[key].Won += tally.Won;
  }
}

}  // namespace

std::vector<BlockKey> NeverHit(const std::map<std::string, int32_t>& blockCounts,
                               const std::map<BlockKey, uint64_t>& hits) {
  std::vector<BlockKey> never;
  for (const auto& [folder, count] : blockCounts) {
    for (int32_t b = 0; b < count; ++b) {
      if (!hits.contains(BlockKey{folder, b})) never.push_back(BlockKey{folder, b});
    }
  }
  return never;
}

std::vector<BlockKey> PlaytestReport::NeverReached() const {
  return NeverHit(BlockCounts, Hits);
}

PlaytestReport Playtest(const fs::path& folder, const PlaytestOptions& options) {
  const int runs = std::max(options.Runs, 0);
  int threads =
      options.Threads > 0 ? options.Threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::max(runs, 1));
  // Each thread adds its readings to its own share; memory stays the same for any number of
  // readings.
  std::vector<PlaytestReport> shares(static_cast<size_t>(threads));
  std::atomic<int> next{0};
  auto work = [&](PlaytestReport& share) {
    FilesFound files;
    // Every reading starts from the same compiled story: it is compiled once per thread.
    const auto start = std::make_shared<CompiledStart>();
    for (int run = next++; run < runs; run = next++) {
      Merge(share, Read(folder, options, run, files, start), run);
    }
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < shares.size(); ++t) pool.emplace_back(work, std::ref(shares[t]));
  work(shares[0]);
  for (std::thread& t : pool) t.join();

  PlaytestReport report;
  report.Runs = runs;
  report.Seed = options.Seed;
  report.BattleAnswers = options.Battles;
  report.From = options.From;
  std::error_code error;
  const fs::path save = folder / "save.txt";
  report.SaveFound = fs::is_regular_file(save, error) && fs::file_size(save, error) > 0;
  for (const PlaytestReport& share : shares) Merge(report, share);
  return report;
}
