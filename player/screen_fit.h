// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include <QFont>
#include <QObject>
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

// A story's pixel layout shown smaller, whole and in proportion, when its window is larger
// than the screen. The window's code keeps working in the story's own pixels: the tracked
// widgets hold the story's geometry and fonts while a Scope lives, and are shown scaled by
// Factor() when the last one ends. Pictures are drawn scaled, clicks land where they show.
// A font set on a scaled widget from outside a Scope is taken as the story's and scaled too.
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
  void Record();
  void Restore();
  void Show();

  QWidget& window_;
  std::function<QRect(const QWidget&)> area_;
  std::vector<Tracked> tracked_;
  QSize client_;
  double factor_ = 1;
  double shown_ = 1;  // the factor the tracked widgets are shown at
  bool scalable_ = true;
  bool applying_ = false;
  int depth_ = 0;
};
