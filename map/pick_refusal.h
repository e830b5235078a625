// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "map/map_model.h"

// Why the map window refuses the region number the reader typed or clicked, in the reader's
// words; empty when the capture click would take it. The window shows the reason beside the
// field instead of staying silent.
std::u16string PickRefusal(const Campaign& campaign, const std::u16string& text);
