// SPDX-License-Identifier: MIT
#include "player/reading/screen_fit.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>

#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"

namespace {

// Below this a window is unreadable anyway; a tiny area leaves it cut rather than a speck.
constexpr double kSmallestFactor = 0.1;

int ScaledLength(int length, double factor) {
  return static_cast<int>(std::lround(length * factor));
}

// Edges are scaled, not sizes, so widgets that touch in the story still touch.
QRect ScaledRect(const QRect& r, double factor) {
  // Example at 0.5: left 3, width 3 gives left lround(1.5) = 2 and right lround(3.0) = 3, so width
  // 1. A neighbour starting at 6 begins at 3, exactly where this one ends.
  const int left = ScaledLength(r.left(), factor);
  const int top = ScaledLength(r.top(), factor);
  const int right = ScaledLength(r.left() + r.width(), factor);
  const int bottom = ScaledLength(r.top() + r.height(), factor);
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QFont ScaledFont(QFont font, double factor) {
  // A font set in pixels is scaled in pixels and one set in points in points. Neither drops below
  // 1, and point sizes stay fractional.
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
  // The screen under the window's centre comes first, so a window across two screens is fitted to
  // the one its centre is on.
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
  // QRect's right and bottom are inclusive, hence the +1. Far edges are pulled in first and near
  // ones clamped last, so an oversized window keeps its top left showing. An outer width of 1200
  // at x 100 on a 1024-wide area gives x = 1024 - 1200 = -176, then 0.
  if (x + outerW > area.right() + 1) x = area.right() + 1 - outerW;
  if (y + outerH > area.bottom() + 1) y = area.bottom() + 1 - outerH;
  x = std::max(x, area.left());
  y = std::max(y, area.top());
  if (x != window.x() || y != window.y()) window.move(x, y);
}

double FitFactor(QSize client, QSize frame, QSize area) {
  if (client.width() <= 0 || client.height() <= 0) return 1;
  // Example: client 1280 x 1024, frame 16 x 39, area 1280 x 984. Across is (1280 - 16) / 1280 =
  // 0.9875 and down is (984 - 39) / 1024 ≈ 0.923, so the factor is 0.923. The clamp never enlarges
  // and stops at kSmallestFactor.
  const double across = double(area.width() - frame.width()) / client.width();
  const double down = double(area.height() - frame.height()) / client.height();
  return std::clamp(std::min(across, down), kSmallestFactor, 1.0);
}

Stretch StretchInto(QSize client, QSize window) {
  if (client.width() <= 0 || client.height() <= 0 || window.isEmpty()) return {};
  const double across = double(window.width()) / client.width();
  const double down = double(window.height()) / client.height();
  // Unlike FitFactor, this may exceed 1. Example: client 800 x 600 in a 1920 x 1080 window gives
  // across 2.4 and down 1.8, so 1.8. The layout is then 1440 x 1080 at offset (240, 0).
  const double factor = std::max(kSmallestFactor, std::min(across, down));
  const int width = ScaledLength(client.width(), factor);
  const int height = ScaledLength(client.height(), factor);
  return {factor, QPoint(std::max(0, (window.width() - width) / 2),
                         std::max(0, (window.height() - height) / 2))};
}

WindowFit::WindowFit(QWidget& window) : window_(window) {
  window_.installEventFilter(this);
}

void WindowFit::Track(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) {
    tracked_.push_back({w, w->geometry(), w->font()});
    // The widget's current geometry and font are taken as the story's, and its font changes are
    // watched from now on.
    w->installEventFilter(this);
  }
  // The four bands are made once, on the first call, as children of the window. Created now, they
  // stack above widgets made before and below those made after.
  if (bands_[0] != nullptr) return;
  for (QWidget*& band : bands_) {
    band = new QWidget(&window_);
    band->setObjectName(QStringLiteral("LayoutBand"));
    band->setAutoFillBackground(true);
    band->hide();
  }
}

void WindowFit::SetSpareColour(const QColor& colour) {
  spare_ = colour;
  for (QWidget* band : bands_) {
    if (band == nullptr) continue;
    QPalette p = band->palette();
    p.setColor(QPalette::Window, colour);
    band->setPalette(p);
  }
  // Until a valid colour is set, PlaceBands does nothing and the bands stay hidden.
  PlaceBands();
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        WindowResized();
        UpdateTitle();
        break;
      case QEvent::WindowTitleChange:
        UpdateTitle();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
  // A font set from outside on a scaled widget is taken as the story's and shown scaled. applying_
  // skips the FontChange caused by our own setFont. depth_ skips changes inside a Scope, where
  // widgets already hold story numbers. At identity, Record picks the change up later.
  if (event->type() == QEvent::FontChange && !applying_ && depth_ == 0 && !Identity()) {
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
  return scalable_ && client_.isValid() ? client_ : window_.size();
}

void WindowFit::SetClientSize(QSize client) {
  client_ = client;
  if (Stretched()) {
    // Maximised or full screen: the window keeps its size, the layout is shown in it.
    WindowResized();
    return;
  }
  fitted_ = FactorFor(client);
  factor_ = fitted_;
  offset_ = QPoint();
  // expected_ is set before resize, so the Resize event, whenever it comes, finds the size it
  // expects and WindowResized keeps the fitted factor.
  expected_ = QSize(std::max(1, ScaledLength(client.width(), factor_)),
                    std::max(1, ScaledLength(client.height(), factor_)));
  window_.resize(expected_);
  // Inside a Scope the widgets stay at the story's numbers; the end of the last Scope shows them.
  if (depth_ == 0) Show();
  PlaceBands();
}

void WindowFit::SetScalable(bool on) {
  // Read before scalable_ changes: with scalable_ false, ClientSize returns the window's scaled
  // size, and turning scaling off would keep that shrunken size as the story's.
  const QSize client = ClientSize();
  scalable_ = on;
  SetClientSize(client);
  UpdateTitle();
}

bool WindowFit::Stretched() const {
  return scalable_ && (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The window took another size than the one the layout gave it (maximised, full screen, by
// hand): the layout is shown as large as the window allows, centred.
void WindowFit::WindowResized() {
  if (!scalable_ || !client_.isValid()) return;
  // Only the exact size SetClientSize gave, with no maximise or full screen, keeps the fitted
  // factor. A window dragged larger or smaller by hand is stretched into instead.
  if (!Stretched() && window_.size() == expected_) {
    factor_ = fitted_;
    offset_ = QPoint();
  } else {
    const Stretch stretch = StretchInto(client_, window_.size());
    factor_ = stretch.Factor;
    offset_ = stretch.Offset;
  }
  if (depth_ == 0) Show();
  PlaceBands();
}

QRect WindowFit::LayoutRect() const {
  // With the stretch example of 800 x 600 at 1.8 and offset (240, 0), this is (240, 0) with size
  // 1440 x 1080.
  return ScaledRect(QRect(QPoint(0, 0), ClientSize()), factor_).translated(offset_);
}

void WindowFit::ShowTitleIn(QWidget* label) {
  title_ = label;
  UpdateTitle();
}

void WindowFit::UpdateTitle() {
  if (title_.isNull()) return;
  title_->setProperty("text", window_.windowTitle());
  // Without a window manager full screen is a window over the whole screen, its state normal.
  const QScreen* screen = window_.isWindow() ? window_.screen() : nullptr;
  const bool wholeScreen = screen != nullptr && window_.isVisible() &&
                           window_.windowFlags().testFlag(Qt::FramelessWindowHint) == false &&
                           window_.geometry() == screen->geometry();
  title_->setVisible(scalable_ && (window_.isFullScreen() || wholeScreen));
}

// Bands over whatever of the layout's pictures reaches past it (the designed background is
// larger than the designed window), under the reader's controls, which come later.
void WindowFit::PlaceBands() {
  if (!spare_.isValid()) return;
  const QRect layout = LayoutRect();
  const QRect all = window_.rect();
  // Above and below span the whole width; left and right span only the layout's height. Where the
  // layout touches an edge, the strip is invalid and its band hides. For (240, 0, 1440, 1080) in
  // 1920 x 1080, only left (0..239) and right (1680..1919) show.
  const QRect places[4] = {
      QRect(QPoint(all.left(), all.top()), QPoint(all.right(), layout.top() - 1)),
      QRect(QPoint(all.left(), layout.bottom() + 1), QPoint(all.right(), all.bottom())),
      QRect(QPoint(all.left(), layout.top()), QPoint(layout.left() - 1, layout.bottom())),
      QRect(QPoint(layout.right() + 1, layout.top()), QPoint(all.right(), layout.bottom())),
  };
  for (size_t i = 0; i < bands_.size(); ++i) {
    QWidget* band = bands_[i];
    if (band == nullptr) continue;
    const bool shown = places[i].isValid() && !places[i].isEmpty();
    if (shown) band->setGeometry(places[i]);
    band->setVisible(shown);
  }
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
  // Scaled widgets hold scaled numbers, so reading them back would mix scaled values into the
  // story's.
  if (!Identity()) return;
  for (Tracked& t : tracked_) {
    if (t.Widget.isNull()) continue;
    t.Geometry = t.Widget->geometry();
    t.Font = t.Widget->font();
  }
}

void WindowFit::Restore() {
  if (Identity()) return;
  const QScopedValueRollback applying(applying_, true);
  for (const Tracked& t : tracked_) {
    if (t.Widget.isNull()) continue;
    if (auto* box = qobject_cast<PictureBox*>(t.Widget.data())) box->SetScale(1);
    t.Widget->setFont(t.Font);
    t.Widget->setGeometry(t.Geometry);
  }
  shown_ = 1;
  shownOffset_ = QPoint();
}

void WindowFit::Show() {
  if (factor_ == shown_ && offset_ == shownOffset_) return;
  // Record first keeps changes made by code while at identity. Restore then returns the story's
  // numbers, so scaling always starts from them and never from already scaled values.
  Record();
  Restore();
  if (factor_ == 1 && offset_.isNull()) return;
  const QScopedValueRollback applying(applying_, true);
  for (const Tracked& t : tracked_) {
    if (t.Widget.isNull()) continue;
    if (auto* box = qobject_cast<PictureBox*>(t.Widget.data())) box->SetScale(factor_);
    t.Widget->setFont(ScaledFont(t.Font, factor_));
    t.Widget->setGeometry(ScaledRect(t.Geometry, factor_).translated(offset_));
    // A label that fits its caption fits it again in the smaller font.
    auto* label = qobject_cast<ClickLabel*>(t.Widget.data());
    if (label != nullptr && label->AutoSize()) label->adjustSize();
  }
  shown_ = factor_;
  shownOffset_ = offset_;
}

WindowFit::Scope::Scope(WindowFit& fit) : fit_(fit) {
  if (fit_.depth_++ == 0) fit_.Restore();
}

WindowFit::Scope::~Scope() {
  // When the last Scope ends, changes made inside it are recorded as the story's, and the layout
  // is shown scaled again.
  if (--fit_.depth_ == 0) {
    fit_.Record();
    fit_.Show();
  }
}
