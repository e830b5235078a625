// SPDX-License-Identifier: MIT
#include "player/map/map_legend.h"

#include <QCoreApplication>

#include <array>

namespace {

// Gives each side a colour and a font style, and fills a rich-text label with the number of
// regions each side holds. SideColour and SideFont set how a side's region numbers look. kSides
// repeats the font marks as CSS, so a legend entry looks like the numbers on the map, and the side
// number indexes both. ShowCounts counts the hosts across the campaign map and rewrites the
// label's text, its plain description and its accessible name, so it has to be called again after
// any change of owner.
struct Side {
  const char* name;   // translated where shown
  const char* style;  // the same marks as SideFont, in the legend's rich text
};

// Indexed by side number: entry 1 has the bold, underlined marks that SideFont gives side 1, and
// entry 0 has none. ShowCounts walks them in the order 1, 2, 3, 0.
constexpr std::array<Side, 4> kSides = {{
    {QT_TRANSLATE_NOOP("MapLegend", "Свободные"), ""},
    {QT_TRANSLATE_NOOP("MapLegend", "Ваши"), "font-weight:bold; text-decoration:underline;"},
    {QT_TRANSLATE_NOOP("MapLegend", "Зелёные"), "font-style:italic;"},
    {QT_TRANSLATE_NOOP("MapLegend", "Синие"), "text-decoration:overline;"},
}};

}  // namespace

// Any side outside 1..3, including 0, negatives and larger numbers, falls to black.
QColor SideColour(int side) {
  switch (side) {
    case 1:
      return QColor(255, 0, 0);
    case 2:
      return QColor(0, 128, 0);
    case 3:
      return QColor(0, 0, 255);
    default:
      return QColor(0, 0, 0);
  }
}

QFont SideFont(QFont font, int side) {
  font.setBold(side == 1);
  font.setUnderline(side == 1);
  font.setItalic(side == 2);
  font.setOverline(side == 3);
  return font;
}

MapLegend::MapLegend(QWidget* parent) : QLabel(parent) {
  setObjectName("MapLegend");
  setTextFormat(Qt::RichText);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(235, 235, 225));
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
  setMargin(2);
  setAccessibleName(QCoreApplication::translate("MapLegend", "Легенда карты"));
}

void MapLegend::ShowCounts(const Campaign& campaign) {
  std::array<int, 4> count{};
  // Entry 0 of the map is skipped because regions are numbered from 1. The loop also stops at
  // kRegionCount when the map holds more entries.
  for (size_t r = 1; r < campaign.Map.size() && r <= kRegionCount; ++r) {
    const int host = campaign.Map[r].Host;
    // A host above 3 is counted with side 0.
    ++count[static_cast<size_t>(host <= 3 ? host : 0)];
  }
  QString html;
  QString plain;
  // The free regions come last, after the three owning sides.
  for (const size_t side : {size_t{1}, size_t{2}, size_t{3}, size_t{0}}) {
    const Side& s = kSides[side];
    const QString name = QCoreApplication::translate("MapLegend", s.name);
    html += QStringLiteral("<span style=\"color:%1; %2\">■ %3: %4</span>&nbsp;&nbsp; ")
                .arg(SideColour(static_cast<int>(side)).name(), QString::fromLatin1(s.style), name)
                .arg(count[side]);
    plain += QStringLiteral("%1: %2. ").arg(name).arg(count[side]);
  }
  // trimmed drops the spacing left after the last entry. adjustSize is needed because the window
  // only moves the legend and never gives it a size.
  setText(html.trimmed());
  adjustSize();
  setAccessibleDescription(plain.trimmed());
  // The counts in the name too: a screen reader says the name when it reaches the legend.
  setAccessibleName(QCoreApplication::translate("MapLegend", "Легенда карты. ") + plain.trimmed());
}
