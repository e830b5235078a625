// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// What happens to the background sound when a page is shown.
enum class SoundChange {
  Keep,  // no name, or the one playing: it goes on
  Stop,  // "None"
  Play,  // a new file, looped
};

// Everything the reading window shows of the current page. The window renders it and
// decides nothing.
struct PageView {
  int32_t Block = 0;
  std::u16string Title;
  std::vector<std::u16string> Text;
  // The page picture's name as the story gives it (StorySession::PathOf finds the file);
  // empty: the page has none.
  std::u16string Image;
  // The captions of the shown choices, in order: the k-th is chosen by Choose(k).
  std::vector<std::u16string> Choices;
  SoundChange Sound = SoundChange::Keep;
  std::u16string SoundName;  // for Play
};
