#include "core/save_file.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>

#include "core/cp1251.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_reader.h"
#include "core/text_rules.h"

namespace {

void AppendLine(std::string& out, std::u16string_view line) {
  out += EncodeCp1251(line);
  out += "\r\n";
}

int32_t LevelOf(const StoryModel& model) {
  return model.Variables.size() > kLevelVariable ? model.Variables[kLevelVariable].N : 0;
}

int32_t ReadSavedInteger(TextReader& reader) {
  const int64_t value = reader.ReadInteger();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw StoryError("Invalid numeric input");
  }
  reader.SkipLine();
  return static_cast<int32_t>(value);
}

}  // namespace

SaveContent SaveText(const StoryModel& model) {
  SaveContent save;
  std::string& out = save.Bytes;
  AppendLine(out, IntToU16(model.CurrentBlock));
  AppendLine(out, IntToU16(LevelOf(model)));
  AppendLine(out, IntToU16(model.ScoreMan));
  AppendLine(out, IntToU16(model.ScoreBot));
  const auto file = [&](const std::u16string& name, std::u16string& leftOut) {
    if (FitsCp1251(name)) {
      AppendLine(out, name);
    } else {
      leftOut = name;
      AppendLine(out, u"");
    }
  };
  file(model.CurrImage, save.LeftOutImage);
  file(model.CurrSound, save.LeftOutSound);
  for (size_t i = 2; i < model.Variables.size(); ++i) {
    const VInteger& v = model.Variables[i];
    if (v.N == 0) continue;
    if (FitsCp1251(v.S)) {
      AppendLine(out, v.S + u":=" + IntToU16(v.N) + u";");
    } else {
      save.LeftOutVariables.push_back(v.S);
    }
  }
  return save;
}

void BSave(const StoryModel& model, const std::string& S) {
  // Written whole is what counts here; an unsynced folder is the caller's to tell.
  (void)WriteFileAtomically(S, SaveText(model).Bytes);
}

void BLoad(StoryModel& model, const std::string& S) {
  std::string bytes;
  std::error_code ec;
  // No save.txt yet is a first start, just like an empty one.
  if (std::filesystem::exists(S, ec) || ec) bytes = ReadFileBytes(S);
  RestoreSave(model, std::move(bytes));
}

void RestoreSave(StoryModel& model, std::string bytes) {
  TextReader reader(std::move(bytes));

  model.CurrentBlock = ReadSavedInteger(reader);
  const int32_t level = ReadSavedInteger(reader);
  if (model.Variables.size() > kLevelVariable) model.Variables[kLevelVariable].N = level;
  model.ScoreMan = ReadSavedInteger(reader);
  model.ScoreBot = ReadSavedInteger(reader);
  model.CurrImage = DecodeCp1251(reader.ReadLine());
  model.CurrSound = DecodeCp1251(reader.ReadLine());

  while (!reader.Eof()) {
    const std::u16string line = DecodeCp1251(reader.ReadLine());
    const int a = FindOperator(model.Operators, line, kw::Assign, 1, false);
    if (a == -1) continue;
    for (size_t j = 0; j < model.Variables.size(); ++j) {
      if (CheckVariable(model, line, static_cast<int64_t>(j)) == -1) continue;
      const int e = FindOperator(model.Operators, line, kw::StatementEnd, 1, false);
      model.Variables[j].N = StrToInt(CharsFromTo(line, int64_t{a} + 2, int64_t{e} - 1));
      break;
    }
  }
}
