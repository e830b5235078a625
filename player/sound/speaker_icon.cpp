// SPDX-License-Identifier: MIT
#include "player/sound/speaker_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSide = 16;

}  // namespace

QIcon SpeakerIcon(bool muted, bool quiet, qreal devicePixelRatio) {
  // A ratio of 0 or below is taken as 1.
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  // Drawn in 16-unit logical coordinates onto a pixmap of side times ratio pixels: at ratio 2 that
  // is 32 by 32 pixels, so the sign stays sharp.
  QPixmap pixmap(QSize(kSide, kSide) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // White, as the settings button's sign: both sit on a dark patch over any picture.
  const QColor ink(255, 255, 255, quiet ? 110 : 255);
  QPainterPath body;
  body.moveTo(2, 6);
  body.lineTo(5, 6);
  body.lineTo(9, 2.5);
  body.lineTo(9, 13.5);
  body.lineTo(5, 10);
  body.lineTo(2, 10);
  body.closeSubpath();
  p.fillPath(body, ink);
  QPen pen(ink, 1.4, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  if (muted) {
    p.drawLine(QPointF(11, 5.5), QPointF(15, 10.5));
    p.drawLine(QPointF(15, 5.5), QPointF(11, 10.5));
  } else {
    // Qt arc angles are in sixteenths of a degree: each arc starts at -60 degrees and spans 120,
    // centred on the right of its box.
    p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6, 2.5, 9, 11), -60 * 16, 120 * 16);
  }
  p.end();
  return QIcon(pixmap);
}
