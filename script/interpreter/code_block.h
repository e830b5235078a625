// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/story_model.h"

// One row of the comparison table: the extra offset from the mark's first character to
// where the number is counted from, and the mark's keyword. The row number is the kind.
struct TLogicRow {
  uint8_t Offset;
  uint8_t Keyword;
};

// Rows 1..5 (row 0 is unused): equal, less, greater, at least, at least again.
inline constexpr std::array<TLogicRow, 6> LogicArray{{
    {0, 0},
    {0, kw::Equal},
    {0, kw::Less},
    {0, kw::Greater},
    {1, kw::AtLeast},
    {1, kw::AtLeast2},
}};

// Runs every text line of the current code block (condition, assignment, switching a choice
// off) and returns the jump target, -1 for none. A condition that holds shortens its line
// for good.
int32_t EvaluateCodeBlock(StoryModel& model);

// Which comparison a condition line uses: kind q (1..5) and the mark's position c.
void FindAndCheckIf(const Keywords& Operators, int32_t& q, int32_t& c, std::u16string_view S);
