// SPDX-License-Identifier: MIT
#include "map/conquest_rules.h"

#include <string>
#include <vector>

#include "core/story_error.h"
#include "core/text_rules.h"

namespace {

// Entry 0 of Map is unused, so the valid numbers are 1..size-1. An empty map or a map of size 1
// has none.
bool HasRegion(const Campaign& campaign, int64_t N) {
  return N >= 1 && N < static_cast<int64_t>(campaign.Map.size());
}

void RequireRegion(const Campaign& campaign, int64_t N) {
  if (!HasRegion(campaign, N)) {
    // The count shown excludes entry 0. The empty-map case avoids an unsigned 0 - 1 wrapping to a
    // huge number.
    throw StoryError("Района " + std::to_string(N) + " нет на карте (районов на ней: " +
                     std::to_string(campaign.Map.empty() ? 0 : campaign.Map.size() - 1) + ")");
  }
}

void RequireSide(int64_t Color) {
  if (Color < 1 || Color > 3) {
    throw StoryError("Стороны " + std::to_string(Color) + " нет: стороны карты — 1, 2 и 3");
  }
}

}  // namespace

void PutRegion(Campaign& campaign, MapView& view, int64_t N, int64_t Color) {
  RequireRegion(campaign, N);
  RequireSide(Color);
  // The region is not taken out of any other side's list here. LoseRegion removes it from side 2
  // or 3.
  campaign.Map[static_cast<size_t>(N)].Host = static_cast<uint8_t>(Color);
  campaign.Regions[static_cast<size_t>(Color)].push_back(static_cast<uint8_t>(N));
  // Only regions 1..33 have a label on the map picture.
  if (N <= kRegionCount) view.SetRegionSide(static_cast<int>(N), static_cast<int>(Color));
}

// Only the list changes; the region's Host stays as it was. Swapping in the last entry makes
// removal constant-time but reorders the list: {4, 9, 15} without 4 becomes {15, 9}.
void LoseRegion(Campaign& campaign, int64_t N) {
  for (int side = 2; side <= 3; ++side) {
    std::vector<uint8_t>& list = campaign.Regions[static_cast<size_t>(side)];
    for (size_t k = 0; k < list.size(); ++k) {
      if (list[k] != N) continue;
      list[k] = list.back();
      list.pop_back();
      return;
    }
  }
}

bool FindNeighbor(const Campaign& campaign, int64_t A, int64_t Color) {
  // A region off the map has no neighbours to look at, so it is never next to anything.
  if (!HasRegion(campaign, A)) return false;
  bool found = false;
  for (const uint8_t B : campaign.Map[static_cast<size_t>(A)].Neighbors) {
    // Neighbour numbers outside the map are skipped instead of indexing past Map.
    if (HasRegion(campaign, B) && campaign.Map[B].Host == Color) found = true;
  }
  return found;
}

void Expansion(Campaign& campaign, MapView& view, RandomSource& rng, int64_t Color) {
  RequireSide(Color);
  const std::vector<uint8_t>& own = campaign.Regions[static_cast<size_t>(Color)];
  auto isFree = [&](int64_t r) { return HasRegion(campaign, r) && campaign.Map[r].Host == 0; };

  if (own.empty()) {
    // Redrawing until a free region comes up ends only if there is one.
    bool anyFree = false;
    // Only regions 1..33 are looked at. Those are the regions with map labels, and the redraw
    // below also draws from 1..33.
    for (int r = 1; r <= kRegionCount; ++r) anyFree = anyFree || isFree(r);
    if (!anyFree) return;
    if (rng.Answered()) {
      // Answered draws pick among the free regions: redrawing would ask without end.
      std::vector<uint8_t> free;
      for (int r = 1; r <= kRegionCount; ++r) {
        if (isFree(r)) free.push_back(static_cast<uint8_t>(r));
      }
      // Pick's result is used directly as an index into free, so each free region is one choice.
      PutRegion(campaign, view,
                free[static_cast<size_t>(rng.Pick(static_cast<int32_t>(free.size())))], Color);
      return;
    }
    int32_t r = 0;
    do {
      // Random(kRegionCount) + 1 is taken as a region in 1..33. The anyFree check above guarantees
      // the loop meets a free one.
      r = rng.Random(kRegionCount) + 1;
    } while (!isFree(r));
    PutRegion(campaign, view, r, Color);
    return;
  }

  // Candidates are de-duplicated. A free region that borders two of the side's regions is counted
  // once, so every candidate has the same chance. With own {2, 5}, where 2 borders {3, 4} and 5
  // borders {4, 6}, the list is {3, 4, 6}.
  std::vector<uint8_t> Neg;
  for (const uint8_t R : own) {
    // A region number the map lacks is skipped, so its Neighbors are never read out of range.
    if (!HasRegion(campaign, R)) continue;
    for (const uint8_t B : campaign.Map[R].Neighbors) {
      bool Coincedince = false;
      for (const uint8_t n : Neg) {
        if (n == B) Coincedince = true;
      }
      if (!Coincedince && isFree(B)) Neg.push_back(B);
    }
  }
  // No free neighbour means the side does not grow this turn, even if free regions remain
  // elsewhere.
  if (Neg.empty()) return;
  const int32_t k = rng.Pick(static_cast<int32_t>(Neg.size()));
  PutRegion(campaign, view, Neg[static_cast<size_t>(k)], Color);
}

bool IsCampaignRegion(const Campaign& campaign, int64_t N) {
  // HasRegion is still needed: a map with fewer than 33 regions lacks some numbers in 1..33.
  return N >= 1 && N <= kRegionCount && HasRegion(campaign, N);
}

void RequireCampaignMap(const Campaign& campaign) {
  // A bad combination is reported before any missing region, since the fault recorded by MapLoad
  // comes first.
  if (!campaign.MapFault.empty()) throw StoryError(campaign.MapFault);
  for (int r = 1; r <= kRegionCount; ++r) {
    // A region the file describes always has its combination's digits.
    if (!HasRegion(campaign, r) || campaign.Map[static_cast<size_t>(r)].Combo.empty()) {
      throw StoryError("На карте (map.txt) нет района " + std::to_string(r) +
                       ", а поход по карте требует все районы от 1 до " +
                       std::to_string(kRegionCount));
    }
  }
}

bool PickAllowed(const Campaign& campaign, int64_t a) {
  if (!IsCampaignRegion(campaign, a)) return false;
  // The clauses mirror PickRefusal. While side 1 holds nothing, any campaign region passes,
  // including one another side holds.
  return campaign.FreeCaptureMode || campaign.Regions[1].empty() ||
         (campaign.Map[static_cast<size_t>(a)].Host != 1 && FindNeighbor(campaign, a, 1));
}

bool AcceptPick(Campaign& campaign, MapView& view, int64_t a) {
  if (!PickAllowed(campaign, a)) return false;
  campaign.NextStation = static_cast<uint8_t>(a);
  --campaign.Turns;
  view.SetTurnsText(TurnsText(campaign));
  // ValidClose is set only on an accepted pick; a refused pick leaves the turn count and the label
  // as they were.
  campaign.ValidClose = true;
  return true;
}

std::u16string TurnsText(const Campaign& campaign) {
  return u"Осталось ходов: " + IntToU16(campaign.Turns);
}
