// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "script/compiler/compiler_host.h"
#include "script/compiler/window_options.h"

// Full-screen stories place everything on this reference screen.
inline constexpr long double kReferenceWidth = 1920;
inline constexpr long double kReferenceHeight = 1080;

// A coordinate of the 1920 x 1080 reference screen in the client size (full-screen only).
int32_t Scale(const WindowOptions& options, const CompilerHost& host, int32_t A, bool Y);
