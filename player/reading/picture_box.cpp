// SPDX-License-Identifier: MIT
#include "player/reading/picture_box.h"

#include <algorithm>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include "core/story_error.h"

namespace {

// Qt refuses to decode more than 128 MB; a 10000 x 10000 picture takes 400 MB. A page may
// use this much for one picture, and is told when a picture needs more.
constexpr int kPictureMegabytes = 1024;

// The kind of the three pictures a story may use, from their first bytes; empty for others.
QByteArray PictureKind(QIODevice* device) {
  if (device == nullptr || !device->open(QIODevice::ReadOnly)) return {};
  const QByteArray head = device->peek(8);
  if (head.startsWith("\xFF\xD8\xFF")) return "jpeg";
  if (head.startsWith("\x89PNG\r\n\x1A\n")) return "png";
  if (head.startsWith("BM")) return "bmp";
  return {};
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  QImageReader::setAllocationLimit(kPictureMegabytes);
#ifdef __SANITIZE_ADDRESS__
  // LeakSanitizer cannot stop the threads for its check once a library with thread-local
  // data (a picture decoder) was opened after they started; the program opens each decoder
  // when a picture first needs it, so a sanitizer build opens them all up front.
  static const bool decodersOpen = [] {
    QBuffer nothing;
    nothing.setData(QByteArray(16, '\0'));
    QImageReader reader(&nothing);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
  }();
  (void)decodersOpen;
#endif
}

void PictureBox::Load(const QString& file) {
  if (!QFileInfo(file).isFile()) {
    throw StoryError(QCoreApplication::translate("PictureBox", "Не найден файл рисунка «%1»")
                         .arg(file)
                         .toStdString());
  }
  QImageReader reader(file);
  // A picture's name may not tell its kind. Its first bytes do: naming the kind (and asking
  // nothing else) loads only that decoder, where asking every decoder loads them all, which
  // cost milliseconds before the first page.
  const QByteArray kind = PictureKind(reader.device());
  if (kind.isEmpty()) {
    reader.setDecideFormatFromContent(true);
  } else {
    reader.setFormat(kind);
    reader.setAutoDetectImageFormat(false);
  }
  const QSize size = reader.size();
  if (size.isValid() && qint64{size.width()} * size.height() * 4 > qint64{kPictureMegabytes}
                                                                       << 20) {
    throw StoryError(
        QCoreApplication::translate(
            "PictureBox", "Рисунок «%1» слишком велик: %2×%3 точек, больше %4 МБ в памяти")
            .arg(file)
            .arg(size.width())
            .arg(size.height())
            .arg(kPictureMegabytes)
            .toStdString());
  }
  QImage picture = reader.read();
  if (picture.isNull()) {
    throw StoryError(
        QCoreApplication::translate(
            "PictureBox", "Не удалось прочитать рисунок «%1»: нужен файл BMP, JPEG или PNG")
            .arg(file)
            .toStdString());
  }
  SetPicture(picture);
}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  sizes_.clear();
  update();
}

void PictureBox::SetPicture(const QImage& picture, const QList<PictureAtSize>& sizes) {
  SetPicture(picture);
  sizes_ = sizes;
}

void PictureBox::SetStretch(bool on) {
  stretch_ = on;
  update();
}

void PictureBox::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter p(this);
  if (stretch_) {
    PaintStretched(p);
  } else if (scale_ != 1) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale_, scale_);
    p.drawImage(QPoint(0, 0), picture_);
  } else {
    PaintInBands(p, event->rect());
  }
}

// A picture of three bytes a point (the built-in background) is converted as it is drawn. In
// one piece Qt converts all of it, on helper threads, at every paint; in bands of rows only
// the rows in sight are converted, each too small to be worth a thread.
void PictureBox::PaintInBands(QPainter& p, const QRect& exposed) {
  if (picture_.format() != QImage::Format_RGB888) {
    p.drawImage(QPoint(0, 0), picture_);
    return;
  }
  const int rows = std::max(1, 65536 / std::max(1, picture_.width()));
  const int top = std::max(0, exposed.top());
  const int bottom = std::min(picture_.height(), exposed.bottom() + 1);
  for (int y = top - top % rows; y < bottom; y += rows) {
    const int height = std::min(rows, picture_.height() - y);
    const QImage band(picture_.constScanLine(y), picture_.width(), height, picture_.bytesPerLine(),
                      picture_.format());
    p.drawImage(QPoint(0, y), band);
  }
}

void PictureBox::PaintStretched(QPainter& p) {
  const qreal ratio = devicePixelRatioF();
  const QSize target = (QSizeF(size()) * ratio).toSize();
  const QImage* source = &picture_;
  for (const PictureAtSize& made : sizes_) {
    if (made.Size == target) {
      p.scale(1 / ratio, 1 / ratio);
      for (const PicturePiece& piece : made.Pieces) p.drawImage(piece.At, piece.Image);
      return;
    }
    if (!made.Whole()) continue;
    const QImage& whole = made.Pieces.front().Image;
    if (whole.width() >= target.width() && whole.height() >= target.height() &&
        qint64{whole.width()} * whole.height() < qint64{source->width()} * source->height()) {
      source = &whole;
    }
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect(), *source);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

// A click is a left button pressed and released over the box.
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}
