// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;
class TForm1;

// The reading window by keyboard: 1-5 choose among the shown choices, Space or Enter finish
// the typewriter, Backspace goes a page back, Ctrl+S keeps a bookmark and Ctrl+O opens them,
// F1 the keys, F2 the settings, F11 full screen, Ctrl+plus and Ctrl+minus the text size.
// Watches the application's key presses for the reading window only. The widget a key went
// to decides whether it keeps the key: a text field what is typed there, a button Space and
// Enter.
class ReadingKeys : public QObject {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> Help;
    std::function<void()> Settings;
    std::function<void()> FullScreen;
    std::function<void(int step)> TextSize;
    std::function<void()> Back;
    std::function<void()> SaveBookmark;
    std::function<void()> OpenBookmarks;
  };

  ReadingKeys(TForm1& form, Actions actions);
  ~ReadingKeys() override;

  // The help text F1 shows.
  static QString KeysText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(QWidget& target, const QKeyEvent& key);

  TForm1& form_;
  Actions actions_;
  // The last key a field or button kept. Qt passes a key the widget did not use on to its
  // parents; it is still not the reading window's there.
  const QKeyEvent* kept_ = nullptr;
  QPointer<QWidget> keeper_;
};
