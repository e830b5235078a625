// SPDX-License-Identifier: MIT
#include "player/screen_fit.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>

#include "player/click_label.h"
#include "player/picture_box.h"

namespace {

// Below this a window is unreadable anyway; a tiny area leaves it cut rather than a speck.
constexpr double kSmallestFactor = 0.1;

// Rounds half away from zero: 15 at 0.5 is 7.5 and becomes 8.
int ScaledLength(int length, double factor) {
  return static_cast<int>(std::lround(length * factor));
}

// Edges are scaled, not sizes, so widgets that touch in the story still touch.
QRect ScaledRect(const QRect& r, double factor) {
  const int left = ScaledLength(r.left(), factor);
  const int top = ScaledLength(r.top(), factor);
  const int right = ScaledLength(r.left() + r.width(), factor);
  const int bottom = ScaledLength(r.top() + r.height(), factor);
  // Take 10-pixel neighbours at x 0 and x 10 and a factor of 0.33. The edges 0, 10 and 20 become
  // 0, 3 and 7, giving widths 3 and 4 that still meet.
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QFont ScaledFont(QFont font, double factor) {
  // A pixel size is rounded to at least 1 pixel, and a point size is scaled exactly to at least 1
  // point. A font with neither is left as it is.
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, ScaledLength(font.pixelSize(), factor)));
  } else if (font.pointSizeF() > 0) {
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
  }
  return font;
}

}  // namespace

QSize WindowFrame(const QWidget& window) {
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {0, 0};
  if (window.isWindow() && window.isVisible()) {
    return window.frameGeometry().size() - window.size();
  }
  return {kDesignFrameWidth, kDesignFrameHeight};
}

QScreen* ScreenOf(const QWidget& window) {
  QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen;
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void PlaceOnScreen(QWidget& window) {
  const QRect area = AvailableArea(window);
  if (area.isEmpty()) return;
  const QSize frame = WindowFrame(window);
  const int outerW = window.width() + frame.width();
  const int outerH = window.height() + frame.height();
  int x = window.x();
  int y = window.y();
  // right() and bottom() are inclusive, hence the +1. On a 0 to 1023 area, a 1040-wide window
  // moves to x -16; then the left edge wins and it goes back to 0, so its top left stays visible.
  if (x + outerW > area.right() + 1) x = area.right() + 1 - outerW;
  if (y + outerH > area.bottom() + 1) y = area.bottom() + 1 - outerH;
  x = std::max(x, area.left());
  y = std::max(y, area.top());
  if (x != window.x() || y != window.y()) window.move(x, y);
}

double FitFactor(QSize client, QSize frame, QSize area) {
  // An empty client leaves the window unscaled and avoids dividing by zero.
  if (client.width() <= 0 || client.height() <= 0) return 1;
  const double across = double(area.width() - frame.width()) / client.width();
  const double down = double(area.height() - frame.height()) / client.height();
  // Take a 1200 x 900 client with a 16 x 39 frame in a 1024 x 728 area. It gives 1008 / 1200 =
  // 0.84 across and 689 / 900 ≈ 0.77 down, so the factor is 0.77; the result always stays within
  // 0.1 to 1.
  return std::clamp(std::min(across, down), kSmallestFactor, 1.0);
}

WindowFit::WindowFit(QWidget& window) : window_(window) {}

void WindowFit::Track(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) {
    tracked_.push_back({w, w->geometry(), w->font()});
    w->installEventFilter(this);
  }
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
  // Only a font set from outside is taken: applying_ marks the class's own setFont calls. Inside a
  // Scope or at factor 1 the widget already holds the story's font, which Record picks up.
  if (event->type() == QEvent::FontChange && !applying_ && depth_ == 0 && shown_ != 1) {
    for (Tracked& t : tracked_) {
      if (t.Widget.data() != watched) continue;
      t.Font = t.Widget->font();
      applying_ = true;
      t.Widget->setFont(ScaledFont(t.Font, shown_));
      applying_ = false;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowFit::SetArea(std::function<QRect(const QWidget&)> area) {
  area_ = std::move(area);
  Refit();
}

QSize WindowFit::ClientSize() const {
  // While scaled, the window has the scaled size, so the stored story size is returned.
  return factor_ < 1 ? client_ : window_.size();
}

void WindowFit::SetClientSize(QSize client) {
  client_ = client;
  factor_ = FactorFor(client);
  window_.resize(std::max(1, ScaledLength(client.width(), factor_)),
                 std::max(1, ScaledLength(client.height(), factor_)));
  // Inside a Scope the scaled view waits until the last Scope ends.
  if (depth_ == 0) Show();
}

void WindowFit::SetScalable(bool on) {
  // Read before the switch changes the factor, so the story's size, not the scaled window's, is
  // fitted again.
  const QSize client = ClientSize();
  scalable_ = on;
  SetClientSize(client);
}

void WindowFit::Refit() {
  SetClientSize(ClientSize());
}

double WindowFit::FactorFor(QSize client) const {
  if (!scalable_ || !area_) return 1;
  const QRect area = area_(window_);
  if (area.isEmpty()) return 1;
  return FitFactor(client, WindowFrame(window_), area.size());
}

// Only while the widgets show the story's numbers; scaled ones keep what was recorded.
void WindowFit::Record() {
  if (shown_ != 1) return;
  for (Tracked& t : tracked_) {
    if (t.Widget.isNull()) continue;
    t.Geometry = t.Widget->geometry();
    t.Font = t.Widget->font();
  }
}

void WindowFit::Restore() {
  if (shown_ == 1) return;
  // The rollback resets applying_ when the function returns, so the font changes below are not
  // taken as story fonts.
  const QScopedValueRollback applying(applying_, true);
  for (const Tracked& t : tracked_) {
    if (t.Widget.isNull()) continue;
    if (auto* box = qobject_cast<PictureBox*>(t.Widget.data())) box->SetScale(1);
    t.Widget->setFont(t.Font);
    t.Widget->setGeometry(t.Geometry);
  }
  shown_ = 1;
}

void WindowFit::Show() {
  if (factor_ == shown_) return;
  // Record first keeps any change made while unscaled, and Restore goes back to the story's
  // numbers. Each scaling therefore starts from them, and factors never compound.
  Record();
  Restore();
  if (factor_ == 1) return;
  const QScopedValueRollback applying(applying_, true);
  for (const Tracked& t : tracked_) {
    if (t.Widget.isNull()) continue;
    if (auto* box = qobject_cast<PictureBox*>(t.Widget.data())) box->SetScale(factor_);
    t.Widget->setFont(ScaledFont(t.Font, factor_));
    t.Widget->setGeometry(ScaledRect(t.Geometry, factor_));
    // A label that fits its caption fits it again in the smaller font.
    auto* label = qobject_cast<ClickLabel*>(t.Widget.data());
    if (label != nullptr && label->AutoSize()) label->adjustSize();
  }
  shown_ = factor_;
}

WindowFit::Scope::Scope(WindowFit& fit) : fit_(fit) {
  // Only the outermost Scope restores; nested ones just count.
  if (fit_.depth_++ == 0) fit_.Restore();
}

WindowFit::Scope::~Scope() {
  if (--fit_.depth_ == 0) {
    // The story's numbers changed inside the Scopes are recorded before the window is shown scaled
    // again.
    fit_.Record();
    fit_.Show();
  }
}
