// SPDX-License-Identifier: MIT
// Damaged copies of real stories are compiled and played by a scripted reader: every failure
// must be a StoryError (a clear message), never another exception, a crash or a hang.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save_file.h"
#include "core/story_error.h"
#include "core/story_model.h"
#include "core/text_file.h"
#include "script/session/story_session.h"
#include "script_doubles.h"
#include "support/broken_input.h"
#include "support/session_test_access.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kStoryFiles[] = {"story.pas", "operators.txt", "map.txt", "save.txt"};

// A story folder's text files (sub-folders too), relative path -> bytes.
using StoryFiles = std::map<std::string, std::string>;

struct Base {
  std::string name;
  StoryFiles files;
  std::vector<std::string> keywords;  // the lines of its operators.txt
};

void AddFolder(StoryFiles& files, const fs::path& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (std::find(std::begin(kStoryFiles), std::end(kStoryFiles), name) == std::end(kStoryFiles))
      continue;
    files.emplace(fs::relative(entry.path(), root).generic_string(), ReadBytes(entry.path()));
  }
}

const std::vector<Base>& Bases() {
  static const std::vector<Base> bases = [] {
    const fs::path fixtures(FIXTURES_DIR);
    // The player's fixtures share one operators.txt and map.txt.
    const std::vector<std::pair<fs::path, std::optional<fs::path>>> folders = {
        {fixtures / "story_basic", std::nullopt},
        {fixtures / "story_faults", std::nullopt},
        {fixtures / "story_fullscreen", std::nullopt},
        {fs::path(DEMO_DIR), std::nullopt},
        {fixtures / "player_pages", fixtures / "player_common"},
        {fixtures / "player_wired", fixtures / "player_common"},
        {fixtures / "player_layout", fixtures / "player_common"},
    };
    std::vector<Base> out;
    for (const auto& [folder, common] : folders) {
      Base base;
      base.name = folder.filename().string();
      AddFolder(base.files, folder);
      if (common) AddFolder(base.files, *common);
      std::string line;
      for (char c : base.files["operators.txt"] + "\n") {
        if (c == '\n') {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          if (!line.empty()) base.keywords.push_back(line);
          line.clear();
        } else {
          line += c;
        }
      }
      out.push_back(std::move(base));
    }
    return out;
  }();
  return bases;
}

// The reader has had enough windows: a story may well send its reader from battle to battle
// for ever, which only the reader can end.
struct ReaderLeft {};

class PatientHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  bool FightBattle(const std::u16string& BotString) override {
    Spend();
    return ScriptedHost::FightBattle(BotString);
  }
  std::optional<int> PickOnMap() override {
    Spend();
    return ScriptedHost::PickOnMap();
  }

 private:
  void Spend() {
    if (++windows_ > 200) throw ReaderLeft{};
  }
  int windows_ = 0;
};

struct Outcome {
  std::string escaped;  // what left the engine other than a StoryError
  bool compiled = false;
  int pages = 0;  // pages presented after a choice
};

// One damaged story played through.
Outcome PlayBrokenStory(uint32_t caseIndex, std::string& damaged) {
  Outcome out;
  const uint64_t seed = 0x5EED0000ULL + caseIndex;
  broken::Mutator m(seed);
  const Base& base = m.Pick(Bases());
  damaged = base.name + ":";

  TempDir dir;
  StoryFiles files = base.files;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  const size_t damages = 1 + m.Below(2);
  for (size_t k = 0; k < damages; ++k) {
    // story.pas most often: it is the biggest and richest input.
    std::string name = m.Pick(names);
    if (m.OneIn(2) && files.count("story.pas")) name = "story.pas";
    files[name] = m.Mutate(files[name], base.keywords);
    damaged += " " + name;
  }
  // Sometimes the story lives in a folder named in CP1251, as an old archive unpacks it.
  const std::string folder = m.OneIn(4) ? "\xcf\xf0\xe8\xea\xeb\xfe\xf7\xe5\xed\xe8\xe5/" : "";
  for (const auto& [name, bytes] : files) dir.Write(folder + name, bytes);
  const fs::path root = dir.path() / folder;

  ScriptedReading run(root, seed);
  // The reader leaves at last.
  PatientHost windows(run.session.Map(), run.view);
  run.session.AnswerWith(windows);
  run.session.Configure({
      .AutoWinMode = m.OneIn(4),
      // The save's own round trip is below; a save.txt after every page would only take time.
      .SaveProgress = false,
      // A game block may name any folder; only a folder of the copy is read.
      .Within = dir.path(),
  });
  for (int k = 0; k < 64; ++k) windows.battles.push_back(k % 2 == 0);
  for (int k = 0; k < 48; ++k) {
    if (m.OneIn(12)) {
      windows.picks.push_back(std::nullopt);
    } else {
      windows.picks.push_back(m.Between(-3, 36));
    }
  }

  try {
    try {
      // The save file on its own, into a model with the story's keywords.
      StoryModel alone;
      FileToText((root / "operators.txt").string(), alone.Operators);
      BLoad(alone, (root / "save.txt").string());
    } catch (const StoryError&) {
    }
    run.session.Start();
    for (int step = 0; step < 40 && run.session.State() != SessionState::Closed; ++step) {
      // The k-th shown choice, none and one past the most included.
      run.session.Choose(m.Between(-1, 5) + 1);
      ++out.pages;
    }
    StoryModel& model = SessionTestAccess::Model(run.session);
    const std::string save = (dir.path() / "saved.txt").string();
    BSave(model, save);
    StoryModel reloaded;
    reloaded.Operators = model.Operators;
    BLoad(reloaded, save);
    BLoad(model, save);
  } catch (const StoryError&) {
  } catch (const ReaderLeft&) {
  } catch (const std::exception& e) {
    out.escaped = std::string("std::exception: ") + e.what();
  } catch (...) {
    out.escaped = "an exception of another type";
  }
  out.compiled = run.host.opened > 0;
  return out;
}

TEST(BrokenStory, EveryFailureIsAStoryError) {
  const uint32_t first = broken::FirstCase();
  const uint32_t count = broken::CaseCount(1200);
  uint32_t compiled = 0;
  uint64_t pages = 0;
  for (uint32_t i = first; i < first + count; ++i) {
    std::string damaged;
    const Outcome out = PlayBrokenStory(i, damaged);
    if (!out.escaped.empty()) {
      ADD_FAILURE() << "case " << i << " (" << damaged << "): " << out.escaped
                    << "\nreplay: STORYPLAYER_FUZZ_FIRST=" << i << " STORYPLAYER_FUZZ_CASES=1";
    }
    compiled += out.compiled ? 1 : 0;
    pages += static_cast<uint64_t>(out.pages);
  }
  // The damage must leave enough stories playable, or the interpreter goes untested.
  if (count >= 100) {
    EXPECT_GE(compiled * 4, count) << compiled << " of " << count << " compiled";
  }
  std::cout << count << " cases: " << compiled << " compiled, " << pages << " pages played\n";
}

}  // namespace
