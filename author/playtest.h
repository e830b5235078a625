// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Seeded random readings of a story through the very session the reader's window uses,
// without a window: a random reader picks among the shown choices, plays each battle
// against the real bot with random rerolls and attacks, and picks on the map among the
// regions the rules allow. The same seed gives the same report, however many threads run.
// How the reader meets a battle: plays it against the bot, or is told he won, lost, or one of
// the two at random, so that what lies behind a hard battle is read too.
enum class BattleMode { Play, Win, Lose, Both };

struct PlaytestOptions {
  int Runs = 100;
  uint64_t Seed = 1;
  int Threads = 0;        // 0: every core
  int MaxChoices = 1000;  // a reading that has not ended by then is cut off
  BattleMode Battles = BattleMode::Play;
  // The block every reading starts at, with every variable at 0; -1: where save.txt says.
  int64_t From = -1;
  // Code blocks passed in a row before the reading is stopped as a circle. The player's own
  // ceiling is far higher; a tool that reads a story many times cannot wait that long.
  int64_t MaxQuietPasses = 100000;
};

// How many blocks before an error the report names.
inline constexpr size_t kPlaytestTrail = 12;

// A block of the story or of a sub-folder's story: "" for the folder given, "well" below it.
struct BlockKey {
  std::string Folder;
  int32_t Block = 0;
  bool operator==(const BlockKey&) const = default;
  // Not a defaulted <=>: Emscripten's standard library has no <=> for std::string.
  bool operator<(const BlockKey& o) const {
    return std::tie(Folder, Block) < std::tie(o.Folder, o.Block);
  }
};

// The blocks of the stories counted that no reading hit, in folder and block order.
std::vector<BlockKey> NeverHit(const std::map<std::string, int32_t>& blockCounts,
                               const std::map<BlockKey, uint64_t>& hits);

struct PlaytestReport {
  int Runs = 0;
  uint64_t Seed = 0;
  BattleMode BattleAnswers = BattleMode::Play;
  int64_t From = -1;       // as asked
  bool SaveFound = false;  // readings resume from the folder's save.txt, not from block 0
  // The first page of the first reading.
  std::optional<BlockKey> FirstPage;
  // Every block a reading passed: pages shown, the blocks choices lead to, battles, maps.
  std::map<BlockKey, uint64_t> Hits;
  // Each story folder met and its number of blocks, for the blocks never reached.
  std::map<std::string, int32_t> BlockCounts;
  // Pages without a choice where readings ended.
  std::map<BlockKey, uint64_t> Endings;
  std::map<BlockKey, std::u16string> Titles;
  int CutOff = 0;     // still reading after MaxChoices choices
  int MapClosed = 0;  // the map had no region left to pick: the program ends
  struct Error {
    uint64_t Count = 0;
    int FirstRun = 0;
    std::vector<BlockKey> Path;  // the blocks that led to it in the first run that met it
    bool PathCut = false;        // more blocks came before the kPlaytestTrail shown
  };
  std::map<std::string, Error> Errors;
  struct Battle {
    uint64_t Fought = 0;
    uint64_t Won = 0;
  };
  std::map<BlockKey, Battle> Battles;

  // Blocks of every story met that no reading passed.
  std::vector<BlockKey> NeverReached() const;
};

// Whether some reading reached a page without a choice.
inline bool ReachedAnEnding(const PlaytestReport& report) {
  return !report.Endings.empty();
}

PlaytestReport Playtest(const std::filesystem::path& folder, const PlaytestOptions& options);
