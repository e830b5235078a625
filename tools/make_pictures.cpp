// SPDX-License-Identifier: MIT
// Draws the player's built-in pictures (resources/) and the demo story's pictures
// (stories/demo/). Run by tools/generate; the results are committed, so a build never needs
// this program.
//
//   make_pictures <resources dir> <demo story dir>
//
// The demo's second story (its sub-folder well/) gets its picture too.

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Deterministic, so regenerating gives the same files.
std::mt19937 rng(20240611);

// Every picture draws from the one shared generator, so each call moves the sequence on for all
// later calls. A draw added to or removed from one picture changes the random layout of every
// picture made after it.
double Uniform(double a, double b) {
  return std::uniform_real_distribution<double>(a, b)(rng);
}

// A quality of -1 leaves the format's default. On a failed write the program stops with status 1
// at that picture, and the files saved before it stay on disk.
void Save(const QImage& image, const QString& file, const char* format, int quality = -1) {
  if (!image.save(file, format, quality)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    std::exit(1);
  }
}

// Each star takes a radius of 0.4 to 1.6 px and an alpha of 90 to 230. Its centre falls anywhere
// in w x h, so a smaller h keeps the stars in the upper part: Background passes 420 of its 666
// rows.
void Stars(QPainter& p, int w, int h, int count) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const double r = Uniform(0.4, 1.6);
    p.setBrush(QColor(255, 255, 230, static_cast<int>(Uniform(90, 230))));
    p.drawEllipse(QPointF(Uniform(0, w), Uniform(0, h)), r, r);
  }
}

// A vertical gradient from y 0 to h, filled over the whole picture. Each picture calls it first
// because it paints over everything beneath it.
void Sky(QPainter& p, int w, int h, QColor top, QColor bottom) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(0, 0, w, h, g);
}

// The glow reaches four times the disc's radius and fades from alpha 90 to nothing; with r 26 it
// spans 104 px. It is drawn before the solid disc so the disc sits on top of it.
void Moon(QPainter& p, QPointF c, double r) {
  QRadialGradient glow(c, r * 4);
  glow.setColorAt(0, QColor(255, 250, 220, 90));
  glow.setColorAt(1, QColor(255, 250, 220, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(c, r * 4, r * 4);
  p.setBrush(QColor(250, 244, 215));
  p.drawEllipse(c, r, r);
}

// A ridge of hills across the picture, from height y0 with the given roughness.
void Ridge(QPainter& p, int w, int h, double y0, double rough, QColor color) {
  // The path starts at the bottom-left corner and walks right in 8-px steps, moving the crest by
  // up to ±rough each step and clamping it to y0 ± 6·rough. With y0 470 and rough 9 the crest
  // stays between 416 and 524. It closes down to the bottom-right, so the whole area under the
  // crest is filled.
  QPainterPath path;
  path.moveTo(0, h);
  double y = y0;
  for (int x = 0; x <= w; x += 8) {
    y += Uniform(-rough, rough);
    y = std::clamp(y, y0 - rough * 6, y0 + rough * 6);
    path.lineTo(x, y);
  }
  path.lineTo(w, h);
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(path);
}

// Three triangles overlap, each lower and wider than the last, each 0.45·height tall, with a
// darker trunk under them. For base 200 and height 100, the tiers run 100–145, 122–167 and
// 144–189, with half-widths 18, 26 and 34. The trunk is 6 px wide, from 188 to 200.
void Fir(QPainter& p, double x, double base, double height, QColor color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (int tier = 0; tier < 3; ++tier) {
    const double top = base - height + tier * height * 0.22;
    const double bottom = base - height * (0.55 - tier * 0.22);
    const double half = height * (0.18 + tier * 0.08);
    QPolygonF tri;
    tri << QPointF(x, top) << QPointF(x - half, bottom) << QPointF(x + half, bottom);
    p.drawPolygon(tri);
  }
  p.fillRect(QRectF(x - height * 0.03, base - height * 0.12, height * 0.06, height * 0.12),
             color.darker(140));
}

// 1000 x 666, the window's background: a night sky, darker at the right where the choice
// labels stand in white.
QImage Background() {
  // The layers go back to front, and each later ridge sits lower, smoother and darker, so the
  // nearer hills cover the farther ones.
  QImage img(1000, 666, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 1000, 666, QColor(10, 18, 46), QColor(52, 28, 62));
  Stars(p, 1000, 420, 260);
  Moon(p, QPointF(880, 430), 26);
  Ridge(p, 1000, 666, 470, 9, QColor(34, 26, 58));
  Ridge(p, 1000, 666, 520, 7, QColor(22, 18, 40));
  Ridge(p, 1000, 666, 575, 5, QColor(12, 10, 24));
  // The shade is clear at x 600, reaches alpha 60 at x 840 and alpha 100 at the right edge. It
  // only darkens the scene drawn beneath it.
  QLinearGradient shade(600, 0, 1000, 0);
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(0.6, QColor(0, 0, 0, 60));
  shade.setColorAt(1, QColor(0, 0, 0, 100));
  p.fillRect(600, 0, 400, 666, shade);
  return img;
}

// 750 x 581 with a transparent middle: a carved gold frame, stretched over the page picture
// and over the text box. The band is about as wide as the 5 % margin the page picture keeps.
QImage Frame() {
  // The picture is filled transparent first, so everything the band does not paint, the middle
  // above all, stays see-through.
  const int w = 750, h = 581;
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The 1-px inset keeps most of the 3-px outline inside the picture. The inner cut leaves a band
  // 32 px wide at the sides and 26 px at the top and bottom, about 4.3 % of 750 and 4.5 % of 581.
  const QRectF outer(1, 1, w - 2, h - 2);
  const QRectF inner = outer.adjusted(32, 26, -32, -26);
  QPainterPath band;
  band.addRoundedRect(outer, 18, 18);
  band.addRect(inner);
  // With odd-even filling, points inside both the rounded rectangle and the inner rectangle are
  // counted twice and stay unpainted, so the middle becomes a hole.
  band.setFillRule(Qt::OddEvenFill);
  // The diagonal gradient alternates dark and light gold from the top-left corner to the
  // bottom-right.
  QLinearGradient gold(0, 0, w, h);
  gold.setColorAt(0.0, QColor(120, 78, 24));
  gold.setColorAt(0.25, QColor(222, 180, 88));
  gold.setColorAt(0.5, QColor(150, 100, 36));
  gold.setColorAt(0.75, QColor(232, 196, 110));
  gold.setColorAt(1.0, QColor(110, 70, 20));
  p.setPen(QPen(QColor(60, 36, 8), 3));
  p.setBrush(gold);
  p.drawPath(band);
  // Two thin grooves along the band.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(80, 50, 14, 200), 2));
  // Both grooves are inset by less than the band's width (10/8 and 20/16 against 32/26), so they
  // lie wholly on the gold. The dark line sits outside the light one.
  p.drawRoundedRect(outer.adjusted(10, 8, -10, -8), 12, 12);
  p.setPen(QPen(QColor(255, 232, 160, 160), 1.5));
  p.drawRoundedRect(outer.adjusted(20, 16, -20, -16), 8, 8);
  p.setPen(QPen(QColor(60, 36, 8), 3));
  p.drawRect(inner);
  // Corner bosses.
  for (QPointF c :
       {QPointF(16, 13), QPointF(w - 16, 13), QPointF(16, h - 13), QPointF(w - 16, h - 13)}) {
    // The bosses are centred at half the band's width and height from each corner. The gradient's
    // focal point is shifted 3 px up and left, which puts the bright spot off-centre.
    QRadialGradient boss(c, 12, c - QPointF(3, 3));
    boss.setColorAt(0, QColor(255, 240, 180));
    boss.setColorAt(1, QColor(140, 90, 30));
    p.setPen(QPen(QColor(60, 36, 8), 1.5));
    p.setBrush(boss);
    p.drawEllipse(c, 11, 11);
  }
  return img;
}

// 20 x 20 glyph of the full-screen close button.
QImage CloseGlyph() {
  // A red disc 18 px across, with a 1-px margin, carries a white cross from 6.5 to 13.5 on both
  // axes. The round caps keep the cross's ends soft.
  QImage img(20, 20, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 10, 10), 1));
  p.setBrush(QColor(200, 40, 40));
  p.drawEllipse(QRectF(1, 1, 18, 18));
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
  p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
  return img;
}

// The demo story's pictures, 400 x 300 unless said otherwise.

QImage Road() {
  // The sun's glow is drawn before the ridges, so the hills hide its lower half. The road narrows
  // from 200 px at the bottom edge to 20 px at the horizon line, y 215. Each row of firs steps
  // lower and taller: the fifth left tree stands at x 100, base 270, height 80.
  QImage img(400, 300, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 400, 300, QColor(250, 170, 90), QColor(120, 60, 110));
  QRadialGradient sun(QPointF(200, 170), 60);
  sun.setColorAt(0, QColor(255, 240, 180));
  sun.setColorAt(1, QColor(255, 200, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QPointF(200, 170), 60, 60);
  Ridge(p, 400, 300, 170, 6, QColor(90, 50, 90));
  Ridge(p, 400, 300, 200, 4, QColor(60, 40, 60));
  p.setBrush(QColor(70, 100, 50));
  p.drawRect(0, 215, 400, 85);
  QPolygonF road;
  road << QPointF(190, 215) << QPointF(210, 215) << QPointF(300, 300) << QPointF(100, 300);
  p.setBrush(QColor(170, 140, 100));
  p.drawPolygon(road);
  for (int i = 0; i < 6; ++i) Fir(p, 20 + i * 16, 240 + i * 6, 50 + i * 6, QColor(30, 60, 30));
  for (int i = 0; i < 5; ++i) Fir(p, 390 - i * 18, 240 + i * 7, 50 + i * 7, QColor(30, 60, 30));
  return img;
}

// Three rows of 14 firs are drawn back to front, row r at base 200 + 40r. Each tree is 110–160 px
// tall plus 20r. The colour is darkened by 100 + 30r, which leaves row 0 unchanged. Trees may
// start up to 10 px past either edge, so some are cut off. The fireflies come last so they glow
// over the trees.
QImage Forest() {
  QImage img(400, 300, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 400, 300, QColor(20, 40, 60), QColor(40, 80, 70));
  Moon(p, QPointF(320, 60), 18);
  for (int row = 0; row < 3; ++row) {
    const QColor c = QColor(20 + row * 10, 50 + row * 20, 35 + row * 10).darker(100 + row * 30);
    for (int i = 0; i < 14; ++i) {
      const double x = Uniform(-10, 410);
      Fir(p, x, 200 + row * 40, Uniform(110, 160) + row * 20, c);
    }
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 40, 25));
  p.drawRect(0, 280, 400, 20);
  // Fireflies.
  for (int i = 0; i < 30; ++i) {
    const QPointF c(Uniform(0, 400), Uniform(150, 290));
    QRadialGradient f(c, 5);
    f.setColorAt(0, QColor(240, 255, 150, 230));
    f.setColorAt(1, QColor(240, 255, 150, 0));
    p.setBrush(f);
    p.drawEllipse(c, 5, 5);
  }
  return img;
}

// The roof overhangs the 70-px body by 10 px on each side, with its peak at the body's centre, x
// 265. The seven small squares at y 72–80 are drawn with the roof's red brush and outline still
// set.
QImage Tower() {
  QImage img(400, 300, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 400, 300, QColor(14, 20, 50), QColor(70, 50, 90));
  Stars(p, 400, 200, 80);
  Moon(p, QPointF(90, 70), 22);
  Ridge(p, 400, 300, 240, 5, QColor(30, 25, 45));
  p.setPen(QPen(QColor(20, 15, 30), 2));
  p.setBrush(QColor(80, 75, 95));
  p.drawRect(QRectF(230, 80, 70, 170));
  QPolygonF roof;
  roof << QPointF(220, 82) << QPointF(265, 20) << QPointF(310, 82);
  p.setBrush(QColor(110, 40, 40));
  p.drawPolygon(roof);
  for (int i = 0; i < 7; ++i) p.drawRect(QRectF(230 + i * 10, 72, 6, 8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 100));
  p.drawRect(QRectF(256, 110, 16, 24));
  p.drawRect(QRectF(256, 170, 16, 24));
  p.setBrush(QColor(40, 30, 30));
  p.drawRoundedRect(QRectF(252, 215, 26, 35), 12, 12);
  return img;
}

// This picture is 200 x 150. Each of the 40 stones takes a random shade and a random position and
// size. The cave mouth's curve is closed back along the bottom edge when it is filled, and its
// gradient is darkest near the two eyes.
QImage Cave() {
  QImage img(200, 150, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 200, 150, QColor(90, 85, 80), QColor(50, 45, 40));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {
    p.setBrush(QColor(70 + static_cast<int>(Uniform(0, 40)), 65, 60));
    p.drawEllipse(QPointF(Uniform(0, 200), Uniform(0, 150)), Uniform(6, 18), Uniform(4, 12));
  }
  QPainterPath mouth;
  mouth.moveTo(50, 150);
  mouth.cubicTo(50, 40, 150, 40, 150, 150);
  QRadialGradient dark(QPointF(100, 120), 70);
  dark.setColorAt(0, QColor(0, 0, 0));
  dark.setColorAt(1, QColor(30, 25, 20));
  p.setBrush(dark);
  p.drawPath(mouth);
  // Two eyes in the dark.
  p.setBrush(QColor(255, 200, 60));
  p.drawEllipse(QPointF(92, 105), 3, 2);
  p.drawEllipse(QPointF(108, 105), 3, 2);
  return img;
}

// Qt counts arc angles in sixteenths of a degree, so 180 * 16 draws the upper half of the ellipse.
// That half-ellipse is the lid, and its chord at y 170 meets the top of the chest. The coins are
// drawn with no pen along the bottom, y 245–290.
QImage Treasure() {
  QImage img(400, 300, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 400, 300, QColor(40, 25, 20), QColor(20, 12, 10));
  QRadialGradient glow(QPointF(200, 170), 160);
  glow.setColorAt(0, QColor(255, 210, 90, 200));
  glow.setColorAt(1, QColor(255, 210, 90, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(200, 170), 160, 160);
  p.setPen(QPen(QColor(50, 25, 10), 3));
  p.setBrush(QColor(130, 70, 30));
  p.drawRect(QRectF(130, 170, 140, 80));
  p.setBrush(QColor(150, 85, 35));
  p.drawChord(QRectF(130, 120, 140, 100), 0, 180 * 16);
  p.setBrush(QColor(230, 190, 70));
  p.drawRect(QRectF(190, 165, 20, 26));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 60; ++i) {
    p.setBrush(QColor(255, static_cast<int>(Uniform(190, 230)), 60));
    p.drawEllipse(QPointF(Uniform(100, 300), Uniform(245, 290)), 6, 3);
  }
  return img;
}

// The campaign's camp: tents and banners under a night sky, campfires in front.
QImage Camp() {
  // Five tents stand 80 px apart from x 40, each shifted by up to ±10 px, and every second tent
  // sits 12 px lower. The cloth colours cycle through three. The tip is 1.3 half-widths high: with
  // half 30 and base 235, the tip is at 196, the pole top at 170 and the flag spans 170–180.
  QImage img(400, 300, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 400, 300, QColor(12, 16, 40), QColor(60, 36, 60));
  Stars(p, 400, 170, 90);
  Ridge(p, 400, 300, 190, 5, QColor(36, 30, 50));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 52, 36));
  p.drawRect(0, 215, 400, 85);
  const QColor cloth[] = {QColor(150, 120, 80), QColor(120, 95, 70), QColor(170, 140, 95)};
  for (int i = 0; i < 5; ++i) {
    const double x = 40 + i * 80 + Uniform(-10, 10);
    const double base = 235 + (i % 2) * 12;
    const double half = Uniform(28, 36);
    QPolygonF tent;
    tent << QPointF(x, base - half * 1.3) << QPointF(x - half, base) << QPointF(x + half, base);
    p.setBrush(cloth[i % 3]);
    p.drawPolygon(tent);
    p.setBrush(QColor(30, 20, 15));
    QPolygonF door;
    door << QPointF(x, base - half * 0.6) << QPointF(x - half * 0.25, base)
         << QPointF(x + half * 0.25, base);
    p.drawPolygon(door);
    // A pole with a red banner.
    p.setPen(QPen(QColor(60, 45, 30), 2));
    p.drawLine(QPointF(x, base - half * 1.3), QPointF(x, base - half * 1.3 - 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    QPolygonF flag;
    flag << QPointF(x, base - half * 1.3 - 26) << QPointF(x + 18, base - half * 1.3 - 21)
         << QPointF(x, base - half * 1.3 - 16);
    p.drawPolygon(flag);
  }
  for (double x : {100.0, 290.0}) {
    QRadialGradient fire(QPointF(x, 275), 30);
    fire.setColorAt(0, QColor(255, 200, 90, 230));
    fire.setColorAt(1, QColor(255, 120, 40, 0));
    p.setBrush(fire);
    p.drawEllipse(QPointF(x, 275), 30, 30);
  }
  return img;
}

// The kingdom won: a castle on a hill at dawn, its banners red.
QImage Castle() {
  // The two towers at x 110 and 250 overlap the keep's sides. Their flags and poles stand at the
  // towers' centres, x 130 and 270. The poles run from 52 to 72, so they rest on the roof peaks at
  // 70.
  QImage img(400, 300, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 400, 300, QColor(90, 120, 190), QColor(250, 190, 120));
  Ridge(p, 400, 300, 230, 4, QColor(70, 100, 60));
  p.setPen(QPen(QColor(40, 35, 45), 2));
  p.setBrush(QColor(150, 140, 150));
  p.drawRect(QRectF(130, 140, 140, 100));
  for (double x : {110.0, 250.0}) {
    p.drawRect(QRectF(x, 110, 40, 130));
    QPolygonF roof;
    roof << QPointF(x - 5, 112) << QPointF(x + 20, 70) << QPointF(x + 45, 112);
    p.setBrush(QColor(170, 50, 50));
    p.drawPolygon(roof);
    // The brush goes back to stone after each roof; otherwise the second tower's body, and the
    // battlements after the loop, would be painted red.
    p.setBrush(QColor(150, 140, 150));
  }
  for (int i = 0; i < 7; ++i) p.drawRect(QRectF(134 + i * 20, 130, 12, 10));
  p.setBrush(QColor(50, 35, 30));
  p.drawRoundedRect(QRectF(185, 195, 30, 45), 14, 14);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 120));
  for (double x : {122.0, 262.0}) p.drawRect(QRectF(x, 150, 14, 20));
  p.setBrush(QColor(210, 30, 30));
  for (double x : {130.0, 270.0}) {
    QPolygonF flag;
    flag << QPointF(x, 55) << QPointF(x + 20, 61) << QPointF(x, 67);
    p.drawPolygon(flag);
  }
  p.setPen(QPen(QColor(60, 45, 30), 2));
  for (double x : {130.0, 270.0}) p.drawLine(QPointF(x, 72), QPointF(x, 52));
  return img;
}

// The second story's underground lake: a dark vault, still water and a glowing boat.
QImage Lake() {
  // Vault stones fill only the top 120 rows. The water starts at y 170, and the glow is centred on
  // the boat.
  QImage img(400, 300, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sky(p, 400, 300, QColor(10, 14, 20), QColor(20, 30, 40));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 30; ++i) {
    const int v = static_cast<int>(Uniform(0, 20));
    p.setBrush(QColor(24 + v, 30 + v, 38 + v));
    p.drawEllipse(QPointF(Uniform(0, 400), Uniform(0, 120)), Uniform(10, 30), Uniform(6, 16));
  }
  QLinearGradient water(0, 170, 0, 300);
  water.setColorAt(0, QColor(20, 50, 70));
  water.setColorAt(1, QColor(5, 15, 25));
  p.setBrush(water);
  p.drawRect(0, 170, 400, 130);
  QRadialGradient glow(QPointF(200, 200), 90);
  glow.setColorAt(0, QColor(120, 220, 255, 140));
  glow.setColorAt(1, QColor(120, 220, 255, 0));
  p.setBrush(glow);
  p.drawEllipse(QPointF(200, 200), 90, 90);
  QPainterPath boat;
  boat.moveTo(160, 200);
  // The curve dips to about y 212 between x 160 and 240, and closing the subpath adds the straight
  // top edge, giving a half-moon hull.
  boat.quadTo(200, 225, 240, 200);
  boat.closeSubpath();
  p.setBrush(QColor(90, 60, 40));
  p.drawPath(boat);
  // Light on the water.
  p.setBrush(QColor(180, 230, 255, 90));
  for (int i = 0; i < 12; ++i) {
    // Twelve streaks step down 5 px at a time, from y 230 to 285. Each is shifted by up to ±60 px
    // and given a random length.
    p.drawEllipse(QPointF(200 + Uniform(-60, 60), 230 + i * 5), Uniform(8, 20), 1.5);
  }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks wrong arguments; 1 marks a file that could not be written.
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_pictures <resources dir> <demo story dir>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString res = QString::fromLocal8Bit(argv[1]) + "/";
  const QString demo = QString::fromLocal8Bit(argv[2]) + "/";
  // Background goes first and draws from the shared sequence. Frame and CloseGlyph make no random
  // draws, so placing them here leaves the demo pictures' draws unchanged.
  Save(Background(), res + "background.jpg", "JPEG", 85);
  Save(Frame(), res + "frame.png", "PNG");
  Save(CloseGlyph(), res + "close.png", "PNG");
  Save(Road(), demo + "road.jpg", "JPEG", 85);
  Save(Forest(), demo + "forest.jpg", "JPEG", 85);
  Save(Tower(), demo + "tower.png", "PNG");
  Save(Cave(), demo + "cave.bmp", "BMP");
  Save(Treasure(), demo + "treasure.png", "PNG");
  // New pictures go last, so the random draws of the earlier ones stay the same.
  Save(Camp(), demo + "camp.jpg", "JPEG", 85);
  Save(Castle(), demo + "castle.png", "PNG");
  // The folder is made before saving into it; mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(demo + "well")) {
    std::fprintf(stderr, "cannot create %swell\n", qPrintable(demo));
    return 1;
  }
  Save(Lake(), demo + "well/lake.png", "PNG");
  return 0;
}
