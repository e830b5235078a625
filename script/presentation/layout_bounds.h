// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>

// What a screen can show. Every position and size a story gives is bounded to this before a
// window sees it, so no rectangle arithmetic can overflow and no window asks for a back
// buffer larger than a screen's.
inline constexpr int32_t kMinPosition = -32768;
inline constexpr int32_t kMaxPosition = 32767;
inline constexpr int32_t kMaxSize = 16384;

constexpr int32_t BoundPosition(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, kMinPosition, kMaxPosition));
}

// A story's size: a negative one means the story gave none, and stays negative.
constexpr int32_t BoundStorySize(int64_t v) {
  return v < 0 ? BoundPosition(v) : static_cast<int32_t>(std::min<int64_t>(v, kMaxSize));
}

// A size as a window takes it.
constexpr int32_t BoundShownSize(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kMaxSize));
}
