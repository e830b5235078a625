// SPDX-License-Identifier: MIT
#include "player/reading/runaway_watch.h"

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "core/story_error.h"

namespace {

int running = 0;

// How often a run repaints the window: often enough to look alive, seldom enough to cost
// nothing.
constexpr qint64 kRepaintMs = 15;

std::string BlockList(const std::vector<int32_t>& blocks) {
  std::string list;
  for (const int32_t block : blocks) {
    list += (list.empty() ? "" : ", ") + std::to_string(block);
  }
  return list;
}

}  // namespace

bool StoryRunning() {
  return running > 0;
}

QuietWatchFunction WindowQuietWatch(int limitMs) {
  struct Clocks {
    QElapsedTimer run;     // since the run began
    qint64 repainted = 0;  // run's time at the last repaint
  };
  auto clocks = std::make_shared<Clocks>();
  return [clocks, limitMs](int64_t passes, const std::vector<int32_t>& blocks) {
    // Called often: most calls only look at the clock. The first call of each run: it began a
    // moment ago.
    if (passes <= kQuietWatchInterval || !clocks->run.isValid()) {
      clocks->run.start();
      clocks->repainted = 0;
    }
    const qint64 now = clocks->run.elapsed();
    if (now - clocks->repainted >= kRepaintMs) {
      clocks->repainted = now;
      ++running;
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      --running;
    }
    if (clocks->run.elapsed() < limitMs) return;
    clocks->run.invalidate();
    throw StoryError(
        "Блоки истории ходят по кругу и не показывают ни страницы, ни карты, ни "
        "битвы: за " +
        std::to_string((limitMs + 999) / 1000) + " с — " + std::to_string(passes) +
        " переходов по блокам " + BlockList(blocks) +
        ". Чтение остановлено, чтобы окно не зависло; проверьте условия выхода "
        "из этих блоков.");
  };
}
