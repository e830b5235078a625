// SPDX-License-Identifier: MIT
// Pages far larger than any story needs, offscreen: a 1,000,000-letter word typed by the
// typewriter and finished by a click on the text, the same word shown at once, and a page
// with a 1.1 M-character title and a 1.5 M-character choice. Each must leave the window
// free within a fraction of a second.
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include "player/reading/text_box.h"
#include "player_harness.h"

namespace {

constexpr size_t kWord = 1'000'000;

// A one-page story (plus a page to go to) in a folder of its own, with the common keywords.
std::unique_ptr<TempDir> StoryFolder(const char* typewriter, const std::string& title,
                                     const std::string& text, const std::string& choice) {
  auto dir = std::make_unique<TempDir>();
  std::filesystem::copy(std::filesystem::path(FIXTURES_DIR) / "player_common", dir->path(),
                        std::filesystem::copy_options::recursive);
  std::string story = "program Long;\r\nPage : array of TBlock;\r\n\r\nbegin\r\n";
  story += "  SetLength(Page, 2);\r\n";
  if (*typewriter) story += std::string("  Form1.Options := ") + typewriter + ";\r\n";
  story += "  Page[0].Title('" + title + "');\r\n";
  story += "  Page[0].Text(\r\n" + text + "\r\n');\r\n";
  story += "  Page[0].Choice('" + choice + "', 1);\r\n";
  story += "  Page[1].Title('B');\r\nend.\r\n";
  dir->Write("story.pas", story);
  dir->Write("save.txt", "");
  return dir;
}

void Settle(PlayerHarness& h) {
  h.form->repaint();
  QCoreApplication::processEvents();
}

void BM_LongWordFinishedByClick(benchmark::State& state) {
  const auto story = StoryFolder("TypeWriter", "T", std::string(kWord, 'a'), "C");
  for (auto _ : state) {
    state.PauseTiming();
    {
      PlayerHarness h(story->path().string());
      h.Start();
      Settle(h);
      for (int i = 0; i < 20; ++i) h.form->Timer1Timer();
      Settle(h);
      state.ResumeTiming();
      QTest::mouseClick(h.ui.Memo1->viewport(), Qt::LeftButton);
      Settle(h);
      state.PauseTiming();
      const qsizetype shown = h.ui.Memo1->Lines().join(QString()).size();
      if (shown != static_cast<qsizetype>(kWord)) {
        state.SkipWithError(("the word is not all there: " + std::to_string(shown)).c_str());
        return;
      }
    }
    state.ResumeTiming();
  }
}

// A tick that appends a letter to the half-typed word.
void BM_TypewriterTickOnLongWord(benchmark::State& state) {
  const auto story = StoryFolder("TypeWriter", "T", std::string(kWord, 'a'), "C");
  PlayerHarness h(story->path().string());
  h.Start();
  Settle(h);
  for (auto _ : state) {
    h.form->Timer1Timer();
    Settle(h);
  }
}

// The word typed word by word: the first tick brings all of it.
void BM_FirstTickByWordsOnLongWord(benchmark::State& state) {
  const auto story = StoryFolder("TypeWriter ByWords", "T", std::string(kWord, 'a'), "C");
  for (auto _ : state) {
    state.PauseTiming();
    {
      PlayerHarness h(story->path().string());
      h.Start();
      Settle(h);
      state.ResumeTiming();
      h.form->Timer1Timer();
      Settle(h);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

// The costliest letter tick: one more letter on a display paragraph that is nearly full.
void BM_TickOnFullParagraph(benchmark::State& state) {
  TextBox box;
  box.resize(689, 473);
  box.show();
  box.SetLines({QString(TextBox::kDisplayPiece - 1, u'a')});
  for (auto _ : state) {
    box.AppendToLastLine(QStringLiteral("a"));
    box.repaint();
  }
}

void BM_LongWordAtStart(benchmark::State& state) {
  const auto story = StoryFolder("", "T", std::string(kWord, 'a'), "C");
  for (auto _ : state) {
    PlayerHarness h(story->path().string());
    h.Start();
    Settle(h);
  }
}

void BM_LongTitleAndChoice(benchmark::State& state) {
  const auto story =
      StoryFolder("", std::string(1'100'000, 't'), "Text", std::string(1'500'000, 'c'));
  for (auto _ : state) {
    PlayerHarness h(story->path().string());
    h.Start();
    Settle(h);
  }
}

}  // namespace

BENCHMARK(BM_LongWordFinishedByClick)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypewriterTickOnLongWord)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstTickByWordsOnLongWord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TickOnFullParagraph)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LongWordAtStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongTitleAndChoice)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
