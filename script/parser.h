#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/story_model.h"
#include "map/map_model.h"
#include "script/compile_report.h"
#include "script/story_host.h"
#include "script/window_options.h"

// Compiles story.pas of the story folder (empty: the working directory) into the model:
// map.txt, operators.txt, story.pas, then save.txt, then (full-screen) the text box placement.
// A report, when given, learns what each line of story.pas was taken for.
void Parser(StoryModel& model, Campaign& campaign, WindowOptions& options, CompilerHost& host,
            const std::filesystem::path& folder = {}, CompileReport* report = nullptr);

int32_t GetNumBlock(const Keywords& Operators, std::u16string_view S);
std::u16string GetStrInParenthesis(const Keywords& Operators, std::u16string_view S, int64_t i);
int32_t ParseBulkNumber(const Keywords& Operators, std::u16string_view S, int64_t A, int Num);
int32_t ParseNumber(const Keywords& Operators, std::u16string_view S);

// A coordinate of the 1920 x 1080 reference screen in the client size (full-screen only).
int32_t Scale(const WindowOptions& options, const CompilerHost& host, int32_t A, bool Y);

// R(x): nearest integer, an exact half to the even neighbour.
int32_t RoundHalfEven(long double x);
