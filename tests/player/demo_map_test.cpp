// SPDX-License-Identifier: MIT
// The demo story's country map: map.txt names, on both regions' lines, exactly the borders that
// the map picture draws, and every region's combination is a story enemy's dice.

#include <QImage>
#include <QLabel>
#include <QtTest>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "battle/bot_moves.h"
#include "map/map_file.h"
#include "player/map/map_window.h"
#include "support/temp_dir.h"
#include "widget_support.h"

namespace {

using Border = std::pair<int, int>;  // the smaller region first

// Border pixels of the picture that lie within two pixels of both regions; a pair with fewer
// only meets at a corner (the longest such corner counts 13, the shortest border 20).
constexpr int kMinBorder = 17;

// The regions of the picture, grown from the centres of their numbers through the grey land
// up to the dark border lines, and the borders between them.
std::set<Border> PictureBorders(const QImage& country, const std::array<QPoint, 34>& centres) {
  const int w = country.width();
  const int h = country.height();
  std::vector<int> region(static_cast<size_t>(w * h), 0);
  auto at = [&](int x, int y) -> int& { return region[static_cast<size_t>(y * w + x)]; };
  auto land = [&](int x, int y) { return qGray(country.pixel(x, y)) > 100; };
  for (int r = 1; r <= kRegionCount; ++r) {
    const QPoint c = centres[static_cast<size_t>(r)];
    std::deque<QPoint> todo{c};
    at(c.x(), c.y()) = r;
    while (!todo.empty()) {
      const QPoint p = todo.front();
      todo.pop_front();
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const QPoint n = p + d;
        if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) continue;
        if (at(n.x(), n.y()) != 0 || !land(n.x(), n.y())) continue;
        at(n.x(), n.y()) = r;
        todo.push_back(n);
      }
    }
  }
  std::map<Border, int> length;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (at(x, y) != 0) continue;
      std::set<int> near;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && at(nx, ny) != 0) near.insert(at(nx, ny));
        }
      }
      for (auto a = near.begin(); a != near.end(); ++a) {
        for (auto b = std::next(a); b != near.end(); ++b) ++length[{*a, *b}];
      }
    }
  }
  std::set<Border> borders;
  for (const auto& [pair, n] : length) {
    if (n >= kMinBorder) borders.insert(pair);
  }
  return borders;
}

}  // namespace

class DemoMapTest : public QObject {
  Q_OBJECT

 private slots:
  void BordersAreThePicturesAndNamedOnBothLines() {
    Campaign campaign;
    MapLoad(campaign, DEMO_DIR "/map.txt");
    QCOMPARE(campaign.Map.size(), size_t(kRegionCount + 1));

    std::set<Border> named;
    for (int r = 1; r <= kRegionCount; ++r) {
      for (const uint8_t n : campaign.Map[static_cast<size_t>(r)].Neighbors) {
        QVERIFY2(n >= 1 && n <= kRegionCount && n != r, qPrintable(QString::number(r)));
        const auto& back = campaign.Map[n].Neighbors;
        QVERIFY2(std::find(back.begin(), back.end(), r) != back.end(),
                 qPrintable(QString("%1 names %2, but not the other way").arg(r).arg(n)));
        named.insert({std::min<int>(r, n), std::max<int>(r, n)});
      }
    }

    // The numbers' centres on the picture, as the map window places them.
    RecordingReporter errors;
    TForm3 window(campaign, errors);
    const auto* map = window.findChild<QLabel*>("Image1");
    const QImage country = map->pixmap().toImage();
    std::array<QPoint, 34> centres{};
    for (int k = 1; k <= kRegionCount; ++k) {
      const auto* label = window.findChild<QLabel*>(QString("Label%1").arg(k));
      const QPoint c = label->geometry().center() - map->geometry().topLeft();
      centres[static_cast<size_t>(label->text().toInt())] =
          QPoint(c.x() * country.width() / map->width(), c.y() * country.height() / map->height());
    }
    const std::set<Border> drawn = PictureBorders(country, centres);
    QCOMPARE(named, drawn);
  }

  // A free region's combination is the story enemy's dice: digits 1 to 7, a handful of them.
  void CombinationsAreEnemyDice() {
    Campaign campaign;
    MapLoad(campaign, DEMO_DIR "/map.txt");
    for (int r = 1; r <= kRegionCount; ++r) {
      const std::u16string& combo = campaign.Map[static_cast<size_t>(r)].Combo;
      CheckBotString(combo);
      QVERIFY2(combo.size() >= 4 && combo.size() <= 6, qPrintable(QString::number(r)));
    }
    // The well's story carries its own copy.
    QCOMPARE(ReadBytes(DEMO_DIR "/well/map.txt"), ReadBytes(DEMO_DIR "/map.txt"));
  }
};

QTEST_MAIN(DemoMapTest)
#include "demo_map_test.moc"
