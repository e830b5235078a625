// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign_progress.h"
#include "map/map_model.h"

CampaignProgress ProgressOf(const Campaign& campaign);

// Puts progress on the campaign's map: every region's side, the labels' colours and the turns
// label. A region the map does not have, or one held twice, is a StoryError naming it and
// leaves the campaign as it was.
void ApplyProgress(Campaign& campaign, MapView& view, const CampaignProgress& progress);

// campaign.txt, beside save.txt: turns left, next region, last battle won (1) or not (0), then
// one line per side 1..3 with its regions. Windows-1251 with CR LF, like save.txt.
std::string CampaignText(const CampaignProgress& progress);

// Reads what CampaignText wrote. Anything else is a StoryError saying what is wrong.
CampaignProgress ReadCampaignText(std::string_view bytes);
