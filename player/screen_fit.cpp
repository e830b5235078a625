#include "player/screen_fit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frame a window manager usually adds; the real one is known only once it is shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 39;

}  // namespace

void PlaceOnScreen(QWidget& window) {
  QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const int frameW = window.isWindow() && window.isVisible()
                         ? window.frameGeometry().width() - window.width()
                         : kFrameWidth;
  const int frameH = window.isWindow() && window.isVisible()
                         ? window.frameGeometry().height() - window.height()
                         : kFrameHeight;
  const int outerW = window.width() + frameW;
  const int outerH = window.height() + frameH;
  int x = window.x();
  int y = window.y();
  if (x + outerW > area.right() + 1) x = area.right() + 1 - outerW;
  if (y + outerH > area.bottom() + 1) y = area.bottom() + 1 - outerH;
  x = std::max(x, area.left());
  y = std::max(y, area.top());
  if (x != window.x() || y != window.y()) window.move(x, y);
}
