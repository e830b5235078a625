// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// The stories were laid out on windows whose frame took 16 x 39 pixels.
inline constexpr int kDesignFrameWidth = 16;
inline constexpr int kDesignFrameHeight = 39;

// The frame around a window's client area: the real one once it is shown, the design's
// until then, none for a borderless window.
QSize WindowFrame(const QWidget& window);

// A window that would reach past the available area of its screen (a 1024 x 768 screen, a
// story asking for a large window) is moved so that all of it shows, its top left corner
// first; the story's pixel layout inside stays as it is.
void PlaceOnScreen(QWidget& window);

// The screen the window is on (the primary screen when it is on none; null without screens).
QScreen* ScreenOf(const QWidget& window);
// The available area of the screen the window is on (the primary screen when it is on none).
QRect AvailableArea(const QWidget& window);

// The one factor that shows a client area of `client` pixels, with a window frame of `frame`
// around it, whole inside `area`: 1 when it fits, smaller when it must shrink. A frame is not
// scaled, so it is taken off the area first.
double FitFactor(QSize client, QSize frame, QSize area);

// The factor and the place that show a client area of `client` pixels whole, in proportion
// and centred in a window of `window` pixels (maximised or full screen): larger or smaller.
struct Stretch {
  double Factor = 1;
  QPoint Offset;
};
Stretch StretchInto(QSize client, QSize window);

// A story's pixel layout shown smaller, whole and in proportion, when its window is larger
// than the screen, and shown larger, centred, when the window is made larger than it
// (maximised, full screen, or by hand). The window's code keeps working in the story's own
// pixels: the tracked widgets hold the story's geometry and fonts while a Scope lives, and are
// shown scaled by Factor() when the last one ends. Pictures are drawn scaled, clicks land where
// they show. A font set on a scaled widget from outside a Scope is taken as the story's and
// scaled too.
class WindowFit : public QObject {
 public:
  explicit WindowFit(QWidget& window);

  // The widgets that show the story's layout, with their geometry and fonts as they are now.
  void Track(std::initializer_list<QWidget*> widgets);
  // Where the window may be. Without one the window is never scaled.
  void SetArea(std::function<QRect(const QWidget&)> area);

  double Factor() const { return factor_; }
  // The client size the story laid out on, in its pixels.
  QSize ClientSize() const;
  // The story's client size; the window takes it scaled to fit the area.
  void SetClientSize(QSize client);
  // A full-screen window is laid out on its screen already: never scaled.
  void SetScalable(bool on);
  // The factor again, for the area the window has now.
  void Refit();
  // Where the layout shows in the window.
  QRect LayoutRect() const;
  // The colour of the window around a layout smaller than it (none: the window's own).
  void SetSpareColour(const QColor& colour);
  // A line of the layout that shows the window's title while the window is full screen, its
  // title bar gone; never for a full-screen story, which has its own layout.
  void ShowTitleIn(QWidget* label);

  // While one lives, the tracked widgets hold the story's own numbers.
  class Scope {
   public:
    explicit Scope(WindowFit& fit);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    WindowFit& fit_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tracked {
    QPointer<QWidget> Widget;
    QRect Geometry;
    QFont Font;
  };

  double FactorFor(QSize client) const;
  bool Stretched() const;
  void WindowResized();
  void UpdateTitle();
  void PlaceBands();
  bool Identity() const { return shown_ == 1 && shownOffset_.isNull(); }
  void Record();
  void Restore();
  void Show();

  QWidget& window_;
  std::function<QRect(const QWidget&)> area_;
  std::vector<Tracked> tracked_;
  QSize client_;
  QSize expected_;     // the window's size as SetClientSize gave it
  double fitted_ = 1;  // the factor for that size
  double factor_ = 1;
  QPoint offset_;       // where the layout's top left corner shows
  double shown_ = 1;    // the factor the tracked widgets are shown at
  QPoint shownOffset_;  // and their offset
  QColor spare_;
  std::array<QWidget*, 4> bands_{};  // above, below, left and right of the layout
  QPointer<QWidget> title_;
  bool scalable_ = true;
  bool applying_ = false;
  int depth_ = 0;
};
