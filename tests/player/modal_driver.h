#pragma once

// Plays the modal windows that a story opens during a test. Each expected window, when it is
// shown modally, runs its steps inside its own modal loop, as a reader's clicks would arrive.
// A modal window that nobody expected fails the test and is closed, so no test ever hangs in
// a modal loop.

#include <deque>
#include <functional>
#include <utility>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

class ModalDriver {
 public:
  ModalDriver() {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  // The next modal window must be `window`; `steps` play it and leave it closed (a decided
  // battle, an accepted pick, or a close).
  void Expect(QWidget* window, std::function<void()> steps) {
    expected_.push_back({window, std::move(steps)});
  }

  // Every expected window has come and gone.
  bool Done() const { return expected_.empty(); }
  // How many modal windows have been shown so far.
  int Shown() const { return shown_; }

 private:
  struct Expected {
    QWidget* window;
    std::function<void()> steps;
  };

  void Poll() {
    if (running_) return;  // steps that pump events (the bot's search) do not nest
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    running_ = true;
    ++shown_;
    if (expected_.empty() || expected_.front().window != modal) {
      QTest::qFail(qPrintable("an unexpected modal window: " + modal->objectName()), __FILE__,
                   __LINE__);
      modal->close();
    } else {
      const std::function<void()> steps = std::move(expected_.front().steps);
      expected_.pop_front();
      steps();
      if (modal->isVisible()) {
        if (!QTest::currentTestFailed()) {
          QTest::qFail(qPrintable("the steps left " + modal->objectName() + " open"), __FILE__,
                       __LINE__);
        }
        modal->close();
      }
    }
    running_ = false;
  }

  QTimer timer_;
  std::deque<Expected> expected_;
  int shown_ = 0;
  bool running_ = false;
};
