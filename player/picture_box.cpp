/*
 * Loads picture files into a widget that paints them either at natural size from the top-left
 * corner or stretched over the whole box. A left press followed by a release inside the box
 * becomes the clicked signal. Load checks that the file exists and decodes before SetPicture
 * replaces anything, so a failed load leaves the old picture shown.
 */
#include "player/picture_box.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include "core/story_error.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::Load(const QString& file) {
  if (!QFileInfo(file).isFile()) {
    throw StoryError(QStringLiteral("Не найден файл рисунка «%1»").arg(file).toStdString());
  }
  QImageReader reader(file);
  // The format comes from the file's bytes rather than its extension, so a PNG named .bmp still
  // loads.
  reader.setDecideFormatFromContent(true);
  QImage picture = reader.read();
  if (picture.isNull()) {
    throw StoryError(
        QStringLiteral("Не удалось прочитать рисунок «%1»: нужен файл BMP, JPEG или PNG")
            .arg(file)
            .toStdString());
  }
  SetPicture(picture);
}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::SetStretch(bool on) {
  stretch_ = on;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  // Without a picture nothing is painted, so whatever lies below shows through.
  if (picture_.isNull()) return;
  QPainter p(this);
  if (stretch_) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), picture_);
  } else {
    p.drawImage(QPoint(0, 0), picture_);
  }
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
