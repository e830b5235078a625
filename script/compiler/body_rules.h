// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "script/compiler/compile_context.h"

// Compiles body line i of Story: a block line (it holds the block-array name) with its kind
// keyword, and the element rules for other lines and for block lines of the second group
// (map, code, game, sound). A block line whose number is not a block of the story changes no
// block.
void ApplyBodyLine(CompileContext& cx, size_t i);
