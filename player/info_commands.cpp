/*
 * Recognises the help and version arguments and answers them by printing to standard output.
 * RunInfoCommand prints the version line for --version and the Russian usage text for every other
 * argument, in each case returning 0.
 */
#include "player/info_commands.h"

#include <cstdio>
#include <cstring>

namespace {

// The version that --version prints after the program name.
constexpr const char* kVersion = "1.1.0";

}  // namespace

bool IsInfoCommand(const char* argument) {
  return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0 ||
         std::strcmp(argument, "--version") == 0;
}

int RunInfoCommand(const char* argument) {
  if (std::strcmp(argument, "--version") == 0) {
    std::printf("storyplayer %s\n", kVersion);
    return 0;
  }
  // Both "--help" and "-h" reach this point, because only "--version" is tested above.
  std::printf(
      "Интерпретатор историй: читает иллюстрированные истории с выборами.\n\n"
      "Запуск:\n"
      "  storyplayer [ПАПКА]   открыть историю из папки (без папки — текущая папка,\n"
      "                        а вне папки истории — ваша копия демонстрационной истории)\n"
      "  storyplayer --check [ПАПКА] [--strict]\n"
      "  storyplayer --graph [ПАПКА] [-o ФАЙЛ.dot|ФАЙЛ.svg]\n"
      "  storyplayer --playtest [ПАПКА] [--runs N] [--seed S] [--threads T] [--choices C]\n"
      "  storyplayer --help     эта справка\n"
      "  storyplayer --version  версия программы\n\n"
      "Клавиши в окне истории: 1–5 — выбор, пробел или Enter — весь текст сразу,\n"
      "Ctrl и плюс/минус — размер текста, F2 — настройки, F11 — во весь экран, F1 — клавиши.\n");
  return 0;
}
