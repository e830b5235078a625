// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "map/map_model.h"

// Reads map.txt into Map and empties the sides. A number outside the map names its line.
void MapLoad(Campaign& campaign, const std::string& S);

// Every region back to no side, the campaign to its start, all labels black.
void ResetMap(Campaign& campaign, MapView& view);
