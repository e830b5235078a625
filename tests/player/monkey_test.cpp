// SPDX-License-Identifier: MIT
// A monkey at the keyboard and mouse: random clicks and keys on whatever window is in front,
// the battle and map windows included, on the demo and on broken stories. Nothing may crash,
// and memory must stay flat once the windows have warmed up.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "player_harness.h"

namespace {

// Resident memory of this process, in bytes.
uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0;
  uint64_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

// One life of the program on a copy of a story folder, as main() wires it, without a driver
// for the modal windows: the monkey plays them.
struct Run {
  explicit Run(const std::string& fixture, uint64_t seed)
      : folder(CopyFixture(dir, fixture)),
        cwd(folder),
        rng(seed),
        app(PlayerServices{folder, rng, sound, errors, TestPanelCodes{},
                           [] { return QSize(1280, 720); }}) {}
  TempDir dir;
  std::filesystem::path folder;
  WorkingDirectory cwd;
  RandomSource rng;
  RecordingReporter errors;
  RecordingSound sound;
  StoryPlayer app;
};

class Monkey {
 public:
  Monkey(std::string fixture, uint64_t seed, int events)
      : fixture_(std::move(fixture)), gen_(seed), events_(events) {}

  // Plays until the events are spent, then closes whatever modal window is open. Returns
  // resident memory after the first fifth of the events and at the end, less what windows
  // first opened after that fifth took in the event that opened them.
  std::pair<uint64_t, uint64_t> Play() {
    QEventLoop loop;
    loop_ = &loop;
    QTimer::singleShot(0, [this] { Tick(); });
    loop.exec();
    const uint64_t end = ResidentBytes() - std::min(firstOpenings_, ResidentBytes());
    run_.reset();
    return {warm_, end};
  }

  int Lives() const { return lives_; }
  int Modals() const { return modals_; }

 private:
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen_); }

  // Each tick books the next one before it acts: a timer does not fire while its own slot
  // runs, and a click may open a modal window whose loop must get the next ticks.
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (done_ >= events_ && modal == nullptr && depth_ == 0) {
      loop_->quit();
      return;
    }
    QTimer::singleShot(0, [this] { Tick(); });
    ++depth_;
    if (done_ >= events_ || depth_ > 6) {
      // Spent, or deep enough: the reader closes what is in front.
      if (modal != nullptr) modal->close();
    } else {
      Step(modal);
    }
    --depth_;
  }

  void Step(QWidget* modal) {
    // The program ended (the map left without a pick, the close button): start it again.
    if (modal == nullptr && (!run_ || !run_->app.Form1().isVisible())) {
      if (depth_ > 1) return;
      run_.reset();
      run_ = std::make_unique<Run>(fixture_, gen_());
      ++lives_;
      run_->app.Start();
      if (!run_->app.Form1().Closed()) run_->app.Show();
      return;
    }
    QWidget* window = modal != nullptr ? modal : &run_->app.Form1();
    if (modal != nullptr && modal != lastModal_) ++modals_;
    lastModal_ = modal;
    ++done_;
    // A kind of window opened for the first time after the first fifth (the map, reached late
    // on some paths) takes its memory once, in the event that opened it: that is no growth.
    const uint64_t now = ResidentBytes();
    const bool firstOfKind = seen_.insert(window->metaObject()->className()).second;
    if (firstOfKind && warm_ != 0 && now > before_) firstOpenings_ += now - before_;
    before_ = now;
    if (done_ == events_ / 5) warm_ = now;
    if (Below(3) == 0) {
      Key(window);
    } else {
      Click(window);
    }
  }

  void Click(QWidget* window) {
    QList<QWidget*> targets;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->isVisible() && w->width() > 0 && w->height() > 0) targets.append(w);
    }
    if (targets.isEmpty()) return;
    QWidget* target = targets[static_cast<qsizetype>(Below(static_cast<size_t>(targets.size())))];
    const QPoint at(static_cast<int>(Below(static_cast<size_t>(target->width()))),
                    static_cast<int>(Below(static_cast<size_t>(target->height()))));
    QTest::mouseClick(target, Below(8) == 0 ? Qt::RightButton : Qt::LeftButton, {}, at);
  }

  void Key(QWidget* window) {
    static const Qt::Key kKeys[] = {Qt::Key_0,      Qt::Key_1,         Qt::Key_2,     Qt::Key_3,
                                    Qt::Key_4,      Qt::Key_5,         Qt::Key_6,     Qt::Key_7,
                                    Qt::Key_8,      Qt::Key_9,         Qt::Key_A,     Qt::Key_Minus,
                                    Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Tab,
                                    Qt::Key_Escape, Qt::Key_Up,        Qt::Key_Down};
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus != nullptr && focus->window() == window ? focus : window;
    QTest::keyClick(target, kKeys[Below(std::size(kKeys))]);
  }

  std::string fixture_;
  std::mt19937_64 gen_;
  int events_;
  int done_ = 0;
  int depth_ = 0;
  int lives_ = 0;
  int modals_ = 0;
  QWidget* lastModal_ = nullptr;
  std::set<std::string> seen_;  // the kinds of window met so far
  uint64_t before_ = 0;         // resident memory at the previous event
  uint64_t firstOpenings_ = 0;
  uint64_t warm_ = 0;
  QEventLoop* loop_ = nullptr;
  std::unique_ptr<Run> run_;
};

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void RandomEventsNeitherCrashNorGrowMemory_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("events");
    QTest::newRow("demo") << QStringLiteral(DEMO_DIR) << 12000;
    QTest::newRow("broken story") << QStringLiteral("player_broken") << 3000;
    QTest::newRow("faults") << QStringLiteral("story_faults") << 2000;
    QTest::newRow("pages") << QStringLiteral("player_pages") << 3000;
  }
  void RandomEventsNeitherCrashNorGrowMemory() {
    QFETCH(QString, fixture);
    QFETCH(int, events);
    Monkey monkey(fixture.toStdString(), 20261216, events);
    const auto [warm, end] = monkey.Play();
    qInfo("%d events, %d program starts, %d modal windows; resident %llu KiB warm, %llu KiB end",
          events, monkey.Lives(), monkey.Modals(), static_cast<unsigned long long>(warm / 1024),
          static_cast<unsigned long long>(end / 1024));
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory back for a while; its own leak check stands in.
    QVERIFY2(end * 10 <= warm * 12, "resident memory grew by more than a fifth");
#endif
  }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
