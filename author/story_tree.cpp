// SPDX-License-Identifier: MIT
#include "author/story_tree.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "author/quiet_hosts.h"
#include "core/story_error.h"
#include "core/text_rules.h"
#include "script/compiler/parser.h"
#include "script/interpreter/story_folder.h"

namespace fs = std::filesystem;

namespace {

// Far more story folders than a story moves through; a chain of generated folders stops here.
constexpr size_t kMaxStories = 256;

// Resolves what exists of the path so that two spellings of one folder become one key in the
// tree's map; when that fails, falls back to a purely lexical cleanup of the path as given.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  const fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

// The file a failed compile stands in: a body line of story.pas, else save.txt once the body
// is done, else the first of the files read before it that does not open, else map.txt.
std::string FailedFile(const CompiledStory& story) {
  if (story.Report.Line != CompileReport::kNone) return "story.pas";
  if (!story.Model.Story.empty()) return "save.txt";
  // Probed in this order, so the first of these files that cannot be opened is blamed; when all
  // three open, map.txt is named anyway.
  for (const char* file : {"map.txt", "operators.txt", "story.pas"}) {
    if (!std::ifstream(story.Folder / file)) return file;
  }
  return "map.txt";
}

// The parser fills Model, Map, Options and Report. Story errors are caught and recorded on the
// story, so a folder that fails still keeps its place in the tree. The block indexes below are
// then built from whatever the report holds, even after a failure.
void Compile(CompiledStory& story) {
  QuietCompilerHost host;
  try {
    Parser(story.Model, story.Map, story.Options, host, story.Folder, &story.Report);
  } catch (const StoryFileError& e) {
    story.Error = e.what();
    story.ErrorFile = e.File();
    story.FailureKind = e.Kind();
  } catch (const StoryError& e) {
    story.Error = e.what();
    story.FailureKind = e.Kind();
    story.ErrorFile = FailedFile(story);
  }
  // Both indexes are sized by the model's blocks, so a block number is their index. Report entries
  // naming a block the model lacks are dropped, which keeps a partial report from indexing past
  // the end.
  const size_t count = story.Model.Blocks.size();
  story.LinesOfBlock.assign(count, {});
  story.TextsOfBlock.assign(count, {});
  const CompileReport& r = story.Report;
  for (size_t i = 0; i < r.BlockLines.size(); ++i) {
    if (story.Model.HasBlock(r.BlockLines[i].Block)) {
      story.LinesOfBlock[static_cast<size_t>(r.BlockLines[i].Block)].push_back(i);
    }
  }
  for (size_t i = 0; i < r.TextBodies.size(); ++i) {
    if (story.Model.HasBlock(r.TextBodies[i].Block)) {
      story.TextsOfBlock[static_cast<size_t>(r.TextBodies[i].Block)].push_back(i);
    }
  }
}

}  // namespace

// Breadth-first: the loop reads tree.size() each pass, so folders appended while scanning are
// compiled in later passes. Elements are reached by index and not held by reference, because
// emplace_back may reallocate the vector.
std::vector<CompiledStory> CompileStoryTree(const fs::path& root) {
  std::vector<CompiledStory> tree;
  std::map<fs::path, int> known;
  const fs::path rootPath = Canonical(root);
  known[rootPath] = 0;
  tree.emplace_back();
  tree.back().Folder = rootPath;

  for (size_t index = 0; index < tree.size(); ++index) {
    Compile(tree[index]);
    const fs::path from = tree[index].Folder;
    // The game blocks are gathered first, while `blocks` still refers into tree[index]; the second
    // loop may grow the tree, after which that reference would no longer be valid.
    std::vector<std::pair<int32_t, std::u16string>> games;
    const std::vector<TBlock>& blocks = tree[index].Model.Blocks;
    for (size_t b = 0; b < blocks.size(); ++b) {
      if (blocks[b].Format != bfGame) continue;
      // A game block with no choice has nothing to enter and is marked -1.
      if (blocks[b].Next.empty()) {
        tree[index].Games[static_cast<int32_t>(b)] = -1;
        continue;
      }
      games.emplace_back(static_cast<int32_t>(b), blocks[b].Next[0].S);
    }
    for (const auto& [b, text] : games) {
      // Set first, so every `continue` below leaves this block marked as not enterable.
      tree[index].Games[b] = -1;
      const fs::path to = Canonical(EnterStoryFolder(from, text));
      std::error_code ec;
      fs::path glued = from;
      glued += fs::path(std::u8string(reinterpret_cast<const char8_t*>(U16ToUtf8(text).c_str())));
      // When EnterStoryFolder yields the same folder, the move counts only if the block's text,
      // appended directly to the folder's path, names an existing directory.
      if (to == from && !fs::is_directory(glued, ec)) continue;  // the folder cannot be entered
      auto it = known.find(to);
      if (it == known.end()) {
        // Past the cap, new folders are not added and the block stays -1; folders already known
        // are still linked.
        if (tree.size() >= kMaxStories) continue;
        it = known.emplace(to, static_cast<int>(tree.size())).first;
        CompiledStory& sub = tree.emplace_back();
        sub.Folder = to;
        const fs::path relative = to.lexically_relative(rootPath);
        // The root's own entry gets "", so its files and blocks print without a prefix.
        sub.Name = relative.empty() || relative == "." ? "" : relative.generic_string();
      }
      tree[index].Games[b] = it->second;
    }
  }
  return tree;
}

std::string BlockName(const CompiledStory& story, int64_t n) {
  // For example, Name "well" and n 5 give "well/5"; the root story gives "5".
  return story.Name.empty() ? std::to_string(n) : story.Name + "/" + std::to_string(n);
}
