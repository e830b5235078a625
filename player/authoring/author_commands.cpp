// SPDX-License-Identifier: MIT
#include "player/authoring/author_commands.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "author/playtest.h"
#include "author/quicktest.h"
#include "author/report_format.h"
#include "author/story_check.h"
#include "author/story_graph.h"
#include "author/story_tree.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"
#include "player/authoring/qt_media_probe.h"
#include "player/authoring/web_export_command.h"
#include "player/start/command_line.h"

namespace fs = std::filesystem;

namespace {

// Exit status for a wrong command line. It is kept apart from 1 (faults found or the tool failed)
// and 0 (done).
constexpr int kUsage = 2;

// Writes the bytes as they are and flushes at once, so lines sent to stdout and stderr keep the
// order in which they were printed.
void Print(std::FILE* to, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

// A report that never reached its reader is no success: the command's status says so.
int Reported(int status) {
  // ferror also catches an earlier fwrite that failed even when this flush succeeds; errno is read
  // straight after, before any other call can change it.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  Print(stderr, std::string("Не удалось вывести отчёт: ") + std::strerror(errno) + "\n");
  return 1;
}

// Prints the problem, then the synopsis of the author commands, to stderr. It returns kUsage, so
// callers can return its result directly.
int Usage(const std::string& problem) {
  Print(stderr,
        problem +
            "\nЗапуск:\n"
            "  storyplayer --check [ПАПКА] [--strict]\n"
            "  storyplayer --graph [ПАПКА] [-o ФАЙЛ.dot|ФАЙЛ.svg] [--dot-seconds S]\n"
            "  storyplayer --playtest [ПАПКА] [--runs N] [--seed S] [--threads T] [--choices C]\n"
            "              [--battles play|win|lose|both] [--from N] [--allow-no-ending]\n"
            "  storyplayer --quicktest [ПАПКА] [--states N] [--from N]\n"
            "Подробнее: storyplayer --help\n");
  return kUsage;
}

// A problem told on its own line begins with a capital.
std::string Capitalized(const std::string& text) {
  // Uppercases the first UTF-16 unit rather than the first byte, so a Cyrillic letter (two bytes
  // in UTF-8) changes whole: "папка …" becomes "Папка …".
  const std::u16string wide = Utf8ToU16(text);
  if (wide.empty()) return text;
  return U16ToUtf8(QString::fromStdU16String(wide.substr(0, 1)).toUpper().toStdU16String() +
                   wide.substr(1));
}

// The command line after the command: one optional folder, options with or without a value.
struct Arguments {
  // Stays "." when no folder word is given, so the command works on the current directory.
  fs::path Folder = ".";
  // Kept in command-line order. A repeated option is stored twice, and Value returns the first.
  std::vector<std::pair<std::string, std::string>> Options;
  // Empty when the line parsed. Otherwise it holds the first problem met, and parsing stopped
  // there.
  std::string Problem;

  // Linear search. Flags are stored with an empty value, so a flag that is present still yields an
  // engaged (empty) string.
  std::optional<std::string> Value(std::string_view name) const {
    for (const auto& [key, value] : Options) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
  bool Has(std::string_view name) const { return Value(name).has_value(); }
};

// line[0] is the command and is skipped. Options in withValue take the next word even if it starts
// with '-'. Flags take no word. The first word not starting with '-' is the folder, and a second
// such word is an error. For example, "--graph docs -o g.svg" gives the folder of "docs" and
// Options {("-o","g.svg")}.
Arguments Parse(const std::vector<std::string>& line, const std::vector<std::string>& withValue,
                const std::vector<std::string>& flags) {
  Arguments args;
  bool folder = false;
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
  // Reached only when every word parsed. The folder is checked even when none was named, in which
  // case "." is checked.
  const std::string problem = FolderProblem(args.Folder);
  if (!problem.empty()) args.Problem = Capitalized(problem);
  return args;
}

// Absent text yields the fallback. Otherwise the whole text must be an unsigned decimal no larger
// than most. "12x", "-1", "" or a value beyond uint64 yield nullopt, and so does "5000" with most
// 1024.
std::optional<uint64_t> Number(const std::optional<std::string>& text, uint64_t fallback,
                               uint64_t most) {
  if (!text) return fallback;
  uint64_t value = 0;
  const char* end = text->data() + text->size();
  const auto [at, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || at != end || value > most) return std::nullopt;
  return value;
}

// The report goes to stdout and the one-line summary to stderr, so a redirected report holds only
// the findings. HasFaults, given --strict, decides the status.
int Check(const std::vector<std::string>& line) {
  const Arguments args = Parse(line, {}, {"--strict"});
  if (!args.Problem.empty()) return Usage(args.Problem);
  QtMediaProbe probe;
  const Findings findings = CheckStory(args.Folder, &probe);
  Print(stdout, FormatFindings(findings));
  if (!findings.empty()) Print(stderr, FindingsSummary(findings) + "\n");
  return Reported(HasFaults(findings, args.Has("--strict")) ? 1 : 0);
}

// A long story is drawn this many blocks to a file: Graphviz lays out a few hundred in a
// moment, twenty thousand in one go not in hours.
constexpr size_t kBlocksPerSvg = 100;
// How long dot may take for the whole graph unless told otherwise.
constexpr uint64_t kDotSeconds = 60;

// Escapes the four characters that could break SVG markup or a double-quoted attribute; every
// attribute written here uses double quotes.
std::string Xml(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// Graphviz lays each file out; the DOT text goes in on its standard input. Several run side by
// side, and none runs past the time given: it is stopped and the author told.
int RunDot(const std::vector<std::pair<std::string, fs::path>>& jobs, uint64_t seconds) {
  // One deadline covers all jobs together: the time given is for the whole graph, not for each
  // file.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Milliseconds left, clamped to at least 1, so a passed deadline gives a short wait instead of 0
  // or a negative value, which Qt waits read as no limit.
  auto left = [&] {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
    return static_cast<int>(std::clamp<long long>(ms, 1, INT32_MAX));
  };
  // Runs at most eight dot processes at once, and at least one when hardware_concurrency reports
  // 0.
  const size_t most = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::deque<std::unique_ptr<QProcess>> running;
  // Kills each process still held and waits up to a second for it, so none outlives an early
  // return.
  auto stopAll = [&] {
    for (auto& p : running) {
      p->kill();
      p->waitForFinished(1000);
    }
  };
  size_t next = 0;
  while (next < jobs.size() || !running.empty()) {
    // Fills free slots first. Closing the write channel lets dot see the end of its input and
    // start the layout.
    while (next < jobs.size() && running.size() < most) {
      const auto& [dot, file] = jobs[next++];
      auto process = std::make_unique<QProcess>();
      process->start(QStringLiteral("dot"), {QStringLiteral("-Tsvg"), QStringLiteral("-o"),
                                             QString::fromStdString(file.string())});
      if (!process->waitForStarted()) {
        Print(stderr, "Не удалось запустить dot из Graphviz (" +
                          process->errorString().toStdString() +
                          "). Установите пакет graphviz или запишите граф в файл .dot\n");
        stopAll();
        return 1;
      }
      process->write(dot.data(), static_cast<qint64>(dot.size()));
      // Pumps the write buffer until it is empty or the deadline passes; a stuck write is then
      // caught by the timeout check below.
      while (process->bytesToWrite() > 0 && process->waitForBytesWritten(left())) {
      }
      process->closeWriteChannel();
      running.push_back(std::move(process));
    }
    // Waits only on the oldest process. Later ones may finish meanwhile and are checked when they
    // reach the front.
    QProcess& first = *running.front();
    // waitForFinished also returns false for a process that has already ended, hence the state
    // check before calling it a timeout.
    if (!first.waitForFinished(left()) && first.state() != QProcess::NotRunning) {
      stopAll();
      Print(stderr, "dot не нарисовал граф за " + std::to_string(seconds) +
                        " с и остановлен. Дайте ему больше времени (--dot-seconds) или "
                        "запишите граф в файл .dot\n");
      return 1;
    }
    // A crash or nonzero exit of any part fails the whole graph. Its stderr is read before the
    // process is popped and destroyed.
    if (first.exitStatus() != QProcess::NormalExit || first.exitCode() != 0) {
      const std::string why = first.readAllStandardError().toStdString();
      running.pop_front();
      stopAll();
      Print(stderr, "dot не смог нарисовать граф: " + why + "\n");
      return 1;
    }
    running.pop_front();
  }
  return 0;
}

// A long story: a file per block range and, in the file asked for, a page of links to them.
int WriteSvg(const std::vector<CompiledStory>& tree, const fs::path& file, uint64_t seconds) {
  // The stem of the requested file names every part: "g.svg" gives g-1.svg, g-2.svg … in the same
  // directory.
  const std::string stem = file.stem().string();
  const std::vector<GraphPart> parts = StoryGraphParts(tree, kBlocksPerSvg, stem);
  // A story that fits in one part is drawn straight into the requested file, with no index page.
  if (parts.size() == 1) return RunDot({{parts[0].Dot, file}}, seconds);
  std::vector<std::pair<std::string, fs::path>> jobs;
  std::string index;
  // y is the baseline of the last link. Links sit at 60, 80, … and the page is y + 20 tall; three
  // parts give links at 60, 80 and 100 and a height of 120.
  int y = 40;
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string name = stem + "-" + std::to_string(k + 1) + ".svg";
    jobs.emplace_back(parts[k].Dot, file.parent_path() / name);
    y += 20;
    index += "  <a xlink:href=\"" + Xml(name) + "\"><text x=\"20\" y=\"" + std::to_string(y) +
             "\">" +
             Xml((parts[k].Name.empty() ? "" : "папка " + parts[k].Name + ": ") + "блоки " +
                 std::to_string(parts[k].First) + "–" + std::to_string(parts[k].Last)) +
             "</text></a>\n";
  }
  const std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"480\" height=\"" +
      std::to_string(y + 20) +
      "\" font-family=\"DejaVu Sans\" font-size=\"14\" fill=\"#0645ad\">\n"
      "  <text x=\"20\" y=\"30\" fill=\"black\">Граф истории по частям (" +
      std::to_string(parts.size()) + " файлов):</text>\n" + index + "</svg>\n";
  // The parts are drawn before the index is written, so a failed dot leaves no index pointing to
  // missing files.
  const int status = RunDot(jobs, seconds);
  if (status != 0) return status;
  try {
    WriteFileAtomically(file.string(), svg);
  } catch (const StoryError& e) {
    Print(stderr, "Не удалось записать «" + file.string() + "»: " + e.what() + "\n");
    return 1;
  }
  Print(stderr, "Граф нарисован по частям: " + std::to_string(parts.size()) + " файлов " + stem +
                    "-N.svg, в «" + file.string() + "» ссылки на них\n");
  return 0;
}

// Without -o the DOT text goes to stdout. With -o the extension chooses the path: .svg through
// Graphviz, .dot or .gv written as text, and any other extension is a usage error.
int Graph(const std::vector<std::string>& line) {
  const Arguments args = Parse(line, {"-o", "--dot-seconds"}, {});
  if (!args.Problem.empty()) return Usage(args.Problem);
  // Defaults to 60 seconds with a ceiling of one day; 0 is rejected below because it would give
  // dot no time.
  const std::optional<uint64_t> seconds =
      Number(args.Value("--dot-seconds"), kDotSeconds, 24 * 3600);
  if (!seconds || *seconds == 0) return Usage("--dot-seconds ждёт целое число секунд больше 0");
  const std::vector<CompiledStory> tree = CompileStoryTree(args.Folder);
  const std::optional<std::string> out = args.Value("-o");
  if (!out) {
    Print(stdout, StoryGraphDot(tree));
    return Reported(0);
  }
  const fs::path file = *out;
  const std::string ext = file.extension().string();
  if (ext == ".svg") return WriteSvg(tree, file, *seconds);
  if (ext != ".dot" && ext != ".gv") return Usage("После -o нужен файл .dot или .svg");
  const std::string dot = StoryGraphDot(tree);
  try {
    // A false result still means the file was written, only without confirmation that it reached
    // the disk, so the command warns and succeeds.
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

// An absent option means Play; any unlisted word yields nullopt and becomes a usage error.
std::optional<BattleMode> BattlesOf(const std::optional<std::string>& text) {
  if (!text || *text == "play") return BattleMode::Play;
  if (*text == "win") return BattleMode::Win;
  if (*text == "lose") return BattleMode::Lose;
  if (*text == "both") return BattleMode::Both;
  return std::nullopt;
}

int PlaytestCommand(const std::vector<std::string>& line) {
  const Arguments args =
      Parse(line, {"--runs", "--seed", "--threads", "--choices", "--battles", "--from"},
            {"--allow-no-ending"});
  if (!args.Problem.empty()) return Usage(args.Problem);
  // Every ceiling except the seed's is below INT32_MAX, so the int casts below cannot overflow;
  // the seed may be any 64-bit value.
  const std::optional<uint64_t> runs = Number(args.Value("--runs"), 100, 10000000);
  const std::optional<uint64_t> seed = Number(args.Value("--seed"), 1, UINT64_MAX);
  const std::optional<uint64_t> threads = Number(args.Value("--threads"), 0, 1024);
  const std::optional<uint64_t> choices =
      Number(args.Value("--choices"), PlaytestOptions().MaxChoices, 100000000);
  const std::optional<uint64_t> from = Number(args.Value("--from"), 0, INT32_MAX);
  if (!runs || !seed || !threads || !choices || !from) {
    return Usage("--runs, --seed, --threads, --choices и --from ждут целое число без знака");
  }
  const std::optional<BattleMode> battles = BattlesOf(args.Value("--battles"));
  if (!battles) return Usage("После --battles нужно play, win, lose или both");
  PlaytestOptions options;
  options.Runs = static_cast<int>(*runs);
  options.Seed = *seed;
  options.Threads = static_cast<int>(*threads);
  options.MaxChoices = static_cast<int>(*choices);
  options.Battles = *battles;
  // -1 marks "no --from". Has is checked rather than the parsed value, so an explicit --from 0
  // stays 0.
  options.From = args.Has("--from") ? static_cast<int64_t>(*from) : -1;
  const PlaytestReport report = Playtest(args.Folder, options);
  Print(stdout, FormatPlaytest(report));
  // A story no reading finishes is a fault, unless the author means it (an endless story).
  const bool noEnding = report.Runs > 0 && !ReachedAnEnding(report);
  if (noEnding && !args.Has("--allow-no-ending")) {
    Print(stderr,
          "Ни одно прочтение не дошло до концовки (страницы без выбора). Если так задумано, "
          "добавьте --allow-no-ending\n");
    return Reported(1);
  }
  // Reached only when an ending was found or allowed; recorded errors alone decide the status from
  // here.
  return Reported(report.Errors.empty() ? 0 : 1);
}

int QuicktestCommand(const std::vector<std::string>& line) {
  const Arguments args = Parse(line, {"--states", "--from"}, {});
  if (!args.Problem.empty()) return Usage(args.Problem);
  const std::optional<uint64_t> states =
      Number(args.Value("--states"), QuicktestOptions().MaxStates, 100000000);
  const std::optional<uint64_t> from = Number(args.Value("--from"), 0, INT32_MAX);
  // --states 0 is rejected, like a number that does not parse.
  if (!states || !from || *states == 0) {
    return Usage("--states и --from ждут целое число без знака (--states больше 0)");
  }
  QuicktestOptions options;
  options.MaxStates = static_cast<size_t>(*states);
  options.From = args.Has("--from") ? static_cast<int64_t>(*from) : -1;
  const QuicktestReport report = Quicktest(args.Folder, options);
  Print(stdout, FormatQuicktest(report));
  if (!report.Clean()) {
    Print(stderr, "Найдены ошибки или тупики: см. отчёт выше\n");
    return Reported(1);
  }
  return Reported(0);
}

}  // namespace

// Hands Qt a fixed argv, so the user's words never reach Qt's own option parsing; argc and argv
// are declared first and outlive app, as QCoreApplication requires.
int RunAuthorCommand(const std::vector<std::string>& args) {
  // No window opens; Qt's image plugins and QProcess want an application object.
  int argc = 1;
  char name[] = "storyplayer";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const std::string_view command = args.at(0);
  // A failure of the system (memory, a folder that vanished) ends the command with its
  // message, never with an abort.
  try {
    // Any command not matched here runs as --playtest, so the caller must pass only author
    // commands.
    if (command == "--check") return Check(args);
    if (command == "--graph") return Graph(args);
    if (command == "--export-web") return ExportWebCommand(args);
    if (command == "--quicktest") return QuicktestCommand(args);
    return PlaytestCommand(args);
  } catch (const std::exception& e) {
    // The message names the command, so the user knows which tool stopped.
    Print(stderr, std::string("storyplayer ") + std::string(command) + ": " + e.what() + "\n");
    return 1;
  }
}
