// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/random_source.h"
#include "map/map_model.h"

// The conquest rules: how regions move between the sides of the country map. Region and side
// numbers come from the story's map and the reader's pick, so each one is checked: a number
// outside the map is a StoryError naming it, never an out-of-range access.

// Gives region N to side Color (1..3): its host, the end of the side's list, the label colour.
void PutRegion(Campaign& campaign, MapView& view, int64_t N, int64_t Color);

// Takes region N out of the list of side 2 or side 3 (the first place it stands); the last
// entry of that list moves into the gap. The reader's own list is never searched.
void LoseRegion(Campaign& campaign, int64_t N);

// Side Color grows by at most one free region: a side with nothing starts on a random free
// region anywhere, otherwise it takes one free neighbour of its regions, each candidate
// equally likely. With no free region to take, the side does not grow.
void Expansion(Campaign& campaign, MapView& view, RandomSource& rng, int64_t Color);

// Whether any neighbour of region A is held by side Color.
bool FindNeighbor(const Campaign& campaign, int64_t A, int64_t Color);

// Whether N is a region the campaign plays on (1..33) and the map has it.
bool IsCampaignRegion(const Campaign& campaign, int64_t N);

// A campaign needs every region 1..33 on the map: otherwise a StoryError naming the first
// one missing.
void RequireCampaignMap(const Campaign& campaign);

// The map window's capture click for region a: while the reader holds nothing any region
// may be picked, otherwise only one that is not theirs and borders one of theirs
// (FreeCaptureMode allows any). A number outside 1..33 is always refused. An allowed pick
// sets NextStation, spends a turn, updates the turns label and sets ValidClose; the window
// then closes. Returns whether the pick was allowed.
bool AcceptPick(Campaign& campaign, MapView& view, int64_t a);
// Whether AcceptPick would take region a.
bool PickAllowed(const Campaign& campaign, int64_t a);

// The turns label: "Осталось ходов: " and the turns left.
std::u16string TurnsText(const Campaign& campaign);
