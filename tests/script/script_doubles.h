// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/random_source.h"
#include "core/story_model.h"
#include "core/text_rules.h"
#include "map/conquest_rules.h"
#include "map/map_model.h"
#include "script/compiler/compiler_host.h"
#include "script/session/session_answers.h"
#include "script/session/session_host.h"
#include "script/session/story_session.h"
#include "support/story_copy.h"

// The main window's side of the compiler: a fixed client size, and a record of the
// full-screen set-up and of where the text box went.
class FakeCompilerHost : public CompilerHost {
 public:
  FakeCompilerHost(int32_t width = 1000, int32_t height = 561) : width_(width), height_(height) {}
  void EnterFullScreen() override { ++fullScreenCalls; }
  int32_t ClientWidth() const override { return width_; }
  int32_t ClientHeight() const override { return height_; }
  void PlaceTextBox(int32_t left, int32_t top, int32_t width, int32_t height) override {
    textBox = std::array<int32_t, 4>{left, top, width, height};
  }

  int fullScreenCalls = 0;
  std::optional<std::array<int32_t, 4>> textBox;  // left, top, width, height

 private:
  int32_t width_;
  int32_t height_;
};

// The map window's labels: each region's side colour and the turns label.
class RecordingMapView : public MapView {
 public:
  void SetRegionSide(int region, int side) override {
    if (region < 1 || region > kRegionCount) {
      ADD_FAILURE() << "label of region " << region << " does not exist";
      return;
    }
    sides[static_cast<size_t>(region)] = side;
  }
  void SetTurnsText(const std::u16string& text) override { turnsText = text; }

  std::array<int, kRegionCount + 1> sides{};
  std::u16string turnsText;
};

// The battle and map windows, played by a script: battles won or lost in order, map picks in
// order (a missing pick closes the map window without one).
class ScriptedHost : public SessionAnswers {
 public:
  ScriptedHost(const Campaign& campaign, MapView& view) : campaign_(campaign), view_(view) {}

  // Whether the reader wins the battle against BotString.
  bool FightBattle(const std::u16string& BotString) override {
    botStrings.push_back(BotString);
    if (battles.empty()) return false;  // the window closed before the end: lost
    const bool won = battles.front();
    battles.pop_front();
    return won;
  }
  // The region the reader picks on the map; none when the window is closed without one.
  std::optional<int> PickOnMap() override {
    ++mapShows;
    shownSides.push_back({campaign_.Regions[1].size(), campaign_.Regions[2].size(),
                          campaign_.Regions[3].size(), campaign_.Turns});
    // The reader keeps typing numbers until one is allowed or the script runs out.
    while (!picks.empty()) {
      const std::optional<int> pick = picks.front();
      picks.pop_front();
      if (!pick) return std::nullopt;  // closed without a pick
      if (PickAllowed(campaign_, *pick)) return pick;
      refusedPicks.push_back(*pick);
    }
    return std::nullopt;
  }
  void CloseMainWindow() { ++closes; }

  std::deque<bool> battles;
  std::deque<std::optional<int>> picks;

  std::vector<std::u16string> botStrings;
  std::vector<int> refusedPicks;
  int mapShows = 0;
  // At each showing of the map: how many regions sides 1, 2, 3 hold, and the turns left.
  std::vector<std::array<size_t, 4>> shownSides;
  int closes = 0;

 private:
  const Campaign& campaign_;
  MapView& view_;
};

// The windows as a story session sees them, played by a script like ScriptedHost, with the
// compiler's fixed client size; it records each story opened.
class ScriptedSessionHost : public SessionHost {
 public:
  ScriptedSessionHost(const Campaign& campaign, MapView& view) : windows(campaign, view) {}

  void EnterFullScreen() override { compiler.EnterFullScreen(); }
  int32_t ClientWidth() const override { return compiler.ClientWidth(); }
  int32_t ClientHeight() const override { return compiler.ClientHeight(); }
  void PlaceTextBox(int32_t left, int32_t top, int32_t width, int32_t height) override {
    compiler.PlaceTextBox(left, top, width, height);
  }
  void CloseMainWindow() override { windows.CloseMainWindow(); }
  void StoryOpened() override { ++opened; }
  void ShowPage(const PageView& page) override { shown.push_back(page.Block); }
  void Tell(const std::string& message) override { told.push_back(message); }

  FakeCompilerHost compiler;
  ScriptedHost windows;
  int opened = 0;
  std::vector<int32_t> shown;  // the blocks of the pages shown, in order
  std::vector<std::string> told;
};

// A story session whose battles and map picks the script answers, as the windows would,
// before each reader action returns: whether a page came at last.
class ScriptedSession : public StorySession {
 public:
  using StorySession::StorySession;

  void AnswerWith(ScriptedHost& windows) { windows_ = &windows; }

  bool Start() { return Settle(StorySession::Start()); }
  bool Choose(int k) { return Settle(StorySession::Choose(k)); }
  bool Restart() { return Settle(StorySession::Restart()); }
  bool JumpTo(int64_t n) { return Settle(StorySession::JumpTo(n)); }
  bool Back() { return Settle(StorySession::Back()); }
  bool Restore(const ResumeSnapshot& snapshot) { return Settle(StorySession::Restore(snapshot)); }

 private:
  bool Settle(bool shown) {
    return windows_ == nullptr ? shown : AnswerWaiting(*this, *windows_, shown);
  }

  ScriptedHost* windows_ = nullptr;
};

// A story session on `folder` wired as the reading window wires one, its battles and map
// picks answered by the script.
struct ScriptedReading {
  explicit ScriptedReading(const std::filesystem::path& folder, uint64_t seed = 7)
      : rng(seed), session(folder, rng), host(session.Map(), view) {
    session.Connect(host, view);
    session.AnswerWith(host.windows);
  }

  RecordingMapView view;
  RandomSource rng;
  ScriptedSession session;
  ScriptedSessionHost host;
};

// The same on a private copy of a fixture story folder; the copy goes last.
struct SessionRun : StoryCopy, ScriptedReading {
  explicit SessionRun(const std::string& fixture, uint64_t seed = 7)
      : StoryCopy({fixture}), ScriptedReading(Folder(), seed) {}
};

inline int32_t Var(const StoryModel& model, const char16_t* name) {
  for (const VInteger& v : model.Variables) {
    if (v.S == name) return v.N;
  }
  ADD_FAILURE() << "no variable " << U16ToUtf8(name);
  return 0;
}
