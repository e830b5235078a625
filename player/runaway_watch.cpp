// SPDX-License-Identifier: MIT
#include "player/runaway_watch.h"

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "core/story_error.h"

namespace {

// Depth of event processing started by the watch; StoryRunning reads it while those events are
// handled.
int running = 0;

std::string BlockList(const std::vector<int32_t>& blocks) {
  std::string list;
  for (const int32_t block : blocks) {
    // The blocks {3, 7} give "3, 7", and no blocks give an empty list.
    list += (list.empty() ? "" : ", ") + std::to_string(block);
  }
  return list;
}

}  // namespace

bool StoryRunning() {
  return running > 0;
}

QuietWatchFunction WindowQuietWatch(int limitMs) {
  // Shared, so every copy of the returned function times a run with one clock.
  auto clock = std::make_shared<QElapsedTimer>();
  return [clock, limitMs](int64_t passes, const std::vector<int32_t>& blocks) {
    // The first call of each run: it began a moment ago.
    if (passes <= kQuietWatchInterval || !clock->isValid()) clock->start();
    ++running;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --running;
    if (clock->elapsed() < limitMs) return;
    // Invalidated before throwing, so the next run restarts the clock on its first call. The limit
    // is shown in whole seconds rounded up: 1500 ms reads as 2 s.
    clock->invalidate();
    throw StoryError(
        "Блоки истории ходят по кругу и не показывают ни страницы, ни карты, ни "
        "битвы: за " +
        std::to_string((limitMs + 999) / 1000) + " с — " + std::to_string(passes) +
        " переходов по блокам " + BlockList(blocks) +
        ". Чтение остановлено, чтобы окно не зависло; проверьте условия выхода "
        "из этих блоков.");
  };
}
