// SPDX-License-Identifier: MIT
// map.txt as any folder may hold it, then a short campaign on whatever map was read: picks,
// captures and the computer sides growing along the neighbour lists.
#include <string>

#include "core/random_source.h"
#include "core/story_error.h"
#include "fuzz_support.h"
#include "map/conquest_rules.h"
#include "map/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz::WriteScratch("map.txt", fuzz::Bytes(data, size));
  Campaign campaign;
  fuzz::NullMapView view;
  RandomSource rng(size);
  try {
    MapLoad(campaign, file);
    RequireCampaignMap(campaign);
    for (int64_t turn = 0; turn < 8; ++turn) {
      const int64_t pick = size == 0 ? turn : data[static_cast<size_t>(turn) % size] % 40 - 3;
      if (AcceptPick(campaign, view, pick)) PutRegion(campaign, view, campaign.NextStation, 1);
      Expansion(campaign, view, rng, 2);
      Expansion(campaign, view, rng, 3);
      if (IsCampaignRegion(campaign, pick)) LoseRegion(campaign, pick);
    }
  } catch (const StoryError&) {
  }
  return 0;
}
