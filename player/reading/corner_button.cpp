// SPDX-License-Identifier: MIT
#include "player/reading/corner_button.h"

#include <QPainter>

void CornerButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const bool lit = underMouse() || hasFocus();
  // A light wash when lit and a dark translucent patch otherwise, so the white sign stays readable
  // over any picture.
  p.setBrush(lit ? QColor(255, 255, 255, 70) : QColor(0, 0, 0, 110));
  p.drawRoundedRect(QRectF(rect()), 3, 3);
  if (!icon().isNull()) {
    // The icon is shrunk to the button when its set size is larger, then centred; a disabled
    // button paints the icon's disabled mode.
    const QSize size = iconSize().boundedTo(this->size());
    const QRect place(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    icon().paint(&p, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  } else {
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, text());
  }
}
