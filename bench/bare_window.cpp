// The yardstick of the start-up bench: an empty Qt window that writes the file named by its
// one argument when it is first painted, and then stays open as the player does.
#include <QApplication>
#include <QFile>
#include <QWidget>

namespace {

class FirstPaintWindow : public QWidget {
 public:
  explicit FirstPaintWindow(QString file) : file_(std::move(file)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (painted_) return;
    painted_ = true;
    QFile out(file_);
    if (out.open(QIODevice::WriteOnly)) out.write("painted\n");
  }

 private:
  QString file_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  FirstPaintWindow window(QString::fromLocal8Bit(argv[1]));
  window.resize(640, 480);
  window.show();
  return app.exec();
}
