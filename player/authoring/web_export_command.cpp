// SPDX-License-Identifier: MIT
#include "player/authoring/web_export_command.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

#include "author/report_format.h"
#include "author/story_check.h"
#include "author/web_export.h"
#include "core/story_error.h"
#include "player/authoring/qt_media_probe.h"
#include "player/start/command_line.h"

namespace fs = std::filesystem;

namespace {

// Writes the bytes as they are and flushes each time, so text sent to stdout and to stderr comes
// out in the order of the calls, even when both streams go to one terminal.
void Print(std::FILE* to, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

// Exit code 2 means a wrong command line. A story with errors or a missing web reader returns 1,
// so a script can tell the two apart.
int Usage(const std::string& problem) {
  Print(stderr, problem +
                    "\nЗапуск:\n  storyplayer --export-web [ПАПКА] -o ПАПКА_САЙТА\n"
                    "Подробнее: storyplayer --help\n");
  return 2;
}

// Lists every folder that was searched, in the order WebReaderPlaces gives, so the author can see
// where the files were expected.
std::string NoWebReader(const std::vector<fs::path>& places) {
  std::string text =
      "Этот storyplayer собран без веб-читалки: её файлы (index.html, storyplayer.wasm и "
      "другие) не найдены ни в одной из папок:\n";
  for (const fs::path& place : places) text += "  " + place.string() + "\n";
  return text +
         "Соберите её из исходников командой web/build.sh ПАПКА (нужен пакет emscripten) и "
         "укажите эту папку в переменной STORYPLAYER_WEB_DIR, например:\n"
         "  web/build.sh build-web && STORYPLAYER_WEB_DIR=build-web storyplayer --export-web "
         "ПАПКА -o САЙТ\n";
}

}  // namespace

// The environment folder goes first, and only when it is set. The program-relative places are
// folded lexically: for a program folder /opt/sp/bin, the first one becomes
// /opt/sp/share/storyplayer/web.
std::vector<fs::path> WebReaderPlaces(const fs::path& programFolder,
                                      const std::string& fromEnvironment) {
  std::vector<fs::path> places;
  if (!fromEnvironment.empty()) places.emplace_back(fromEnvironment);
  places.push_back((programFolder / "../share/storyplayer/web").lexically_normal());
  places.emplace_back("/usr/share/storyplayer/web");
  places.push_back((programFolder / "../build-web").lexically_normal());
  return places;
}

int ExportWebCommand(const std::vector<std::string>& args) {
  fs::path folder = ".";
  fs::path site;
  bool haveFolder = false;
  // Starts after args[0]. Only the first argument that is not empty and does not start with '-'
  // becomes the story folder; a second one is refused. A later -o replaces an earlier one.
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) return Usage("После -o нужна папка сайта");
      site = args[++i];
    } else if (!haveFolder && !args[i].empty() && args[i][0] != '-') {
      folder = StoryFolderOf(args[i]);
      haveFolder = true;
    } else {
      return Usage("Непонятный параметр «" + args[i] + "»");
    }
  }
  // The site and the story folder are checked before any search for the reader, so a bad command
  // line is reported as a usage error.
  if (site.empty()) return Usage("Укажите папку сайта: -o ПАПКА_САЙТА");
  const std::string problem = FolderProblem(folder);
  if (!problem.empty()) return Usage(problem);

  const char* env = std::getenv("STORYPLAYER_WEB_DIR");
  const std::vector<fs::path> places = WebReaderPlaces(
      fs::path(QCoreApplication::applicationDirPath().toStdString()), env == nullptr ? "" : env);
  fs::path web;
  // The first place that holds the reader wins. A STORYPLAYER_WEB_DIR without the files falls
  // through to the next place.
  for (const fs::path& place : places) {
    if (HoldsWebReader(place)) {
      web = place;
      break;
    }
  }
  if (web.empty()) {
    Print(stderr, NoWebReader(places));
    return 1;
  }

  // Checked first, as --check does: a story with errors makes no site.
  QtMediaProbe probe;
  const Findings findings = CheckStory(folder, &probe);
  // Findings are printed even when none of them blocks the export. Only those that HasFaults
  // counts stop it.
  if (!findings.empty()) {
    Print(stdout, FormatFindings(findings));
    Print(stderr, FindingsSummary(findings) + "\n");
  }
  if (HasFaults(findings, false)) {
    Print(stderr, "Сайт не записан: в истории есть ошибки (см. выше).\n");
    return 1;
  }

  // The report lists each written file with its size, then the totals.
  const WebExport done = ExportWebSite(folder, web, site);
  std::string report =
      "Сайт истории записан в «" + site.string() + "» (веб-читалка из «" + web.string() + "»):\n";
  for (const ExportedFile& f : done.Files)
    report += "  " + f.Path + "  " + SizeText(f.Bytes) + "\n";
  report += "Всего файлов: " + std::to_string(done.Files.size()) + ", " +
            SizeText(done.TotalBytes) + ". Список — в contents.html.\n" +
            "Сайт открывается через любой веб-сервер, например:\n  python3 -m http.server -d " +
            site.string() + "\n";
  Print(stdout, report);
  return 0;
}
