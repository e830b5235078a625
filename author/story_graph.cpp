// SPDX-License-Identifier: MIT
#include "author/story_graph.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "author/code_lines.h"
#include "core/text_rules.h"

namespace {

// Stories longer than this are drawn in clusters of kRangeSize consecutive blocks.
constexpr size_t kRangeFrom = 200;
constexpr size_t kRangeSize = 100;
constexpr size_t kLabelLength = 32;

// A label for DOT: quotes and backslashes escaped, cut short.
std::string Label(std::u16string_view text) {
  std::u16string cut(text.substr(0, kLabelLength));
  if (text.size() > kLabelLength) cut += u"…";
  std::string out;
  for (const char c : U16ToUtf8(cut)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n' || c == '\r') continue;
    out += c;
  }
  return out;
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

class GraphWriter {
 public:
  explicit GraphWriter(const std::vector<CompiledStory>& tree) : tree_(tree) {}

  std::string Write() {
    out_ =
        "digraph story {\n"
        "  graph [rankdir=LR, fontname=\"DejaVu Sans\", compound=true];\n"
        "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"DejaVu "
        "Sans\", fontsize=10];\n"
        "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
    for (size_t s = 0; s < tree_.size(); ++s) Story(s);
    out_ += "}\n";
    return std::move(out_);
  }

 private:
  void Story(size_t s) {
    const CompiledStory& story = tree_[s];
    const size_t count = story.Model.Blocks.size();
    const bool cluster = s > 0;
    if (cluster) {
      out_ += "  subgraph cluster_story" + std::to_string(s) + " {\n    label=\"" +
              Label(Utf8ToU16(story.Name.empty() ? std::string(".") : story.Name)) +
              "\"; style=filled; fillcolor=\"#f2f2f2\";\n";
    }
    const bool ranges = count > kRangeFrom;
    for (size_t b = 0; b < count; ++b) {
      if (ranges && b % kRangeSize == 0) {
        const size_t last = std::min(count, b + kRangeSize) - 1;
        out_ += "  subgraph cluster_s" + std::to_string(s) + "_r" + std::to_string(b / kRangeSize) +
                " {\n    label=\"блоки " + std::to_string(b) + "–" + std::to_string(last) + "\";\n";
      }
      Block(s, b);
      if (ranges && (b % kRangeSize == kRangeSize - 1 || b + 1 == count)) out_ += "  }\n";
    }
    if (cluster) out_ += "  }\n";
    for (size_t b = 0; b < count; ++b) Edges(s, b);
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
    out_ += "    " + Node(s, static_cast<int64_t>(b)) + " [label=\"" + std::to_string(b) +
            (title.empty() ? "" : "\\n" + Label(title)) + "\"" + shape + "];\n";
  }

  void Edge(size_t s, size_t from, int64_t to, const std::string& attributes) {
    const StoryModel& model = tree_[s].Model;
    std::string target = Node(s, to);
    if (!model.HasBlock(to)) {
      target = Node(s, to, "missing");
      out_ += "  " + target + " [label=\"" + std::to_string(to) +
              "\\nнет такого блока\", color=red, fontcolor=red];\n";
    }
    out_ +=
        "  " + Node(s, static_cast<int64_t>(from)) + " -> " + target + " [" + attributes + "];\n";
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
        next(1, "label=\"поход выигран / Level < 10\", color=darkgreen, fontcolor=darkgreen");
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
    const std::string folder =
        story.Model.Blocks[b].Next.empty() ? "" : Label(story.Model.Blocks[b].Next[0].S);
    if (it == story.Games.end() || it->second < 0) {
      const std::string missing = Node(s, static_cast<int64_t>(b), "nofolder");
      out_ += "  " + missing + " [label=\"папки «" + folder +
              "» нет\", color=red, fontcolor=red];\n  " + from + " -> " + missing + ";\n";
      return;
    }
    const size_t t = static_cast<size_t>(it->second);
    const StoryModel& sub = tree_[t].Model;
    // The story there resumes at its saved page.
    const int64_t entry = sub.HasBlock(sub.CurrentBlock) ? sub.CurrentBlock : 0;
    if (!sub.HasBlock(entry)) return;
    out_ += "  " + from + " -> " + Node(t, entry) + " [label=\"папка " + folder +
            "\", style=dotted];\n";
  }

  const std::vector<CompiledStory>& tree_;
  std::string out_;
};

}  // namespace

std::string StoryGraphDot(const std::vector<CompiledStory>& tree) {
  return GraphWriter(tree).Write();
}
