// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "core/story_model.h"

// The story's reading window as its window element lines lay it out, by the parts of the
// window rather than by the stories' element numbers.
class StoryLayout {
 public:
  explicit StoryLayout(const std::array<TElement, kElementCount>& elements) : elements_(elements) {}

  const TElement& Window() const { return elements_[0]; }
  // Labels 0 to 4 are the choices, 5 the restart label.
  const TElement& Label(size_t i) const { return elements_.at(i + 1); }
  // Pictures 1 to 4: the page picture, the background, the text frame, the picture frame.
  const TElement& Picture(size_t i) const { return elements_.at(i + 6); }
  const TElement& PagePicture() const { return Picture(1); }

 private:
  const std::array<TElement, kElementCount>& elements_;
};
