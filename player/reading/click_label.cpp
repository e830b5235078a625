// SPDX-License-Identifier: MIT
#include "player/reading/click_label.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// No screen is taller; a story asking for more gets this.
constexpr int kLargestFont = 1000;

}  // namespace

ClickLabel::ClickLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent), caption_(caption) {
  // Story texts are shown as written, also when they look like markup.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setCursor(Qt::PointingHandCursor);
}

void ClickLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  ShowText();
}

void ClickLabel::SetNumber(int number) {
  if (number == number_) return;
  number_ = number;
  ShowText();
}

void ClickLabel::ShowText() {
  setText(number_ > 0 ? QStringLiteral("%1. %2").arg(number_).arg(caption_) : caption_);
  if (autoSize_) adjustSize();
}

void ClickLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_) adjustSize();
}

// A positive height is the character cell, so the largest pixel size whose line height fits
// in it is taken; a negative one is the character height itself; 0 keeps the size.
void ClickLabel::SetCellHeight(int pixels) {
  cellHeight_ = pixels;
  if (pixels == 0) return;
  const int cell =
      (pixels > kLargestFont || pixels < -kLargestFont) ? kLargestFont : std::abs(pixels);
  QFont f = font();
  f.setPixelSize(cell);
  if (pixels > 0) {
    int size = std::max(1, cell * cell / std::max(1, QFontMetrics(f).height()));
    f.setPixelSize(size);
    while (size > 1 && QFontMetrics(f).height() > cell) f.setPixelSize(--size);
  }
  setFont(f);
  if (autoSize_) adjustSize();
}

void ClickLabel::SetFontColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

void ClickLabel::SetKeyboardReachable(bool on) {
  reachable_ = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
  setAttribute(Qt::WA_Hover, on);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (reachable_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    event->accept();
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ClickLabel::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  if (reachable_) update();
  QLabel::enterEvent(event);
}

void ClickLabel::leaveEvent(QEvent* event) {
  hovered_ = false;
  if (reachable_) update();
  QLabel::leaveEvent(event);
}

// Under the mouse a soft glow behind the caption, with focus a dotted frame around it.
void ClickLabel::paintEvent(QPaintEvent* event) {
  if (reachable_ && (hovered_ || hasFocus())) {
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    if (hovered_) {
      QColor glow = text;
      glow.setAlpha(60);
      painter.fillRect(rect(), glow);
    }
    if (hasFocus()) {
      painter.setPen(QPen(text, 1, Qt::DotLine));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }
  QLabel::paintEvent(event);
}
