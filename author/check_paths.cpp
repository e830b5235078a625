// SPDX-License-Identifier: MIT
// Blocks that nothing reaches, and code blocks that go round a circle.
#include "author/check_paths.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "author/code_lines.h"
#include "author/story_finding.h"
#include "author/story_lines.h"

namespace {

struct Exits {
  std::vector<uint16_t> Blocks;
  bool Computed = false;  // a jump to a block that only the run knows
  bool Jumps = false;     // some line can jump
};

Exits ExitsOf(const StoryModel& model, const TBlock& block) {
  Exits exits;
  auto add = [&](size_t j) {
    if (j < block.Next.size()) exits.Blocks.push_back(block.Next[j].N);
  };
  switch (block.Format) {
    case bfBattle:
      add(0);
      add(1);
      break;
    case bfMap:
      for (size_t j = 0; j < 3; ++j) add(j);
      break;
    case bfGame:
      break;  // another story's folder
    case bfCode: {
      bool always = false;
      for (const CodeLine& line : ReadCodeLines(model, block)) {
        if (!line.Jump) continue;
        exits.Jumps = true;
        if (!line.Known) exits.Computed = true;
        if (line.Known && line.Target >= 0 && line.Target <= UINT16_MAX) {
          exits.Blocks.push_back(static_cast<uint16_t>(line.Target));
        }
        if (line.Known && !line.Conditional) always = true;
      }
      if (!always) add(0);
      break;
    }
    default:
      for (size_t j = 0; j < block.Next.size(); ++j) add(j);
  }
  return exits;
}

void CheckReach(const CompiledStory& story, Findings& out) {
  const StoryModel& model = story.Model;
  const size_t count = model.Blocks.size();
  std::vector<bool> reached(count, false);
  std::deque<size_t> queue;
  auto visit = [&](int64_t b) {
    if (b >= 0 && static_cast<size_t>(b) < count && !reached[static_cast<size_t>(b)]) {
      reached[static_cast<size_t>(b)] = true;
      queue.push_back(static_cast<size_t>(b));
    }
  };
  visit(0);
  visit(model.CurrentBlock);  // the saved page
  while (!queue.empty()) {
    const size_t b = queue.front();
    queue.pop_front();
    const Exits exits = ExitsOf(model, model.Blocks[b]);
    if (exits.Computed) return;  // any block may be next: nothing can be called unreachable
    for (const uint16_t n : exits.Blocks) visit(n);
  }
  for (size_t b = 0; b < count; ++b) {
    if (reached[b]) continue;
    const size_t line = FirstLineOf(story, static_cast<int64_t>(b));
    Report(out, story, "story.pas", line == kNoLine ? story.Report.BlockCount : line,
           Severity::Warning,
           "блок " + std::to_string(b) + (line == kNoLine ? " объявлен, но не описан, и" : "") +
               " не достижим ни одним выбором или переходом от блока 0 и от сохранённой страницы");
  }
}

// Code blocks without any jump always go on to their first choice; a chain of them that
// comes back to itself never reaches a page.
void CheckCircles(const CompiledStory& story, Findings& out) {
  const StoryModel& model = story.Model;
  const size_t count = model.Blocks.size();
  std::vector<char> state(count, 0);  // 0 unseen, 1 on the current chain, 2 done
  for (size_t start = 0; start < count; ++start) {
    std::vector<size_t> chain;
    size_t b = start;
    while (b < count && state[b] == 0) {
      const TBlock& block = model.Blocks[b];
      if (block.Format != bfCode || block.Next.empty() || ExitsOf(model, block).Jumps) break;
      state[b] = 1;
      chain.push_back(b);
      b = block.Next[0].N;
    }
    if (b < count && state[b] == 1) {
      const auto from = std::find(chain.begin(), chain.end(), b);
      std::string circle;
      for (auto it = from; it != chain.end(); ++it) circle += std::to_string(*it) + " → ";
      circle += std::to_string(b);
      Report(out, story, "story.pas", FirstLineOf(story, static_cast<int64_t>(b)), Severity::Error,
             "блоки кода ходят по кругу и не доходят до страницы: " + circle);
    }
    for (const size_t c : chain) state[c] = 2;
  }
}

}  // namespace

void CheckPaths(const CompiledStory& story, Findings& out) {
  // The reader would be stopped at the start; the checker says so at save.txt's first line.
  const StoryModel& model = story.Model;
  if (!model.Blocks.empty() && !model.HasBlock(model.CurrentBlock)) {
    Report(out, story, "save.txt", 0, Severity::Error,
           MissingSavedPageMessage(model.CurrentBlock, model.Blocks.size()));
  }
  CheckReach(story, out);
  CheckCircles(story, out);
}
