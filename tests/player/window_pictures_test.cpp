// SPDX-License-Identifier: MIT
// The reading window's built-in frame is drawn from whichever of its ready-made sizes fits a
// box: the text frame's four sides at its designed size, a smaller whole one below it. Each
// must look as the whole frame scaled to the box would, with no side misplaced or missing.

#include <QPainter>
#include <QtTest>

#include "player/reading/picture_box.h"
#include "player/reading/window_pictures.h"

namespace {

// What the box paints, over a ground no frame colour has.
QImage Painted(PictureBox& box, QSize size) {
  box.resize(size);
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(QColor(0, 255, 0));
  box.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
  return out;
}

// The whole frame scaled to `size` as the build scales it, over the same ground.
QImage Expected(const QImage& frame, QSize size) {
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(QColor(0, 255, 0));
  QPainter p(&out);
  p.drawImage(QPoint(0, 0), frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return out;
}

// The largest difference of one colour channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

// How many points differ by more than `tolerance` in some channel.
int Differing(const QImage& a, const QImage& b, int tolerance) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace

class WindowPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void AllAreBuiltIn();
  void FrameLooksAlikeAtEverySize_data();
  void FrameLooksAlikeAtEverySize();
};

void WindowPicturesTest::AllAreBuiltIn() {
  const WindowPictures pictures = BuiltInPictures();
  QCOMPARE(pictures.Frame.size(), QSize(750, 581));
  QCOMPARE(pictures.Background.size(), QSize(1000, 666));
  QList<QSize> sizes;
  for (const PictureAtSize& made : pictures.SmallerFrames) sizes << made.Size;
  QCOMPARE(sizes,
           QList<QSize>({QSize(375, 291), QSize(250, 194), QSize(188, 146), QSize(739, 521)}));
}

void WindowPicturesTest::FrameLooksAlikeAtEverySize_data() {
  QTest::addColumn<QSize>("size");
  // At the text frame's designed size only its sides are drawn: they must be exactly the
  // scaled frame's. Elsewhere a smaller or the whole frame is scaled on the spot.
  QTest::newRow("text frame") << QSize(739, 521);
  QTest::newRow("page picture frame") << QSize(209, 156);
  QTest::newRow("small") << QSize(120, 90);
  QTest::newRow("between sizes") << QSize(300, 260);
  QTest::newRow("larger than the frame") << QSize(900, 700);
}

void WindowPicturesTest::FrameLooksAlikeAtEverySize() {
  QFETCH(QSize, size);
  const WindowPictures pictures = BuiltInPictures();
  PictureBox box;
  box.SetStretch(true);
  box.SetPicture(pictures.Frame, pictures.SmallerFrames);
  const QImage painted = Painted(box, size);
  const QImage expected = Expected(pictures.Frame, size);
  if (size == QSize(739, 521)) {
    QCOMPARE(LargestDifference(painted, expected), 0);
  } else {
    // Scaled by another filter: alike, not equal. A side missing or out of place would
    // leave thousands of points of the ground or of the gold far apart.
    QVERIFY2(Differing(painted, expected, 64) < size.width() * size.height() / 100,
             qPrintable(QString::number(Differing(painted, expected, 64))));
  }
}

QTEST_MAIN(WindowPicturesTest)
#include "window_pictures_test.moc"
