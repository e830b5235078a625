// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/keyword_table.h"

// Pieces cut from a story line by its keywords.

int32_t GetNumBlock(const Keywords& Operators, std::u16string_view S);
std::u16string GetStrInParenthesis(const Keywords& Operators, std::u16string_view S, int64_t i);
int32_t ParseBulkNumber(const Keywords& Operators, std::u16string_view S, int64_t A, int Num);
int32_t ParseNumber(const Keywords& Operators, std::u16string_view S);
