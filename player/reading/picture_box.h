// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

// Part of a picture, at its place in it.
struct PicturePiece {
  QPoint At;
  QImage Image;
};

// A picture made at one size, as pieces over a clear ground (one piece when whole).
struct PictureAtSize {
  QSize Size;
  QList<PicturePiece> Pieces;

  bool Whole() const { return Pieces.size() == 1 && Pieces.front().Image.size() == Size; }
};

// An image box: shows a picture at its own size from the top left corner, cut to the box,
// or stretched over the whole box. Transparent where the picture is; clickable.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // Loads a BMP, JPEG or PNG file, relative to the working directory. A file that cannot be
  // read is a StoryError naming it, and the box keeps its picture.
  void Load(const QString& file);
  void SetPicture(const QImage& picture);
  // A picture also made at other sizes: stretched over a box of one of them, it is drawn from
  // that one as it is; over another, from the smallest whole one not smaller than the box. So a
  // paint reads no more of it than it shows.
  void SetPicture(const QImage& picture, const QList<PictureAtSize>& sizes);
  const QImage& Picture() const { return picture_; }

  void SetStretch(bool on);
  bool Stretch() const { return stretch_; }
  // A picture at its own size is drawn this much smaller in a window scaled to fit.
  void SetScale(double scale);
  double Scale() const { return scale_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintStretched(QPainter& p);
  void PaintInBands(QPainter& p, const QRect& exposed);

  QImage picture_;
  QList<PictureAtSize> sizes_;
  bool stretch_ = false;
  bool pressed_ = false;
  double scale_ = 1;
};
