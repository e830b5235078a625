// SPDX-License-Identifier: MIT
// The checker: the fixture plants one fault of each kind and every one is named at its file
// and line; the demo story gives nothing to mend.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/report_format.h"
#include "author/story_check.h"
#include "core/text_file.h"
#include "support/story_copy.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Pictures and sounds whose first bytes say "not a" cannot be opened.
class FakeProbe : public MediaProbe {
 public:
  std::string PictureFault(const fs::path& file) override { return Fault(file); }
  std::string SoundFault(const fs::path& file) override { return Fault(file); }

 private:
  static std::string Fault(const fs::path& file) {
    return ReadFileBytes(file.string()).rfind("not a", 0) == 0 ? "испорчен" : "";
  }
};

const fs::path kFaults = fs::path(FIXTURES_DIR) / "author_faults";

// The 1-based number of the first line of the fixture file that holds text.
int LineOf(const std::string& file, const std::string& text) {
  std::ifstream in(kFaults / file, std::ios::binary);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.find(text) != std::string::npos) return n;
  }
  ADD_FAILURE() << "no line with " << text << " in " << file;
  return 0;
}

struct Planted {
  const char* file;
  const char* line;  // a text on the line the finding must name
  Severity level;
  const char* message;  // a text of its message
};

const Planted kPlanted[] = {
    // story.pas: lines no rule takes, or that change nothing
    {"story.pas", "Key : integer;", Severity::Error, "переменная не объявлена"},
    {"story.pas", "Label12.Left", Severity::Error, "элемента окна 12 нет"},
    {"story.pas", "Lable1.Left", Severity::Warning,
     "не подходит ни под одно правило и будет пропущена: «Lable1.Left := 876;»; может быть, "
     "«Label»?"},
    {"story.pas", "Label4.Height", Severity::Warning, "не покажет ни один экран"},
    {"story.pas", "Page[2].Titel", Severity::Error,
     "строка блока не подходит ни под одно правило, и блок останется без неё: "
     "«Page[2].Titel('Опечатка');»; может быть, «.Title»?"},
    {"story.pas", "Page[30].Title", Severity::Error, "блока 30 нет в истории"},
    // numbers outside the story
    {"story.pas", "'В никуда', 40", Severity::Error, "ведёт в блок 40"},
    {"story.pas", "Шестой выбор", Severity::Warning, "уже пять выборов"},
    {"story.pas", "CurrentBlock:=99", Severity::Error, "переход в блок 99"},
    {"story.pas", "Page[50].Hide", Severity::Error, "в блоке 50"},
    {"story.pas", "Page[5].Choice('', 77)", Severity::Error,
     "при поражении в битве ведёт в блок 77"},
    {"story.pas", "Page[6].Choice('', 88)", Severity::Error,
     "при поражении в походе ведёт в блок 88"},
    {"story.pas", "Page[5].Battle('2891')", Severity::Error, "кости противника «2891»"},
    {"story.pas", "Silver:=Silver+1", Severity::Error, "«Silver» не объявлена"},
    {"story.pas", "N:=N+1", Severity::Warning,
     "слева от «+» (слово 2) нет переменной, и строка ничего не присвоит; имя «N» в одну букву "
     "находится, только если рядом с ним стоит пробел"},
    {"story.pas", "Gold:=5+Gold", Severity::Warning, "нет переменной, и строка ничего не присвоит"},
    {"story.pas", "Page[12].Battle('')", Severity::Error, "битве нужны два выбора"},
    // a text body without its end mark
    {"story.pas", "Page[2].Text(", Severity::Error, "не закрыт строкой «');»"},
    // pictures and sounds
    {"story.pas", "missing.png", Severity::Error, "картинка «missing.png» не найдена"},
    {"story.pas", "missing.wav", Severity::Error, "звук «missing.wav» не найден"},
    {"story.pas", "broken.wav", Severity::Error, "звук «broken.wav» не открыть"},
    {"story.pas", "Image1.Picture := 'broken.png'", Severity::Error,
     "картинку «broken.png» не открыть"},
    // names written on Windows
    {"story.pas", "img\\Forest.JPG", Severity::Warning, "файл на диске: «img/forest.jpg»"},
    {"story.pas", "'\\Short'", Severity::Warning, "записана как в Windows"},
    // paths
    {"story.pas", "Page[4].Title", Severity::Warning, "блок 4 не достижим"},
    {"story.pas", "Page[8].Code", Severity::Error, "ходят по кругу"},
    // map.txt
    {"map.txt", "33", Severity::Error, "не описаны: 32, 33"},
    {"map.txt", "1 2461 2", Severity::Warning, "граница районов 1 и 2 названа только у района 1"},
    {"map.txt", "3 2801", Severity::Error, "кости района 3 (2801)"},
    // operators.txt
    {"operators.txt", ">=", Severity::Error, "слово 8 «>=» содержит слово 52 «>=»"},
    {"operators.txt", ".Game", Severity::Error, "слово 53 пустое"},
    {"short/operators.txt", "SmallFont", Severity::Error, "строк в файле: 61"},
};

}  // namespace

TEST(StoryCheck, NamesEveryPlantedFaultAtItsFileAndLine) {
  FakeProbe probe;
  const Findings findings = CheckStory(kFaults, &probe);
  std::vector<bool> expected(findings.size(), false);
  for (const Planted& p : kPlanted) {
    int line = LineOf(p.file, p.line);
    // An empty line has no text to look for: keyword 53 stands just before ".Game".
    if (std::string(p.line) == ".Game") line -= 1;
    bool found = false;
    for (size_t i = 0; i < findings.size(); ++i) {
      const Finding& f = findings[i];
      if (f.File == p.file && f.Line == line && f.Level == p.level &&
          f.Message.find(p.message) != std::string::npos) {
        found = expected[i] = true;
      }
    }
    EXPECT_TRUE(found) << p.file << ":" << line << ": " << p.message << "\nfound:\n"
                       << FormatFindings(findings);
  }
  // Nothing else: every finding is one of the planted faults.
  for (size_t i = 0; i < findings.size(); ++i) {
    EXPECT_TRUE(expected[i]) << "unexpected: " << findings[i].File << ":" << findings[i].Line
                             << ": " << findings[i].Message;
  }
  EXPECT_TRUE(HasFaults(findings, false));
}

TEST(StoryCheck, FindsNothingToMendInTheDemo) {
  FakeProbe probe;
  const Findings findings = CheckStory(DEMO_DIR, &probe);
  EXPECT_TRUE(findings.empty()) << FormatFindings(findings);
  EXPECT_FALSE(HasFaults(findings, true));
}

TEST(StoryCheck, WarningsCountOnlyWhenStrict) {
  const Findings warnings{{"story.pas", 3, Severity::Warning, "w"}};
  EXPECT_FALSE(HasFaults(warnings, false));
  EXPECT_TRUE(HasFaults(warnings, true));
  EXPECT_EQ(FormatFindings(warnings), "story.pas:3: предупреждение: w\n");
}

namespace {

// A copy of the demo whose file `name` may be replaced by a link to a file that opens but
// cannot be read (the process's memory at address 0).
struct DemoCopy : StoryCopy {
  DemoCopy() : StoryCopy({DEMO_DIR}, "demo") {}
  void Unreadable(const std::string& name) const {
    fs::remove(File(name));
    fs::create_symlink("/proc/self/mem", File(name));
  }
};

bool Names(const Findings& findings, const std::string& file, const std::string& text) {
  return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
    return f.File == file && f.Level == Severity::Error &&
           f.Message.find(text) != std::string::npos;
  });
}

}  // namespace

// A story file that cannot be read is an error at that file with the system's reason; the
// checker never stops on it, and never says another file is empty or missing.
TEST(StoryCheck, NamesAnUnreadableFileAndNothingFalse) {
  for (const char* file : {"operators.txt", "story.pas", "map.txt"}) {
    SCOPED_TRACE(file);
    DemoCopy demo;
    demo.Unreadable(file);
    FakeProbe probe;
    Findings findings;
    ASSERT_NO_THROW(findings = CheckStory(demo.Folder(), &probe));
    EXPECT_TRUE(Names(findings, file, "I/O error 5")) << FormatFindings(findings);
    EXPECT_FALSE(Names(findings, "story.pas", "пуст")) << FormatFindings(findings);
    EXPECT_FALSE(Names(findings, "story.pas", "нет")) << FormatFindings(findings);
    EXPECT_TRUE(HasFaults(findings, false));
  }
}

// Faults that the reader would meet at once but that compile: each is an error.
TEST(StoryCheck, FindsWhatEveryReadingWouldStopOn) {
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    const char* at;  // the file the finding names
    const char* message;
  };
  std::string operators = ReadBytes(fs::path(DEMO_DIR) / "operators.txt");
  operators.replace(operators.find("\n>\n"), 3, "\n~\n");  // word 8, "greater than"
  const Case cases[] = {
      {"saved page outside the story", "save.txt", "90\r\n0\r\n0\r\n0\r\n\r\n\r\n", "save.txt",
       "Блока 90 нет в истории (в ней блоков: 27)"},
      {"comparison word the story does not use", "operators.txt", operators, "story.pas",
       "на месте числа ничего нет"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoCopy demo;
    demo.Write(c.file, c.bytes);
    FakeProbe probe;
    const Findings findings = CheckStory(demo.Folder(), &probe);
    EXPECT_TRUE(Names(findings, c.at, c.message)) << FormatFindings(findings);
  }
}
