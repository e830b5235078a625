// SPDX-License-Identifier: MIT
#include "player/author_commands.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "author/playtest.h"
#include "author/report_format.h"
#include "author/story_check.h"
#include "author/story_graph.h"
#include "author/story_tree.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"
#include "player/command_line.h"
#include "player/qt_media_probe.h"
#include "player/web_export_command.h"

namespace fs = std::filesystem;

namespace {

// Exit status 2 marks a bad command line, apart from status 1 for faults in the story or a
// failure.
constexpr int kUsage = 2;

// Flushing after each write keeps stdout and stderr in order when both go to one terminal.
void Print(std::FILE* to, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

// A report that never reached its reader is no success: the command's status says so.
int Reported(int status) {
  // Buffered output fails only on flush, for example into a closed pipe or a full disk. errno then
  // comes from that failed flush, and status 1 replaces the command's own status.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  Print(stderr, std::string("Не удалось вывести отчёт: ") + std::strerror(errno) + "\n");
  return 1;
}

int Usage(const std::string& problem) {
  Print(stderr,
        problem +
            "\nЗапуск:\n"
            "  storyplayer --check [ПАПКА] [--strict]\n"
            "  storyplayer --graph [ПАПКА] [-o ФАЙЛ.dot|ФАЙЛ.svg]\n"
            "  storyplayer --playtest [ПАПКА] [--runs N] [--seed S] [--threads T] [--choices C]\n"
            "Подробнее: storyplayer --help\n");
  return kUsage;
}

// A problem told on its own line begins with a capital.
std::string Capitalized(const std::string& text) {
  // Working in UTF-16 lets a Cyrillic first letter be upper-cased as a whole letter rather than
  // one byte of its UTF-8: "папка …" becomes "Папка …".
  const std::u16string wide = Utf8ToU16(text);
  if (wide.empty()) return text;
  return U16ToUtf8(QString::fromStdU16String(wide.substr(0, 1)).toUpper().toStdU16String() +
                   wide.substr(1));
}

// The command line after the command: one optional folder, options with or without a value.
struct Arguments {
  fs::path Folder = ".";
  // Options keep their command-line order and may repeat; Value returns the first match.
  std::vector<std::pair<std::string, std::string>> Options;
  std::string Problem;

  std::optional<std::string> Value(std::string_view name) const {
    for (const auto& [key, value] : Options) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
  bool Has(std::string_view name) const { return Value(name).has_value(); }
};

Arguments Parse(const std::vector<std::string>& line, const std::vector<std::string>& withValue,
                const std::vector<std::string>& flags) {
  Arguments args;
  bool folder = false;
  // line[0] is the command itself and is skipped.
  for (size_t i = 1; i < line.size(); ++i) {
    const std::string& arg = line[i];
    if (std::find(withValue.begin(), withValue.end(), arg) != withValue.end()) {
      if (i + 1 >= line.size()) {
        args.Problem = "После " + arg + " нужно значение";
        return args;
      }
      args.Options.emplace_back(arg, line[++i]);
    } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
      args.Options.emplace_back(arg, "");
    } else if (!folder && (arg.empty() || arg[0] != '-')) {
      args.Folder = StoryFolderOf(arg);
      folder = true;
    } else {
      args.Problem = "Непонятный параметр «" + arg + "»";
      return args;
    }
  }
  // The folder is checked even when it is the default ".". This is reached only when parsing found
  // no other problem.
  const std::string problem = FolderProblem(args.Folder);
  if (!problem.empty()) args.Problem = Capitalized(problem);
  return args;
}

std::optional<uint64_t> Number(const std::optional<std::string>& text, uint64_t fallback,
                               uint64_t most) {
  if (!text) return fallback;
  uint64_t value = 0;
  const char* end = text->data() + text->size();
  // from_chars on an unsigned type takes no sign. A value too large for uint64_t sets ec. "12x"
  // leaves at on 'x' and is refused, as is "--threads 2048", which is above 1024.
  const auto [at, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || at != end || value > most) return std::nullopt;
  return value;
}

int Check(const std::vector<std::string>& line) {
  const Arguments args = Parse(line, {}, {"--strict"});
  if (!args.Problem.empty()) return Usage(args.Problem);
  QtMediaProbe probe;
  const Findings findings = CheckStory(args.Folder, &probe);
  Print(stdout, FormatFindings(findings));
  // The summary goes to stderr, so stdout carries only the report; with no findings there is no
  // summary.
  if (!findings.empty()) Print(stderr, FindingsSummary(findings) + "\n");
  // --strict is handed to HasFaults, which decides what counts as a fault; exit status 1 means
  // there are faults.
  return Reported(HasFaults(findings, args.Has("--strict")) ? 1 : 0);
}

// Graphviz lays the graph out; the DOT text goes in on its standard input.
int WriteSvg(const std::string& dot, const fs::path& file) {
  QProcess process;
  // "dot" is found by the usual program search, not at a fixed path.
  process.start(QStringLiteral("dot"), {QStringLiteral("-Tsvg"), QStringLiteral("-o"),
                                        QString::fromStdString(file.string())});
  if (!process.waitForStarted()) {
    Print(stderr, "Не удалось запустить dot из Graphviz (" + process.errorString().toStdString() +
                      "). Установите пакет graphviz или запишите граф в файл .dot\n");
    return 1;
  }
  process.write(dot.data(), static_cast<qint64>(dot.size()));
  // Closing the write channel gives dot end of input. Without it, waitForFinished(-1), which has
  // no timeout, could wait for ever.
  process.closeWriteChannel();
  process.waitForFinished(-1);
  // A crash and a nonzero exit code are both failures, reported with what dot wrote to stderr.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    Print(stderr,
          "dot не смог нарисовать граф: " + process.readAllStandardError().toStdString() + "\n");
    return 1;
  }
  return 0;
}

int Graph(const std::vector<std::string>& line) {
  const Arguments args = Parse(line, {"-o"}, {});
  if (!args.Problem.empty()) return Usage(args.Problem);
  const std::string dot = StoryGraphDot(CompileStoryTree(args.Folder));
  const std::optional<std::string> out = args.Value("-o");
  // Without -o the DOT text goes to stdout.
  if (!out) {
    Print(stdout, dot);
    return Reported(0);
  }
  const fs::path file = *out;
  // The extension comparison is case-sensitive, so "graph.SVG" is refused as a usage error.
  const std::string ext = file.extension().string();
  if (ext == ".svg") return WriteSvg(dot, file);
  if (ext != ".dot" && ext != ".gv") return Usage("После -o нужен файл .dot или .svg");
  try {
    // A false result means the file was written but the system did not confirm it reached the
    // disk. A warning is printed, and the status stays 0.
    if (!WriteFileAtomically(file.string(), dot)) {
      Print(stderr, "«" + file.string() +
                        "» записан, но система не подтвердила запись на диск: при отключении "
                        "питания он может пропасть.\n");
    }
  } catch (const StoryError& e) {
    Print(stderr, "Не удалось записать «" + file.string() + "»: " + e.what() + "\n");
    return 1;
  }
  return 0;
}

int PlaytestCommand(const std::vector<std::string>& line) {
  const Arguments args = Parse(line, {"--runs", "--seed", "--threads", "--choices"}, {});
  if (!args.Problem.empty()) return Usage(args.Problem);
  // Defaults are 100 runs, seed 1, 0 threads and the default choice limit. The upper bounds keep
  // runs, threads and choices within int for the casts below, while the seed may be any uint64_t.
  const std::optional<uint64_t> runs = Number(args.Value("--runs"), 100, 10000000);
  const std::optional<uint64_t> seed = Number(args.Value("--seed"), 1, UINT64_MAX);
  const std::optional<uint64_t> threads = Number(args.Value("--threads"), 0, 1024);
  const std::optional<uint64_t> choices =
      Number(args.Value("--choices"), PlaytestOptions().MaxChoices, 100000000);
  if (!runs || !seed || !threads || !choices) {
    return Usage("--runs, --seed, --threads и --choices ждут целое число без знака");
  }
  PlaytestOptions options;
  options.Runs = static_cast<int>(*runs);
  options.Seed = *seed;
  options.Threads = static_cast<int>(*threads);
  options.MaxChoices = static_cast<int>(*choices);
  const PlaytestReport report = Playtest(args.Folder, options);
  Print(stdout, FormatPlaytest(report));
  // The exit status is 1 when the report lists errors, and 1 as well when the report could not be
  // written out.
  return Reported(report.Errors.empty() ? 0 : 1);
}

}  // namespace

int RunAuthorCommand(const std::vector<std::string>& args) {
  // No window opens; Qt's image plugins and QProcess want an application object.
  int argc = 1;
  // QCoreApplication keeps a reference to argc and uses argv, so both must outlive app; as locals
  // of this function they do.
  char name[] = "storyplayer";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const std::string_view command = args.at(0);
  // A failure of the system (memory, a folder that vanished) ends the command with its
  // message, never with an abort.
  try {
    // Any command other than these three runs the playtest.
    if (command == "--check") return Check(args);
    if (command == "--graph") return Graph(args);
    if (command == "--export-web") return ExportWebCommand(args);
    return PlaytestCommand(args);
  } catch (const std::exception& e) {
    // The message names the command that failed, after the program name.
    Print(stderr, std::string("storyplayer ") + std::string(command) + ": " + e.what() + "\n");
    return 1;
  }
}
