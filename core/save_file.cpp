// SPDX-License-Identifier: MIT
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

// Reads one line as a number. A value outside 32 bits is refused instead of truncated, and the
// rest of the line is skipped so the next field starts on its own line.
int32_t ReadSavedInteger(TextReader& reader) {
  const int64_t value = reader.ReadInteger();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw StoryError("Invalid numeric input");
  }
  reader.SkipLine();
  return static_cast<int32_t>(value);
}

// Puts the save over the state, value by value; a variable it names is matched against the
// model's (which leaves the name in the scanner's scratch slot).
void ReadSaveText(StoryModel& model, std::string bytes, ReadingState& state) {
  TextReader reader(std::move(bytes));
  state.CurrentBlock = ReadSavedInteger(reader);
  const int32_t level = ReadSavedInteger(reader);
  // Level goes into its variable slot only when the state has that many values; otherwise it is
  // read and dropped.
  if (state.Values.size() > kLevelVariable) state.Values[kLevelVariable] = level;
  state.ScoreMan = ReadSavedInteger(reader);
  state.ScoreBot = ReadSavedInteger(reader);
  state.CurrImage = DecodeCp1251(reader.ReadLine());
  state.CurrSound = DecodeCp1251(reader.ReadLine());

  while (!reader.Eof()) {
    const std::u16string line = DecodeCp1251(reader.ReadLine());
    // Lines without the assignment keyword are passed over, so blank or foreign lines in the save
    // change nothing.
    const int a = FindOperator(model.Operators, line, kw::Assign, 1, false);
    if (a == -1) continue;
    for (size_t j = 0; j < model.Variables.size(); ++j) {
      // Variables are tried in order; the first whose name occurs in the line takes the value, and
      // the search stops.
      if (CheckVariable(model, line, static_cast<int64_t>(j)) == -1) continue;
      const int e = FindOperator(model.Operators, line, kw::StatementEnd, 1, false);
      // The value runs from two characters after the assignment keyword's start up to just before
      // the statement end. In "Gold:=15;" with ":=" at 5 and ";" at 9, that is characters 7..8,
      // "15".
      state.Values[j] = StrToInt(CharsFromTo(line, int64_t{a} + 2, int64_t{e} - 1));
      break;
    }
  }
}

}  // namespace

SaveContent SaveText(const ReadingState& state, const std::vector<VInteger>& variables) {
  SaveContent save;
  std::string& out = save.Bytes;
  // A state with fewer values than the story has variables reads 0 for the missing ones, so those
  // variables are not written.
  const auto value = [&](size_t i) { return i < state.Values.size() ? state.Values[i] : 0; };
  AppendLine(out, IntToU16(state.CurrentBlock));
  AppendLine(out, IntToU16(value(kLevelVariable)));
  AppendLine(out, IntToU16(state.ScoreMan));
  AppendLine(out, IntToU16(state.ScoreBot));
  const auto file = [&](const std::u16string& name, std::u16string& leftOut) {
    if (FitsCp1251(name)) {
      AppendLine(out, name);
    } else {
      leftOut = name;
      AppendLine(out, u"");
    }
  };
  file(state.CurrImage, save.LeftOutImage);
  file(state.CurrSound, save.LeftOutSound);
  // Starts past the first two variables, the first being CurrentBlock, already written on the
  // first line. A zero value is not written.
  for (size_t i = 2; i < variables.size(); ++i) {
    const int32_t n = value(i);
    if (n == 0) continue;
    if (FitsCp1251(variables[i].S)) {
      AppendLine(out, variables[i].S + u":=" + IntToU16(n) + u";");
    } else {
      save.LeftOutVariables.push_back(variables[i].S);
    }
  }
  return save;
}

SaveContent SaveText(const StoryModel& model) {
  return SaveText(ModelState(model), model.Variables);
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
  // Starts from the model's current values, so any variable the save does not name keeps its
  // value.
  ReadingState state = ModelState(model);
  try {
    ReadSaveText(model, std::move(bytes), state);
  } catch (...) {
    PutModelState(state, model);  // what came before the bad value stays read
    throw;
  }
  PutModelState(state, model);
}
