// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Side numbers: 0 none, 1 the reader, 2 and 3 the computer-run sides.
inline constexpr int kRegionCount = 33;

struct TRegion {
  uint8_t Host = 0;
  std::u16string Combo;  // the region's battle combination, as decimal text
  std::vector<uint8_t> Neighbors;
};

// What the map window shows of the model; tests record it.
class MapView {
 public:
  virtual ~MapView() = default;
  virtual void SetRegionSide(int region,
                             int side) = 0;  // label colour: 0 black, 1 red, 2 green, 3 blue
  virtual void SetTurnsText(const std::u16string& text) = 0;
};

// The turns of a campaign: each map visit takes one.
inline constexpr uint8_t kCampaignTurns = 7;

// The country map and the campaign carried from one map block to the next.
struct Campaign {
  std::vector<TRegion> Map;                     // indexed by region number; entry 0 unused
  std::array<std::vector<uint8_t>, 4> Regions;  // Regions[1..3]: what each side holds, in order
  uint8_t Turns = kCampaignTurns;
  uint8_t NextStation = 0;
  bool ValidClose = false;
  bool FreeCaptureMode = false;
  // Whether the last battle was won; the next map visit captures NextStation only then.
  bool Win = false;
  // The first region combination of map.txt that no battle can play, with its file and
  // line; the campaign refuses to start on such a map.
  std::string MapFault;
};
