// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>

#include "map/map_model.h"

// The map's labels as the campaign last set them. The map window is made only when a story
// first needs it; until then its labels are kept here, and the window made later is brought
// up to date, so it shows what it would have shown had it existed from the start.
class MapLabelMemory : public MapView {
 public:
  void SetRegionSide(int region, int side) override {
    if (region < 1 || region > kRegionCount) return;
    sides_[static_cast<size_t>(region)] = side;
    if (view_ != nullptr) view_->SetRegionSide(region, side);
  }

  void SetTurnsText(const std::u16string& text) override {
    turns_ = text;
    if (view_ != nullptr) view_->SetTurnsText(text);
  }

  // From now on the labels go to view too; what was set before is told to it at once.
  void Attach(MapView& view) {
    view_ = &view;
    for (int region = 1; region <= kRegionCount; ++region) {
      if (const auto side = sides_[static_cast<size_t>(region)]) view.SetRegionSide(region, *side);
    }
    if (turns_) view.SetTurnsText(*turns_);
  }

 private:
  std::array<std::optional<int>, kRegionCount + 1> sides_{};
  std::optional<std::u16string> turns_;
  MapView* view_ = nullptr;
};
