// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

// Small rules of page presentation, kept apart from the widgets.

// The battle head start of a shown page: 1 to 6 gives the reader that score, 0 and below give
// the opponent its negation, 7 and above leave both scores alone.
void ApplyBattleScore(int16_t BattleScore, int32_t& ScoreMan, int32_t& ScoreBot);

// A centred choice label's left edge in reference coordinates: the element's Left is the
// caption's centre, and a character is taken as 0.35 x SmallFont pixels wide.
int32_t CentredLabelLeft(int32_t Left, int32_t SmallFont, int64_t Characters);

// The character cell height of a label font for a story font size: R(size x 1.3).
int32_t LabelCellHeight(int32_t FontSize);
