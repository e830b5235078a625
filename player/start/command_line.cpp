// SPDX-License-Identifier: MIT
#include "player/start/command_line.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <dirent.h>

#include "core/text_rules.h"
#include "library/story_archive.h"

namespace fs = std::filesystem;

namespace {

// Only the last path component is compared, so "tales/x/story.pas" counts; any other file name
// does not.
bool IsFileOfStory(const fs::path& path) {
  const fs::path name = path.filename();
  return name == "story.pas" || name == "save.txt";
}

// A whole decimal number, maybe negative, that fits T.
template <class T>
bool WholeNumber(const std::string& text, T& value) {
  // from_chars takes an optional leading minus but no plus or spaces; "12x" stops early and
  // "2147483648" is out of range for int32_t, so both are refused.
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && stop == end;
}

// Takes --start, --set and --watch out of args into line; a wrong one is line's Problem.
void TakeAuthorOptions(std::vector<std::string>& args, CommandLine& line) {
  // rest keeps the other arguments in their order; args is replaced by it only at the end, so on a
  // problem args is left as it was given.
  std::vector<std::string> rest;
  std::vector<std::pair<std::u16string, int32_t>> values;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--watch") {
      line.Watch = true;
      continue;
    }
    if (arg != "--start" && arg != "--set") {
      rest.push_back(arg);
      continue;
    }
    // An option with no value after it ends the parse with a problem.
    if (i + 1 >= args.size()) {
      line.Problem = arg == "--start" ? "после --start нужен номер блока"
                                      : "после --set нужно ПЕРЕМЕННАЯ=ЗНАЧЕНИЕ";
      return;
    }
    const std::string& value = args[++i];
    if (arg == "--start") {
      int64_t block = 0;
      // Only one --start is allowed; --watch may repeat.
      if (line.Start) {
        line.Problem = "--start указан дважды";
        return;
      }
      // Read as int64_t and refused when negative, so both "-1" and "five" are problems.
      if (!WholeNumber(value, block) || block < 0) {
        line.Problem = "после --start нужен номер блока (целое число от 0), а не «" + value + "»";
        return;
      }
      line.Start = StartPoint{block, {}};
      continue;
    }
    const size_t equals = value.find('=');
    // The name is what comes before the first '=' and must not be empty; "A=B=3" gives the name A
    // and the value "B=3", which then fails as a number.
    if (equals == std::string::npos || equals == 0) {
      line.Problem = "после --set нужно ПЕРЕМЕННАЯ=ЗНАЧЕНИЕ, а не «" + value + "»";
      return;
    }
    const std::string name = value.substr(0, equals);
    int32_t number = 0;
    // The value must fit int32_t; "X=" gives an empty value, which is refused.
    if (!WholeNumber(value.substr(equals + 1), number)) {
      line.Problem = "значение переменной «" + name +
                     "» в --set — целое число от -2147483648 до 2147483647, а не «" +
                     value.substr(equals + 1) + "»";
      return;
    }
    values.emplace_back(Utf8ToU16(name), number);
  }
  // Checked after the loop, so --set may come before --start: "--set A=1 --start 5" gives block 5
  // with A set to 1.
  if (!values.empty() && !line.Start) {
    line.Problem = "--set задаёт переменные только вместе с --start N";
    return;
  }
  if (line.Start) line.Start->Values = std::move(values);
  args = std::move(rest);
}

// A variable set to the empty string counts as unset.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t equals = arg.find('=');
    // Only arguments that start with -- are split, at the first '=': "--runs=500" becomes "--runs"
    // and "500", and "--set=A=1" becomes "--set" and "A=1".
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      line.Arguments.push_back(arg.substr(0, equals));
      line.Arguments.push_back(arg.substr(equals + 1));
    } else {
      line.Arguments.push_back(arg);
    }
  }
  if (line.Arguments.empty()) return line;
  const std::string& command = line.Arguments[0];
  // An author command counts only as the first argument; for it the line returns with just
  // Arguments and What set.
  if (command == "--check" || command == "--graph" || command == "--playtest" ||
      command == "--quicktest" || command == "--export-web") {
    line.What = CommandLine::Kind::Author;
    return line;
  }
  // The story's own arguments: the folder or archive, and those for authors.
  std::vector<std::string> args = line.Arguments;
  // Works on a copy, so Arguments keeps every argument as it was given.
  TakeAuthorOptions(args, line);
  if (!line.Problem.empty()) {
    line.What = CommandLine::Kind::Wrong;
    return line;
  }
  // When nothing remains besides the author options, the line is returned as it is.
  if (args.empty()) return line;
  const std::string& first = args[0];
  // Help and version count only when alone; with anything else they fall to the unknown-parameter
  // check below.
  if (args.size() == 1 && (first == "--help" || first == "-h")) {
    line.What = CommandLine::Kind::Help;
    return line;
  }
  if (args.size() == 1 && first == "--version") {
    line.What = CommandLine::Kind::Version;
    return line;
  }
  // Set before the checks so that each early return below reports Wrong; Play is set only once
  // they all pass.
  line.What = CommandLine::Kind::Wrong;
  for (const std::string& arg : args) {
    // Any dash argument left here is unknown, including a path that starts with a dash.
    if (!arg.empty() && arg[0] == '-') {
      line.Problem = "неизвестный параметр «" + arg + "»";
      return line;
    }
  }
  if (args.size() > 1) {
    line.Problem = "откройте одну папку истории, а не " + std::to_string(args.size());
    return line;
  }
  line.What = CommandLine::Kind::Play;
  std::error_code ec;
  // ec keeps is_directory from throwing; a folder whose name looks like an archive is opened as a
  // folder.
  if (LooksLikeStoryArchive(first) && !fs::is_directory(first, ec)) {
    if (line.Start || line.Watch) {
      line.What = CommandLine::Kind::Wrong;
      line.Problem = "--start, --set и --watch открывают историю из папки, а не из архива";
      return line;
    }
    line.Archive = first;
    return line;
  }
  // A story.pas or save.txt given in place of a folder is turned into its folder.
  line.Folder = StoryFolderOf(first);
  return line;
}

fs::path StoryFolderOf(const fs::path& given) {
  std::error_code ec;
  if (IsFileOfStory(given) && !fs::is_directory(given, ec)) {
    const fs::path parent = given.parent_path();
    // "story.pas" alone has an empty parent and gives "."; "tales/x/save.txt" gives "tales/x"; a
    // directory named story.pas is kept as given.
    return parent.empty() ? fs::path(".") : parent;
  }
  return given;
}

// Returns an empty string when the folder can be opened, and otherwise a message for the reader.
std::string FolderProblem(const fs::path& folder) {
  const std::string name = "«" + folder.string() + "»";
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status)) {
    // A missing path gives the plain message whether or not ec carries no_such_file_or_directory;
    // any other error, such as denied access, gives its own message.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      return "папку истории " + name + " нельзя открыть: " + ec.message();
    }
    return "папки истории " + name + " нет";
  }
  if (!fs::is_directory(status)) return name + " — не папка истории";
  // Listing it is what opening the story needs first.
  DIR* dir = opendir(folder.c_str());
  // opendir tests the permission to list the folder; errno is read right after it fails, before
  // anything else can change it.
  if (dir == nullptr) {
    return "папку истории " + name + " нельзя прочитать: " + std::strerror(errno);
  }
  closedir(dir);
  return {};
}

// Any one of the three counts when it is set and not empty, so QT_QPA_PLATFORM alone, for example
// set to offscreen, counts as a display.
bool HasDisplay() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
}

std::string HelpText() {
  return "Интерпретатор историй: читает иллюстрированные истории с выборами, битвами на "
         "костях\nи картой.\n"
         "\n"
         "Запуск:\n"
         "  storyplayer [ПАПКА]   открыть историю из папки; вместо папки можно указать её\n"
         "                        story.pas или save.txt. Без папки — текущая папка, а вне\n"
         "                        папки истории — полка историй.\n"
         "  storyplayer АРХИВ      положить историю из архива (.zip, .7z, .tar.gz) на полку\n"
         "                        и открыть её.\n"
         "  storyplayer [ПАПКА] --start N [--set ПЕРЕМЕННАЯ=ЗНАЧЕНИЕ ...]\n"
         "      открыть окно истории на блоке N с этими переменными (остальные — 0);\n"
         "      save.txt не меняется, пока читатель не сделает ход.\n"
         "  storyplayer [ПАПКА] --watch\n"
         "      следить за файлами истории (story.pas, operators.txt, map.txt, картинки,\n"
         "      звуки): после правки и по F5 история собирается заново на той же странице.\n"
         "  storyplayer --help     эта справка\n"
         "  storyplayer --version  версия программы и лицензия\n"
         "\n"
         "Для авторов историй (окно не открывается, дисплей не нужен):\n"
         "  storyplayer --check [ПАПКА] [--strict]\n"
         "      проверить историю: ошибки и предупреждения с номерами строк;\n"
         "      --strict — предупреждения тоже считаются ошибками.\n"
         "  storyplayer --graph [ПАПКА] [-o ФАЙЛ.dot|ФАЙЛ.svg]\n"
         "      граф страниц истории в формате DOT (без -o — в стандартный вывод);\n"
         "      для .svg нужен dot из пакета graphviz.\n"
         "      Отмечены недостижимые блоки, страницы без заголовка и недостающие рисунки\n"
         "      и звуки; длинная история рисуется в несколько .svg со страницей ссылок;\n"
         "      --dot-seconds S — сколько ждать dot (60 с), потом он останавливается.\n"
         "  storyplayer --playtest [ПАПКА] [--runs N] [--seed S] [--threads T] [--choices C]\n"
         "      сыграть историю N раз случайным читателем (по умолчанию 100) с зерном S\n"
         "      (1) на T потоках (0 — по числу ядер), не больше C выборов за чтение (1000);\n"
         "      отчёт: концовки, недостижимые страницы, битвы, ошибки.\n"
         "      --battles win|lose|both — битвы не играются: всегда победа, поражение или\n"
         "      наугад; --from N — начинать с блока N, а не с save.txt; код выхода 1, если\n"
         "      ни одно прочтение не дошло до концовки (--allow-no-ending разрешает).\n"
         "  storyplayer --quicktest [ПАПКА] [--states N] [--from N]\n"
         "      пройти все выборы, исходы битв и районы карты по всем состояниям чтения\n"
         "      (не больше N, по умолчанию 200000): недостижимые блоки, тупики и первый\n"
         "      путь к каждой ошибке.\n"
         "  storyplayer --export-web [ПАПКА] -o ПАПКА_САЙТА\n"
         "      проверить историю и записать её сайтом для браузера (веб-читалка, движок\n"
         "      и файлы истории); его раздаёт любой веб-сервер, состав — в contents.html.\n"
         "Значение параметра можно писать и через знак равенства: --runs=500.\n"
         "\n"
         "Клавиши в окне истории: 1–5 — выбор, пробел или Enter — весь текст сразу,\n"
         "Backspace — на страницу назад, Ctrl+S и Ctrl+O — закладки,\n"
         "Ctrl и плюс/минус — размер текста, F2 — настройки, F11 — во весь экран, F1 — клавиши.\n"
         "\n"
         "Код выхода: 0 — готово, 1 — ошибка (или найдены ошибки в истории), 2 — неверная\n"
         "командная строка.\n";
}

// STORYPLAYER_VERSION must expand to a string literal, since it is joined to the text by literal
// concatenation.
std::string VersionText() {
  // One literal: GCC 12 at -O2 misreads a string grown by + here (a false -Warray-bounds).
  return "storyplayer " STORYPLAYER_VERSION
         "\n"
         "Copyright (c) 2026 The Story Player developers\n"
         "Лицензия MIT: программу можно свободно использовать, изменять и распространять.\n"
         "Никаких гарантий не предоставляется.\n";
}
