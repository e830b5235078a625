// SPDX-License-Identifier: MIT
#include "author/story_finding.h"

#include <filesystem>
#include <string_view>
#include <system_error>

void Report(Findings& out, const CompiledStory& story, const std::string& file, size_t line,
            Severity level, std::string message) {
  const int number = line == CompileReport::kNone ? 1 : static_cast<int>(line) + 1;
  out.push_back(Finding{story.FileName(file), number, level, std::move(message)});
}

// Tries each known English message in turn. The quoted case keeps what lies between the opening
// quote and the two characters before the suffix: "'12a' is not a valid integer value" has 34
// characters, so the value is substr(1, 34 - 29 - 2), which is "12a".
std::string InRussian(const std::string& message) {
  const std::string_view m = message;
  std::string russian;
  constexpr std::string_view kIoError = "I/O error ";
  constexpr std::string_view kNotInteger = " is not a valid integer value";
  if (m == "File not found") {
    russian = "файл не найден";
  } else if (m == "File access denied") {
    russian = "нет доступа к файлу";
  } else if (m == "Disk full") {
    russian = "диск заполнен";
  } else if (m.substr(0, kIoError.size()) == kIoError) {
    russian = "ошибка ввода-вывода " + std::string(m.substr(kIoError.size()));
  } else if (m == "Invalid numeric input") {
    russian = "там, где нужно число, стоит не число";
  } else if (m == "Range check error") {
    russian = "число вне допустимых границ";
  } else if (m.size() > kNotInteger.size() + 2 && m.front() == '\'' &&
             m.substr(m.size() - kNotInteger.size()) == kNotInteger) {
    const std::string_view value = m.substr(1, m.size() - kNotInteger.size() - 2);
    russian = "«" + std::string(value) + "» не целое число";
  } else {
    // A message that matches nothing is returned bare, with no brackets.
    return message;
  }
  return russian + " (" + message + ")";
}

// The error_code overloads do not throw. If exists itself fails, nothing can be said, so the
// result is empty.
std::string MissingFile(const CompiledStory& story, const std::string& file) {
  std::error_code ec;
  const std::filesystem::path path = story.Folder / file;
  if (std::filesystem::is_directory(path, ec)) return file + " — это папка, а не файл";
  if (!std::filesystem::exists(path, ec) && !ec) return "файла " + file + " нет";
  return {};
}
