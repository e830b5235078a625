// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

#include "map/map_model.h"

// The sides of the country map told apart by more than colour: each side's numbers also have
// their own font style, and the legend shows both with the number of regions each side holds.
QColor SideColour(int side);
// The region number's font for a side: the reader's bold and underlined, green italic, blue
// with a line above, free ones plain.
QFont SideFont(QFont font, int side);

// The legend line under the map: «Ваши», «Зелёные», «Синие», «Свободные» with their counts.
class MapLegend : public QLabel {
  Q_OBJECT

 public:
  explicit MapLegend(QWidget* parent = nullptr);
  void ShowCounts(const Campaign& campaign);
};
