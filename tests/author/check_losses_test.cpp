// SPDX-License-Identifier: MIT
// What a newcomer gets wrong that compiles without a word: each planted in a story of a few
// lines, and named at its line with the message the author reads.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/report_format.h"
#include "author/story_check.h"
#include "author/story_tree.h"
#include "core/cp1251.h"
#include "core/text_rules.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kHead =
    "program T;\n"
    "Page : array of TBlock;\n"
    "Gold : integer;\n"
    "begin\n"
    "  SetLength(Page, 2);\n";
// Block 0 keeps its text on the line after the Text mark and closes it with "');" at the very
// start of a line. This is the correct form that the first two cases break.
const std::string kStart =
    "  Page[0].Title('Начало');\n"
    "  Page[0].Text(\n"
    "Солнце садится.\n"
    "');\n"
    "  Page[0].Choice('Дальше', 1);\n";
// Block 1 has no choices, so it is where the story ends. Cases that only append a line after it
// still give a story of two blocks.
const std::string kEnding =
    "  Page[1].Title('Конец');\n"
    "  Page[1].Text(\n"
    "Вот и всё.\n"
    "');\n";
const std::string kTail = "end.\n";
// The clean two-block story: head, both blocks and "end.". TheStoryTheCasesStartFromIsClean proves
// it yields no findings, so any finding a case gets comes from what the case changed.
const std::string kGood = kHead + kStart + kEnding + kTail;

// A story folder with the demo's words, an empty map, and the files given over them; a
// name given as "-name" is taken away.
struct Folder {
  TempDir dir;
  // With withStory false, neither operators.txt nor map.txt is written, so the missing-file cases
  // start from a truly empty folder.
  explicit Folder(const std::map<std::string, std::string>& files, bool withStory = true) {
    if (withStory) {
      dir.Write("operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt"));
      dir.Write("map.txt", "");
    }
    // The defaults are written first, so a case that names operators.txt or map.txt overwrites
    // them. A "-name" entry removes a file already written, such as "-map.txt" deleting the empty
    // map.
    for (const auto& [name, bytes] : files) {
      if (name.front() == '-') {
        fs::remove(dir.path() / name.substr(1));
      } else {
        dir.Write(name, bytes);
      }
    }
  }
};

// The 1-based line of file that holds text; 0 when none does.
int LineOf(const std::string& bytes, const std::string& text) {
  // Splits on '\n' only, so a CRLF file keeps "\r" at each line end, which a substring search
  // ignores. The condition from <= size keeps the piece after a final newline. For example,
  // "a\nb\n" gives {"a", "b", ""}.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= bytes.size()) {
      const size_t end = bytes.find('\n', from);
      out.push_back(bytes.substr(from, end == std::string::npos ? std::string::npos : end - from));
      if (end == std::string::npos) break;
      from = end + 1;
    }
    return out;
  }();
  // Returns the first line that holds the text. Each case's line text must therefore occur only on
  // the line the finding names, as "Снова" and "{ ещё }" do.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
  }
  return 0;
}

// One planted mistake: the folder's files, and the single finding expected in file at the line
// holding line, at the given level, whose message contains message.
struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // over the folder's operators.txt and map.txt
  const char* file;                          // the file the finding names
  const char* line;                          // a text on its line; "" for line 1
  Severity level;
  const char* message;  // a text of the message
};

std::vector<Case> Cases() {
  // A sub-folder story whose block 1 is a game block choosing '/..' with the number 15. The last
  // case places it under sub/ to show that the number is reported as meaningless.
  const std::string sub = kHead + kStart +
                          "  Page[1].Game;\n"
                          "  Page[1].Choice('/..', 15);\n" +
                          kTail;
  return {
      {"text on the text mark's own line",
       {{"story.pas", kHead +
                          "  Page[0].Title('Начало');\n"
                          "  Page[0].Text('Солнце садится.\n"
                          "');\n"
                          "  Page[0].Choice('Дальше', 1);\n" +
                          kEnding + kTail}},
       "story.pas",
       "Text('Солнце",
       Severity::Error,
       "текст на строке со словом «.Text» (слово 32) не попадёт на страницу блока 0: текст "
       "начинается со следующей строки"},
      {"prose inside a code block",
       {{"story.pas", kHead + kStart +
                          "  Page[1].Code;\n"
                          "  Page[1].Text(\n"
                          "Gold:=Gold+5;\n"
                          "Вы находите пять монет.\n"
                          "');\n"
                          "  Page[1].Choice('', 0);\n" +
                          kTail}},
       "story.pas",
       "Вы находите",
       Severity::Warning,
       "в блоке кода эта строка ничего не делает и нигде не покажется"},
      {"a title given twice",
       {{"story.pas", kHead + kStart + "  Page[0].Title('Снова');\n" + kEnding + kTail}},
       "story.pas",
       "Снова",
       Severity::Warning,
       "заголовок блока 0 уже задан на строке 6: этот заменит его, прежний пропадёт"},
      {"a text given twice",
       {{"story.pas", kHead + kStart + "  Page[0].Text( { ещё }\nЕщё.\n');\n" + kEnding + kTail}},
       "story.pas",
       "{ ещё }",
       Severity::Warning,
       "текст блока 0 уже задан на строке 7: этот не заменит его, а допишется после"},
      {"a variable declared twice",
       {{"story.pas",
         "program T;\nPage : array of TBlock;\nGold : integer;\n"
         "Gold : integer; { снова }\nbegin\n  SetLength(Page, 2);\n" +
             kStart + kEnding + kTail}},
       "story.pas",
       "{ снова }",
       Severity::Warning,
       "переменная «Gold» уже объявлена на строке 3: код найдёт только ту, первую"},
      {"no end mark at the end",
       {{"story.pas", kHead + kStart + kEnding + "  Page[1].Choice('Заново', 0);\n"}},
       "story.pas",
       "Заново",
       Severity::Warning,
       "история не кончается строкой «end.»: возможно, файл обрезан"},
      {"not-equal in a condition",
       {{"story.pas", kHead + kStart +
                          "  Page[1].Code;\n"
                          "  Page[1].Text(\n"
                          "if Gold <> 5 then Gold:=5;\n"
                          "');\n"
                          "  Page[1].Choice('', 0);\n" +
                          kTail}},
       "story.pas",
       "<>",
       Severity::Error,
       "в языке этой истории нет сравнения «<>» (не равно): условие прочтётся как «>»"},
      {"a head start no battle uses",
       {{"story.pas", kHead + kStart + kEnding + "  Page[1].BattleScore(500);\n" + kTail}},
       "story.pas",
       "BattleScore(500)",
       Severity::Warning,
       "фора битвы 500 вне -5..7 (1..5 — очки ваши, 0..-5 — противника, 7 — оставить счёт): "
       "счёт битвы останется прежним"},
      {"a head start beyond 16 bits",
       {{"story.pas", kHead + kStart + kEnding + "  Page[1].BattleScore(65539);\n" + kTail}},
       "story.pas",
       "BattleScore(65539)",
       Severity::Warning,
       "число хранится в 16 битах и станет 3; счёт станет 3:0"},
      {"a saved page outside the story",
       {{"story.pas", kGood}, {"save.txt", "5\r\n0\r\n0\r\n0\r\n\r\n\r\n"}},
       "save.txt",
       "",
       Severity::Error,
       "Блока 5 нет в истории"},
      {"a saved page below zero",
       {{"story.pas", kGood}, {"save.txt", "-1\r\n0\r\n0\r\n0\r\n\r\n\r\n"}},
       "save.txt",
       "",
       Severity::Error,
       "Блока -1 нет в истории"},
      {"a saved page past 16 bits",
       {{"story.pas", kGood}, {"save.txt", "70000\r\n0\r\n0\r\n0\r\n\r\n\r\n"}},
       "save.txt",
       "",
       Severity::Error,
       "Блока 70000 нет в истории"},
      {"a sub-folder's saved page outside its story",
       {{"story.pas", kHead + kStart + "  Page[1].Game;\n  Page[1].Choice('/sub', 0);\n" + kTail},
        {"sub/story.pas", kGood},
        {"sub/save.txt", "9\r\n0\r\n0\r\n0\r\n\r\n\r\n"},
        {"sub/operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt")},
        {"sub/map.txt", ""}},
       "sub/save.txt",
       "",
       Severity::Error,
       "Блока 9 нет в истории"},
      {"a misspelt keyword on a block line",
       {{"story.pas", kHead + kStart + "  Page[1].Tittle('Конец');\n" + kTail}},
       "story.pas",
       "Tittle",
       Severity::Error,
       "строка блока не подходит ни под одно правило, и блок останется без неё: "
       "«Page[1].Tittle('Конец');»; может быть, «.Title»?"},
      {"a misspelt element word",
       {{"story.pas", kHead + "  Lable1.Left := 5;\n" + kStart + kEnding + kTail}},
       "story.pas",
       "Lable1",
       Severity::Warning,
       "может быть, «Label»?"},
      {"a text end without its quote",
       {{"story.pas", kHead + kStart +
                          "  Page[1].Title('Конец');\n"
                          "  Page[1].Text(\n"
                          "Вот и всё.\n"
                          ");\n" +
                          kTail}},
       "story.pas",
       "Page[1].Text(",
       Severity::Error,
       "не закрыт строкой «');»: он идёт до конца файла; может быть, строка 14 «);» — это «');»?"},
      {"a text end set in from the margin",
       {{"story.pas", kHead + kStart +
                          "  Page[1].Title('Конец');\n"
                          "  Page[1].Text(\n"
                          "Вот и всё.\n"
                          "  ');\n" +
                          kTail}},
       "story.pas",
       "Page[1].Text(",
       Severity::Error,
       "может быть, строка 14 — его конец? «');» должна стоять в самом начале строки"},
      {"a choice to block -1",
       {{"story.pas", kHead + kStart + kEnding + "  Page[1].Choice('Назад', -1);\n" + kTail}},
       "story.pas",
       "Назад",
       Severity::Error,
       "блок 1: выбор «Назад» ведёт в блок -1, которого нет в истории (блоков 2)"},
      {"a number in the block count",
       {{"story.pas",
         "program T;\nPage : array of TBlock;\nbegin\n  SetLength(Page, x);\n" + kStart + kTail}},
       "story.pas",
       "SetLength",
       Severity::Error,
       "здесь история перестаёт компилироваться: « x» не целое число (' x' is not a valid "
       "integer value)"},
      {"a word in map.txt",
       {{"story.pas", kGood}, {"map.txt", "два\r\n"}},
       "map.txt",
       "",
       Severity::Error,
       "история не открывается: там, где нужно число, стоит не число (Invalid numeric input)"},
      {"no map.txt for a story without a map",
       {{"story.pas", kGood}, {"-map.txt", ""}},
       "map.txt",
       "",
       Severity::Error,
       "история не открывается: файла map.txt нет (File not found): плеер читает map.txt "
       "первым, ещё до story.pas, даже когда в истории нет карты; положите в папку map.txt "
       "(хватит пустого файла)"},
      {"a sub-folder's return with a number",
       {{"story.pas", kHead + kStart + "  Page[1].Game;\n  Page[1].Choice('/sub', 0);\n" + kTail},
        {"sub/story.pas", sub},
        {"sub/operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt")},
        {"sub/map.txt", ""}},
       "sub/story.pas",
       "'/..', 15",
       Severity::Warning,
       "число 15 в выборе блока-игры ничего не значит: история папки «/..» откроется на своей "
       "сохранённой странице (из её save.txt — там, где читатель был в последний раз; без "
       "save.txt — на блоке 0)"},
      {"a story in Windows-1251",
       {{"story.pas", EncodeCp1251(Utf8ToU16(kGood))}},
       "story.pas",
       "",
       Severity::Warning,
       "story.pas записан в кодировке Windows-1251, а не UTF-8; плеер прочтёт его и так, но "
       "сохраните его в UTF-8: iconv -f cp1251 -t utf-8 \"story.pas\" > utf8.tmp && mv utf8.tmp "
       "\"story.pas\""},
      {"words in Windows-1251",
       {{"story.pas", kGood},
        {"operators.txt",
         ReadBytes(fs::path(DEMO_DIR) / "operators.txt") + "\xEB\xE8\xF8\xED\xE5\xE5\n"}},
       "operators.txt",
       "",
       Severity::Warning,
       "operators.txt записан в кодировке Windows-1251"},
  };
}

// The system's English may follow in brackets, never stand in the message on its own.
bool RussianOnly(std::string message) {
  // Each pass erases the first bracketed span and searches again from the start, because erasing
  // shifts the text. For example, "нет (File not found): плеер" becomes "нет : плеер". A '(' with
  // no ')' after it ends the stripping.
  for (size_t open = message.find('('); open != std::string::npos; open = message.find('(')) {
    const size_t close = message.find(')', open);
    if (close == std::string::npos) break;
    message.erase(open, close - open + 1);
  }
  // Any of these English fragments left outside brackets means the system's message stands on its
  // own, so the check fails.
  for (const char* english : {"File ", "not found", "denied", "Invalid", "valid integer", "I/O"}) {
    if (message.find(english) != std::string::npos) return false;
  }
  return true;
}

}  // namespace

// Every case gets a fresh folder and its own CheckStory run, so no finding carries over from one
// case to the next.
TEST(CheckLosses, NamesEachAtItsLineWithWhatTheReaderLoses) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Folder folder(c.files);
    const Findings findings = CheckStory(folder.dir.path());
    const std::string& bytes = c.files.count(c.file) ? c.files.at(c.file) : std::string();
    const int line = *c.line ? LineOf(bytes, c.line) : 1;
    ASSERT_NE(line, 0) << c.line;
    bool found = false;
    // The case passes when any one finding matches file, line, level and message text together.
    // Other findings may also appear.
    for (const Finding& f : findings) {
      found = found || (f.File == c.file && f.Line == line && f.Level == c.level &&
                        f.Message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.file << ":" << line << ": " << c.message << "\nfound:\n"
                       << FormatFindings(findings);
    // Every finding must pass the language check, not only the expected one.
    for (const Finding& f : findings) EXPECT_TRUE(RussianOnly(f.Message)) << f.Message;
    // The error levels decide the exit status of --check.
    if (c.level == Severity::Error) {
      // Each case planted as an error must count as a fault, because the error levels decide the
      // exit status of --check.
      EXPECT_TRUE(HasFaults(findings, false));
    }
  }
}

// The story every case above starts from gives nothing to mend: each finding is the fault.
TEST(CheckLosses, TheStoryTheCasesStartFromIsClean) {
  Folder folder({{"story.pas", kGood}});
  const Findings findings = CheckStory(folder.dir.path());
  EXPECT_TRUE(findings.empty()) << FormatFindings(findings);
}

// A story in Windows-1251 plays in Russian, the same story as in UTF-8.
TEST(CheckLosses, AStoryInWindows1251CompilesToTheSameRussian) {
  Folder utf8({{"story.pas", kGood}});
  // The same clean story, once in UTF-8 and once encoded to Windows-1251 from its UTF-16 form.
  Folder cp1251({{"story.pas", EncodeCp1251(Utf8ToU16(kGood))}});
  const std::vector<CompiledStory> a = CompileStoryTree(utf8.dir.path());
  const std::vector<CompiledStory> b = CompileStoryTree(cp1251.dir.path());
  // The first entry of each tree is the root folder's story. Its Error is printed when either
  // story fails to compile.
  ASSERT_TRUE(a[0].Compiled() && b[0].Compiled()) << a[0].Error << b[0].Error;
  // Both encodings must compile to the same Story value, and the 1251 story must read back the
  // same Russian title and the same single text line.
  EXPECT_EQ(b[0].Model.Story, a[0].Model.Story);
  ASSERT_EQ(b[0].Model.Blocks.size(), 2u);
  EXPECT_EQ(b[0].Model.Blocks[0].Title, u"Начало");
  EXPECT_EQ(b[0].Model.Blocks[0].Text, std::vector<std::u16string>{u"Солнце садится."});
}

// The file that is really missing or unreadable is named, never one the compile reached
// first.
TEST(CheckLosses, NamesTheFileThatIsReallyMissing) {
  // A missing-file case: whether the demo's files are written, the files laid over them, a name
  // made into a directory, and the file and message the error must name.
  struct Missing {
    const char* name;
    bool withStory;
    std::map<std::string, std::string> files;
    const char* folder;  // made a folder where a file belongs
    const char* file;
    const char* message;
  };
  // The pairs check that the right file is named when two things are wrong at once. For example,
  // when story.pas is a folder and map.txt is missing, story.pas must still be named.
  const Missing cases[] = {
      {"an empty folder: story.pas", false, {}, nullptr, "story.pas", "файла story.pas нет"},
      {"an empty folder: operators.txt",
       false,
       {},
       nullptr,
       "operators.txt",
       "файла operators.txt нет"},
      {"an empty folder: map.txt", false, {}, nullptr, "map.txt", "файла map.txt нет"},
      {"story.pas is a folder",
       true,
       {},
       "story.pas",
       "story.pas",
       "story.pas — это папка, а не файл"},
      {"story.pas is a folder and map.txt is missing",
       false,
       {{"operators.txt", ReadBytes(fs::path(DEMO_DIR) / "operators.txt")}},
       "story.pas",
       "story.pas",
       "story.pas — это папка, а не файл"},
      {"operators.txt is a folder",
       false,
       {{"story.pas", kGood}, {"map.txt", ""}},
       "operators.txt",
       "operators.txt",
       "operators.txt — это папка, а не файл"},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder(c.files, c.withStory);
    // The directory is made after the files are written, so it takes the place of a file the case
    // left out.
    if (c.folder) fs::create_directory(folder.dir.path() / c.folder);
    const Findings findings = CheckStory(folder.dir.path());
    bool found = false;
    for (const Finding& f : findings) {
      // Only file, level and message are matched here. Missing-file errors are not tied to a line.
      found = found || (f.File == c.file && f.Level == Severity::Error &&
                        f.Message.find(c.message) != std::string::npos);
      EXPECT_TRUE(RussianOnly(f.Message)) << f.Message;
    }
    EXPECT_TRUE(found) << c.file << ": " << c.message << "\nfound:\n" << FormatFindings(findings);
  }
}

// FormatFindings prints at most 200 findings, then one line counting the rest, with Russian plural
// forms. The rest ends in 1 but not 11 for "замечание", in 2 to 4 for "замечания", and in 11 for
// "замечаний". For example, 45251 findings leaves 45251 - 200 = 45051 unshown, which takes
// "замечание".
TEST(CheckLosses, ListsTwoHundredFindingsAndCountsTheRest) {
  struct Count {
    size_t findings;
    const char* last;  // the last line printed
  };
  const Count counts[] = {
      {200, "story.pas:200: предупреждение: w"},
      {201, "… и ещё 1 замечание"},
      {203, "… и ещё 3 замечания"},
      {211, "… и ещё 11 замечаний"},
      {45251, "… и ещё 45051 замечание"},
  };
  for (const Count& c : counts) {
    Findings findings;
    for (size_t i = 0; i < c.findings; ++i) {
      // Each finding gets its own line number, 1 to n. With exactly 200, the last printed line is
      // the 200th finding, and no count line follows.
      findings.push_back({"story.pas", static_cast<int>(i) + 1, Severity::Warning, "w"});
    }
    const std::string text = FormatFindings(findings);
    size_t lines = 0;
    for (const char ch : text) lines += ch == '\n';
    // There is one line per finding up to 200, plus the count line, so never more than 201.
    EXPECT_EQ(lines, std::min<size_t>(c.findings, 201)) << c.findings;
    ASSERT_GE(text.size(), 2u);
    // The search starts before the closing '\n' to find where the last line begins; npos means the
    // text holds only one line.
    const size_t start = text.rfind('\n', text.size() - 2);
    EXPECT_EQ(text.substr(start == std::string::npos ? 0 : start + 1), std::string(c.last) + "\n");
  }
}

// A story of random words gives findings by the thousand; --check prints the first 200.
TEST(CheckLosses, ARandomFileStopsAtTwoHundredLines) {
  std::string words = kHead;
  // A thousand lines that match no rule of the story language give more than a thousand findings.
  for (int i = 0; i < 1000; ++i) words += "слово" + std::to_string(i) + " другое\n";
  Folder folder({{"story.pas", words + kTail}});
  const Findings findings = CheckStory(folder.dir.path());
  ASSERT_GT(findings.size(), 1000u);
  const std::string text = FormatFindings(findings);
  // The count line must give exactly how many findings are left after the first 200; the prefix
  // "замечани" accepts any plural form.
  EXPECT_NE(text.find("… и ещё " + std::to_string(findings.size() - 200) + " замечани"),
            std::string::npos);
}
