#pragma once

#include <cstdint>

#include "core/random_source.h"
#include "map/map_model.h"

// Gives region N to side Color (1..3) and colours its label.
void PutRegion(Campaign& campaign, MapView& view, uint8_t N, uint8_t Color);

// Takes region N out of side 2's or side 3's list; the reader's own list is never searched.
void LoseRegion(Campaign& campaign, uint8_t N);

// Lets a computer-run side grow by at most one free region.
void Expansion(Campaign& campaign, MapView& view, RandomSource& rng, uint8_t Color);

// Whether any neighbour of region A is held by side Color.
bool FindNeighbor(const Campaign& campaign, uint8_t A, uint8_t Color);
