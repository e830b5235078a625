// SPDX-License-Identifier: MIT
#include "author/story_graph.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "author/code_lines.h"
#include "core/text_rules.h"
#include "script/interpreter/story_folder.h"

namespace {

// Stories longer than this are drawn in clusters of kRangeSize consecutive blocks.
constexpr size_t kRangeFrom = 200;
constexpr size_t kRangeSize = 100;
constexpr size_t kLabelLength = 48;
// Long labels are wrapped at a space after this many characters, so that a page's title does
// not stretch the whole rank sideways.
constexpr size_t kLabelLine = 18;
// A code block chain followed back to the page that chose it.
constexpr int kChainSteps = 64;

// A label for DOT: quotes and backslashes escaped, cut short, wrapped.
std::string Label(std::u16string_view text) {
  std::u16string cut(text.substr(0, kLabelLength));
  if (text.size() > kLabelLength) cut += u"…";
  std::u16string wrapped;
  size_t line = 0;
  for (const char16_t c : cut) {
    if (c == u'\n' || c == u'\r') continue;
    if (c == u' ' && line >= kLabelLine) {
      wrapped += u'\n';
      line = 0;
      continue;
    }
    wrapped += c;
    ++line;
  }
  std::string out;
  for (const char c : U16ToUtf8(wrapped)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

bool IsPage(const TBlock& block) {
  return block.Format != bfCode && block.Format != bfBattle && block.Format != bfMap &&
         block.Format != bfGame;
}

// A game block whose folder is "/..": back up to the story that entered this one.
bool GoesBack(const TBlock& block) {
  return block.Format == bfGame && !block.Next.empty() && block.Next[0].S.starts_with(u"/..");
}

// The node of a block, or of what stands for one (kind: "missing", "computed", ...).
std::string Node(size_t story, int64_t block, std::string_view kind = {}) {
  std::string node = "s";
  node += std::to_string(story);
  node += '_';
  node += kind;
  node += std::to_string(block);
  return node;
}

// Where the blocks lead, followed from the first page; what no block leads to is marked.
class Reach {
 public:
  explicit Reach(const std::vector<CompiledStory>& tree) : tree_(tree), seen_(tree.size()) {
    for (size_t s = 0; s < tree.size(); ++s) seen_[s].assign(tree[s].Model.Blocks.size(), 0);
  }

  // The blocks one step from block b: what the graph draws from it.
  std::vector<std::pair<size_t, int64_t>> Next(size_t s, size_t b) {
    std::vector<std::pair<size_t, int64_t>> next;
    const StoryModel& model = tree_[s].Model;
    const TBlock& block = model.Blocks[b];
    if (block.Format == bfGame) {
      for (const auto& [t, n] : GameTargets(s, b)) next.emplace_back(t, n);
      return next;
    }
    bool always = false;
    if (block.Format == bfCode) {
      for (const CodeLine& line : ReadCodeLines(model, block)) {
        if (!line.Jump) continue;
        if (line.Known && !line.Conditional) always = true;
        if (line.Known) {
          next.emplace_back(s, line.Target);
        } else {
          computed_.insert(s);  // it may go anywhere
        }
      }
      if (!always && !block.Next.empty()) next.emplace_back(s, block.Next[0].N);
      return next;
    }
    for (const SNumber& n : block.Next) next.emplace_back(s, n.N);
    return next;
  }

  // Where a game block leads: the entered story's saved page, or, back up with "/..", the
  // page of the story above that led into this one (the number after "/.." is not used: the
  // story above resumes the page it saved when it was left).
  std::vector<std::pair<size_t, int64_t>> GameTargets(size_t s, size_t b) {
    const CompiledStory& story = tree_[s];
    const auto it = story.Games.find(static_cast<int32_t>(b));
    if (it == story.Games.end() || it->second < 0) return {};
    const size_t t = static_cast<size_t>(it->second);
    const StoryModel& sub = tree_[t].Model;
    if (GoesBack(story.Model.Blocks[b])) {
      std::vector<std::pair<size_t, int64_t>> pages;
      for (const int64_t page : PagesInto(t, s)) pages.emplace_back(t, page);
      if (!pages.empty()) return pages;
    }
    const int64_t entry = sub.HasBlock(sub.CurrentBlock) ? sub.CurrentBlock : 0;
    if (!sub.HasBlock(entry)) return {};
    return {{t, entry}};
  }

  // The pages of story t with a choice that leads, maybe through code blocks, to a game
  // block into story s: the pages t saves before it enters s.
  std::vector<int64_t> PagesInto(size_t t, size_t s) {
    const CompiledStory& story = tree_[t];
    const StoryModel& model = story.Model;
    std::vector<int64_t> pages;
    for (size_t p = 0; p < model.Blocks.size(); ++p) {
      if (!IsPage(model.Blocks[p])) continue;
      bool into = false;
      for (const SNumber& n : model.Blocks[p].Next) {
        int64_t b = n.N;
        for (int step = 0; step < kChainSteps && model.HasBlock(b) && !into; ++step) {
          const TBlock& block = model.Blocks[static_cast<size_t>(b)];
          if (block.Format == bfGame) {
            const auto it = story.Games.find(static_cast<int32_t>(b));
            into = it != story.Games.end() && it->second == static_cast<int>(s);
            break;
          }
          if (block.Format != bfCode || block.Next.empty()) break;
          b = block.Next[0].N;
        }
      }
      if (into) pages.push_back(static_cast<int64_t>(p));
    }
    return pages;
  }

  void Walk() {
    if (tree_.empty() || tree_[0].Model.Blocks.empty()) return;
    std::deque<std::pair<size_t, int64_t>> todo;
    auto visit = [&](size_t s, int64_t b) {
      if (s >= tree_.size() || !tree_[s].Model.HasBlock(b)) return;
      char& seen = seen_[s][static_cast<size_t>(b)];
      if (!seen) {
        seen = 1;
        todo.emplace_back(s, b);
      }
    };
    visit(0, 0);
    visit(0, tree_[0].Model.CurrentBlock);  // a story resumed from its save.txt
    while (!todo.empty()) {
      const auto [s, b] = todo.front();
      todo.pop_front();
      for (const auto& [t, n] : Next(s, static_cast<size_t>(b))) visit(t, n);
    }
  }

  // Unreachable: not met from the first page, in a story without computed jumps.
  bool Unreachable(size_t s, size_t b) const { return !computed_.contains(s) && !seen_[s][b]; }

 private:
  const std::vector<CompiledStory>& tree_;
  std::vector<std::vector<char>> seen_;
  std::set<size_t> computed_;
};

class GraphWriter {
 public:
  // part: the blocks drawn, when the story is drawn in several files; all when empty.
  GraphWriter(const std::vector<CompiledStory>& tree, const std::vector<std::string>& files = {},
              size_t perPart = 0, size_t part = 0)
      : tree_(tree), reach_(tree), files_(files), perPart_(perPart), part_(part) {
    reach_.Walk();
    if (perPart_ > 0) {
      parts_ = 0;
      for (const CompiledStory& story : tree_) {
        firstPart_.push_back(parts_);
        parts_ += (story.Model.Blocks.size() + perPart_ - 1) / perPart_;
      }
    }
  }

  size_t Parts() const { return parts_; }

  // The part a block is drawn in.
  size_t PartOf(size_t s, int64_t b) const {
    return perPart_ == 0 ? 0 : firstPart_[s] + static_cast<size_t>(b) / perPart_;
  }

  std::string Write() {
    out_ =
        "digraph story {\n"
        "  graph [rankdir=TB, ranksep=0.3, nodesep=0.25, fontname=\"DejaVu Sans\", "
        "compound=true];\n";
    // Straight lines and a short search for fewer crossings: a part of a long story is laid
    // out in a fraction of a second instead of a minute.
    if (perPart_ > 0) {
      out_ += "  graph [splines=line, mclimit=0.1, nslimit=2, nslimit1=2, remincross=false];\n";
    }
    out_ +=
        "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"DejaVu "
        "Sans\", fontsize=10];\n"
        "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
    for (size_t s = 0; s < tree_.size(); ++s) Story(s);
    out_ += "}\n";
    return std::move(out_);
  }

 private:
  bool Drawn(size_t s, int64_t b) const { return perPart_ == 0 || PartOf(s, b) == part_; }

  void Story(size_t s) {
    const CompiledStory& story = tree_[s];
    const size_t count = story.Model.Blocks.size();
    bool any = false;
    for (size_t b = 0; b < count && !any; b += std::max<size_t>(perPart_, 1)) {
      any = Drawn(s, static_cast<int64_t>(b));
    }
    if (!any) return;
    const bool cluster = s > 0;
    if (cluster) {
      out_ += "  subgraph cluster_story" + std::to_string(s) + " {\n    label=\"" +
              Label(Utf8ToU16(story.Name.empty() ? std::string(".") : story.Name)) +
              "\"; style=filled; fillcolor=\"#f2f2f2\";\n";
    }
    const bool ranges = perPart_ == 0 && count > kRangeFrom;
    for (size_t b = 0; b < count; ++b) {
      if (!Drawn(s, static_cast<int64_t>(b))) continue;
      if (ranges && b % kRangeSize == 0) {
        const size_t last = std::min(count, b + kRangeSize) - 1;
        out_ += "  subgraph cluster_s" + std::to_string(s) + "_r" + std::to_string(b / kRangeSize) +
                " {\n    label=\"блоки " + std::to_string(b) + "–" + std::to_string(last) + "\";\n";
      }
      Block(s, b);
      if (ranges && (b % kRangeSize == kRangeSize - 1 || b + 1 == count)) out_ += "  }\n";
    }
    if (cluster) out_ += "  }\n";
    for (size_t b = 0; b < count; ++b) {
      if (Drawn(s, static_cast<int64_t>(b))) Edges(s, b);
    }
  }

  // Whether the story's folder has the file a block names.
  bool Missing(size_t s, const std::u16string& name) {
    if (name.empty()) return false;
    const auto key = std::make_pair(s, name);
    const auto known = found_.find(key);
    if (known != found_.end()) return !known->second;
    const bool found = FindStoryFile(tree_[s].Folder, name).Found;
    found_.emplace(key, found);
    return !found;
  }

  void Block(size_t s, size_t b) {
    const TBlock& block = tree_[s].Model.Blocks[b];
    std::string shape;
    switch (block.Format) {
      case bfCode:
        shape = ", shape=note, fillcolor=\"#e8e8e8\"";
        break;
      case bfBattle:
        shape = ", shape=octagon, fillcolor=\"#f6caca\"";
        break;
      case bfMap:
        shape = ", shape=tab, fillcolor=\"#cfe2f6\"";
        break;
      case bfGame:
        shape = ", shape=component, fillcolor=\"#fff2b3\"";
        break;
      default:
        if (block.Next.empty()) shape = ", peripheries=2, fillcolor=\"#d9f2d0\"";  // an ending
    }
    std::u16string title = block.Title;
    if (block.Format == bfBattle) title = block.Title.empty() ? u"бот" : u"кости " + block.Title;
    // What the author should mend, said on the block itself.
    std::string marks;
    if (IsPage(block) && block.Title.empty()) marks += "\\n(без заголовка)";
    if (block.Format != bfBattle && Missing(s, block.Image)) {
      marks += "\\nнет рисунка «" + Label(block.Image) + "»";
    }
    if (Missing(s, block.Sound)) marks += "\\nнет звука «" + Label(block.Sound) + "»";
    std::string style;
    if (reach_.Unreachable(s, b)) {
      marks += "\\nнедостижим";
      style += ", style=\"rounded,filled,dashed\", fontcolor=gray40";
    }
    if (marks.find("нет ") != std::string::npos) {
      style += ", color=red, penwidth=2";
    } else if (IsPage(block) && block.Title.empty()) {
      style += ", color=darkorange";
    }
    out_ += "    " + Node(s, static_cast<int64_t>(b)) + " [label=\"" + std::to_string(b) +
            (title.empty() ? "" : "\\n" + Label(title)) + marks + "\"" + shape + style + "];\n";
  }

  // A block drawn in another part: a link to that part's file.
  std::string Elsewhere(size_t s, int64_t to) {
    const size_t part = PartOf(s, to);
    const std::string node = "x" + Node(s, to);
    std::string file = part < files_.size() ? files_[part] : std::string();
    out_ += "  " + node + " [label=\"→ " + (tree_[s].Name.empty() ? "" : tree_[s].Name + "/") +
            std::to_string(to) + "\", shape=plaintext, style=\"\", fontcolor=blue" +
            (file.empty() ? "" : ", URL=\"" + file + "\"") + "];\n";
    return node;
  }

  void Edge(size_t s, size_t from, int64_t to, const std::string& attributes, size_t t) {
    const StoryModel& model = tree_[t].Model;
    std::string target = Node(t, to);
    if (!model.HasBlock(to)) {
      target = Node(t, to, "missing");
      out_ += "  " + target + " [label=\"" + std::to_string(to) +
              "\\nнет такого блока\", color=red, fontcolor=red];\n";
    } else if (!Drawn(t, to)) {
      target = Elsewhere(t, to);
    }
    out_ +=
        "  " + Node(s, static_cast<int64_t>(from)) + " -> " + target + " [" + attributes + "];\n";
  }
  void Edge(size_t s, size_t from, int64_t to, const std::string& attributes) {
    Edge(s, from, to, attributes, s);
  }

  void Edges(size_t s, size_t b) {
    const StoryModel& model = tree_[s].Model;
    const TBlock& block = model.Blocks[b];
    auto next = [&](size_t j, const std::string& attributes) {
      if (j < block.Next.size()) Edge(s, b, block.Next[j].N, attributes);
    };
    switch (block.Format) {
      case bfBattle:
        next(0, "label=\"победа\", color=darkgreen, fontcolor=darkgreen");
        next(1, "label=\"поражение\", color=red, fontcolor=red");
        return;
      case bfMap:
        next(0, "label=\"битва за район\", color=blue, fontcolor=blue");
        next(1, "label=\"поход выигран /\\nLevel < 10\", color=darkgreen, fontcolor=darkgreen");
        next(2, "label=\"поход проигран\", color=red, fontcolor=red");
        return;
      case bfGame:
        GameEdge(s, b);
        return;
      case bfCode:
        CodeEdges(s, b);
        return;
      default:
        for (size_t j = 0; j < block.Next.size(); ++j) {
          next(j, "label=\"" + Label(block.Next[j].S) + "\"");
        }
    }
  }

  void CodeEdges(size_t s, size_t b) {
    const StoryModel& model = tree_[s].Model;
    const TBlock& block = model.Blocks[b];
    bool always = false;
    for (const CodeLine& line : ReadCodeLines(model, block)) {
      if (!line.Jump) continue;
      if (line.Known && !line.Conditional) always = true;
      const std::string style = line.Conditional ? "style=dashed, " : "style=bold, ";
      const std::string label =
          line.Conditional ? "label=\"" + Label(block.Text[line.Text]) + "\", " : "";
      if (line.Known) {
        Edge(s, b, line.Target, style + label + "color=purple");
      } else {
        const std::string unknown = Node(s, static_cast<int64_t>(b), "computed");
        out_ += "  " + unknown + " [label=\"?\", shape=circle];\n  " +
                Node(s, static_cast<int64_t>(b)) + " -> " + unknown + " [" + style + label +
                "color=purple];\n";
      }
    }
    if (!always && !block.Next.empty()) Edge(s, b, block.Next[0].N, "label=\"дальше\"");
  }

  void GameEdge(size_t s, size_t b) {
    const CompiledStory& story = tree_[s];
    const auto it = story.Games.find(static_cast<int32_t>(b));
    const std::string from = Node(s, static_cast<int64_t>(b));
    const TBlock& block = story.Model.Blocks[b];
    const std::string folder = block.Next.empty() ? "" : Label(block.Next[0].S);
    if (it == story.Games.end() || it->second < 0) {
      const std::string missing = Node(s, static_cast<int64_t>(b), "nofolder");
      out_ += "  " + missing + " [label=\"папки «" + folder +
              "» нет\", color=red, fontcolor=red];\n  " + from + " -> " + missing + ";\n";
      return;
    }
    std::string label = "папка " + folder;
    if (GoesBack(block)) {
      // The number after "/.." is not used: the story above resumes its saved page.
      label += "\\nна страницу, с которой ушли\\n(" + std::to_string(block.Next[0].N) +
               " не учитывается)";
    }
    for (const auto& [u, n] : reach_.GameTargets(s, b)) {
      Edge(s, b, n, "label=\"" + label + "\", style=dotted", u);
    }
  }

  const std::vector<CompiledStory>& tree_;
  Reach reach_;
  std::vector<std::string> files_;
  size_t perPart_;
  size_t part_;
  size_t parts_ = 1;
  std::vector<size_t> firstPart_;
  std::map<std::pair<size_t, std::u16string>, bool> found_;
  std::string out_;
};

}  // namespace

std::string StoryGraphDot(const std::vector<CompiledStory>& tree) {
  return GraphWriter(tree).Write();
}

std::vector<GraphPart> StoryGraphParts(const std::vector<CompiledStory>& tree, size_t perPart,
                                       const std::string& stem) {
  size_t total = 0;
  for (const CompiledStory& story : tree) total += story.Model.Blocks.size();
  if (perPart == 0 || total <= perPart) return {GraphPart{StoryGraphDot(tree), 0, 0, ""}};
  const GraphWriter plan(tree, {}, perPart, 0);
  std::vector<std::string> files;
  for (size_t k = 0; k < plan.Parts(); ++k)
    files.push_back(stem + "-" + std::to_string(k + 1) + ".svg");
  std::vector<GraphPart> parts;
  size_t k = 0;
  for (size_t s = 0; s < tree.size(); ++s) {
    const size_t count = tree[s].Model.Blocks.size();
    for (size_t first = 0; first < count; first += perPart, ++k) {
      parts.push_back(GraphPart{GraphWriter(tree, files, perPart, k).Write(), first,
                                std::min(count, first + perPart) - 1, tree[s].Name});
    }
  }
  return parts;
}
