#pragma once

#include <functional>

#include <QObject>

class TForm1;

// The reading window by keyboard: 1-5 choose among the shown choices, Space or Enter finish
// the typewriter, F1 the keys, F2 the settings, F11 full screen, Ctrl+plus and Ctrl+minus the
// text size. Watches the application's key presses for the reading window only, so a focused
// choice or field still gets the keys it understands.
class ReadingKeys : public QObject {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> Help;
    std::function<void()> Settings;
    std::function<void()> FullScreen;
    std::function<void(int step)> TextSize;
  };

  ReadingKeys(TForm1& form, Actions actions);
  ~ReadingKeys() override;

  // The help text F1 shows.
  static QString KeysText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(int key, Qt::KeyboardModifiers modifiers);

  TForm1& form_;
  Actions actions_;
};
