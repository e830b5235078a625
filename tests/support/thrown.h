// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/story_error.h"

// The message of the StoryError that call throws; a test failure, and an empty message,
// when it throws none.
template <class Call>
std::string ThrownMessage(Call&& call) {
  try {
    call();
  } catch (const StoryError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no StoryError was thrown";
  return {};
}
