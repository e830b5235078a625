// SPDX-License-Identifier: MIT
#include "player/sound/volume_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

VolumeBar::VolumeBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(0, 100);
  setValue(50);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(10);
}

void VolumeBar::AddTick(int position) {
  // Duplicates are ignored; update schedules a repaint so that the new tick shows.
  if (!ticks_.contains(position)) ticks_.append(position);
  update();
}

void VolumeBar::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  if (ticks_.isEmpty()) return;
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
  // span is how far the handle's centre travels. Worked: a groove at 0 with width 200 and a handle
  // of 20 give span 180, and value 50 of 0..100 then gives x = 10 + 90 = 100.
  const int span = groove.width() - handle.width();
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  for (int t : ticks_) {
    const int x = groove.left() + handle.width() / 2 +
                  QStyle::sliderPositionFromValue(minimum(), maximum(), t, span);
    // Each added tick is a 5-pixel line at the widget's bottom edge, drawn after the style's own
    // painting.
    p.drawLine(x, height() - 6, x, height() - 1);
  }
}
