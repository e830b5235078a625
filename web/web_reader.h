// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_session.h"
#include "core/random_source.h"
#include "map/map_model.h"
#include "script/session/session_host.h"
#include "script/session/snapshot_file.h"
#include "script/session/story_session.h"

// One story read in a web page: the session, its battle, and what the page is told. The
// battle and map are not windows here: the reading stops on them and the page answers with
// presses and picks. Each action keeps its failure as text instead of throwing, so the page
// always gets a view of where the reading is.
class WebReader : public SessionHost, private MapView {
 public:
  // seed 0: from the clock. dataFolder: where the page history, the bookmarks and the map the
  // reading waits on are kept (the page stores that folder per story); empty: nowhere.
  WebReader(std::filesystem::path folder, uint64_t seed, std::filesystem::path dataFolder = {});
  WebReader(const WebReader&) = delete;
  WebReader& operator=(const WebReader&) = delete;

  void Start();
  void Choose(int k);
  void Back();
  void Restart();
  void JumpTo(int64_t block);
  // Battles are won without being played: for authors trying the story's paths.
  void AutoWin(bool on);
  // The battle's main button with the request field's text and the attack count.
  void BattlePress(const std::u16string& request, int32_t attack);
  // The conversion button: a three turns one face into another.
  void BattleConvert(const std::u16string& request);
  // The battle window closes: the reading goes on, lost unless the battle was won.
  void BattleEnd();
  void MapPick(int64_t region);
  void MapLeave();
  // Bookmarks, as the reading window's Ctrl+S and Ctrl+O: only on a page waiting for a choice.
  // An empty name takes the page title.
  void AddBookmark(const std::u16string& name);
  void OpenBookmark(int64_t index);
  void DeleteBookmark(int64_t index);
  const std::vector<Bookmark>& Bookmarks();

  const StorySession& Session() const { return session_; }
  const BattleSession& Battle() const { return battle_; }
  // The last action's failure, UTF-8; empty when it went through.
  const std::string& Error() const { return error_; }
  // What the last action told the reader.
  const std::vector<std::string>& Told() const { return told_; }
  // The last action compiled a story: its layout is to be applied before its page.
  bool Opened() const { return opened_; }
  bool FullScreen() const { return fullScreen_; }
  // left, top, width, height of the full-screen layout's text box.
  const std::optional<std::array<int32_t, 4>>& TextBox() const { return textBox_; }

  // CompilerHost and SessionHost.
  void EnterFullScreen() override { fullScreen_ = true; }
  int32_t ClientWidth() const override { return 1000; }
  int32_t ClientHeight() const override { return 561; }
  void PlaceTextBox(int32_t left, int32_t top, int32_t width, int32_t height) override {
    textBox_ = std::array<int32_t, 4>{left, top, width, height};
  }
  void CloseMainWindow() override {}
  void StoryOpened() override { opened_ = true; }
  void ShowPage(const PageView&) override {}
  void Tell(const std::string& message) override { told_.push_back(message); }

 private:
  // The map's labels are read from the campaign itself.
  void SetRegionSide(int, int) override {}
  void SetTurnsText(const std::u16string&) override {}

  // Runs one action, then opens the battle the reading waits for, if any.
  void Act(const std::function<void()>& action);
  void Require(SessionState waited, const char* what) const;
  void CloseBattle();
  void KeepBookmarks();
  // The map the reading waits on, kept beside the history so a reload comes back to it.
  std::filesystem::path AtMapFile();
  void KeepMapPlace();
  void ReturnToKeptMap();

  RandomSource rng_;
  StorySession session_;
  BattleSession battle_;
  bool battleOpen_ = false;
  std::string error_;
  std::vector<std::string> told_;
  bool opened_ = false;
  bool fullScreen_ = false;
  std::optional<std::array<int32_t, 4>> textBox_;
  std::vector<Bookmark> bookmarks_;
  bool bookmarksLoaded_ = false;
};
