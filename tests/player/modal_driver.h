// SPDX-License-Identifier: MIT
#pragma once

// Plays the modal windows that a story opens during a test. Each expected window, once it is
// shown modally, runs its steps from the event loop, as a reader's clicks would arrive: the
// battle and map windows have no loop of their own, so the test must wait for them (see
// WaitForPage in player_harness.h); a dialog that runs its own loop (the bookmarks) gets them
// inside it. A modal window that nobody expected fails the test and is closed, so no test
// ever hangs on a modal window.

#include <deque>
#include <functional>
#include <utility>

#include <QApplication>
#include <QDialog>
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
      // Closed once is enough: steps that wait may see the next battle open it again.
      bool closed = false;
      auto* dialog = qobject_cast<QDialog*>(modal);
      QMetaObject::Connection watch;
      if (dialog != nullptr) {
        watch = QObject::connect(dialog, &QDialog::finished, [&closed] { closed = true; });
      }
      steps();
      QObject::disconnect(watch);
      if (!closed && modal->isVisible()) {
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
