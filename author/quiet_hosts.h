// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "map/map_model.h"
#include "script/compiler/compiler_host.h"

// The main window as the tools compile without one: a window of the player's usual client
// size that places nothing.
class QuietCompilerHost : public CompilerHost {
 public:
  void EnterFullScreen() override {}
  int32_t ClientWidth() const override { return 1000; }
  int32_t ClientHeight() const override { return 561; }
  void PlaceTextBox(int32_t, int32_t, int32_t, int32_t) override {}
};

// The map window's labels, which nobody sees.
class QuietMapView : public MapView {
 public:
  void SetRegionSide(int, int) override {}
  void SetTurnsText(const std::u16string&) override {}
};
