// SPDX-License-Identifier: MIT
// The yardstick of the start-up bench: an empty Qt window of the reading window's designed
// size that stays open as the player does. It marks its first frame as the player does: with
// STORYPLAYER_FIRST_PAINT_FILE set, a zero timer posted at its first paint (so after the frame
// is flushed) waits until the window system has it and writes that file.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, this, [] {
      const QString mark = qEnvironmentVariable("STORYPLAYER_FIRST_PAINT_FILE");
      if (mark.isEmpty()) return;
      QGuiApplication::sync();
      QFile out(mark);
      if (out.open(QIODevice::WriteOnly)) out.write("painted\n");
    });
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstPaintWindow window;
  window.resize(1000, 561);
  window.show();
  return app.exec();
}
