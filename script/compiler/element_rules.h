// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "script/compiler/compile_context.h"

// Applies the element line S to layout element N (0..10); for N = 0 also the window options.
// An element number outside 0..10 leaves everything untouched.
void ParsePosition(CompileContext& cx, std::u16string_view S, int64_t N);

// The element rules of one body line: the window (keyword 41), a picture box (42, elements
// 7..10) and a label (47, elements 1..6), each applied independently.
void ApplyElementRules(CompileContext& cx, std::u16string_view L);
