// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What a campaign has achieved so far, apart from the map it is played on: the regions each
// side holds (in the order they were taken, which the conquest rules depend on), the turns
// left, the region picked for the next battle and whether that battle was won.
struct CampaignProgress {
  std::array<std::vector<uint8_t>, 4> Regions;  // [1..3]
  uint8_t Turns = 7;
  uint8_t NextStation = 0;
  bool Win = false;

  bool operator==(const CampaignProgress&) const = default;
};
