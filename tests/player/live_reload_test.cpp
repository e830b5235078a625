// SPDX-License-Identifier: MIT
// For authors: the window compiles the story anew after an edit and stays on the page with its
// variables, shows the findings of a story that no longer compiles while the old version goes
// on, and stops code blocks that circle without end instead of freezing.

#include <QElapsedTimer>
#include <QFrame>
#include <QSignalSpy>
#include <QtTest>

#include "player/authoring/live_reload.h"
#include "player_harness.h"

namespace {

// story.pas of the harness's copy with `from` replaced by `to`, written as an editor that
// saves by renaming does.
void Edit(PlayerHarness& h, const std::string& from, const std::string& to) {
  std::string story = h.dir.Read("story.pas");
  const size_t at = story.find(from);
  QVERIFY2(at != std::string::npos, from.c_str());
  story.replace(at, from.size(), to);
  WriteBytes(h.folder / "story.pas.new", story);
  std::filesystem::rename(h.folder / "story.pas.new", h.folder / "story.pas");
}

int32_t Gold(const StoryModel& model) {
  for (const VInteger& v : model.Variables) {
    if (v.S == u"Gold") return v.N;
  }
  return -1;
}

// Waits for the reload the last edit leads to.
bool Reloaded(PlayerHarness& h) {
  QSignalSpy spy(&h.app.Live(), &LiveReload::Reloaded);
  return spy.wait(5000);
}

}  // namespace

class LiveReloadTest : public QObject {
  Q_OBJECT

 private slots:
  void EditShowsOnTheSamePage();
  void RunawayCircleIsStoppedWithItsBlocks();
};

void LiveReloadTest::EditShowsOnTheSamePage() {
  PlayerHarness h("player_pages");
  QVERIFY(h.Start());
  Choose(h, 2);  // through the code block: Gold 1, back on page 0
  QCOMPARE(Gold(h.model), 1);
  h.app.Live().SetForced(true);
  QVERIFY(h.app.Live().On());

  Edit(h, "Page[0].Title('Начало');", "Page[0].Title('Начало, правка');");
  QVERIFY(Reloaded(h));
  QCOMPARE(h.form->windowTitle(), QString("Начало, правка"));
  QCOMPARE(h.app.Session.Page().Block, 0);
  QCOMPARE(Gold(h.model), 1);
  QCOMPARE(h.app.Live().PanelText(), QString());
  QCOMPARE(h.errors.Messages, QStringList());

  // Broken: the findings over the window, and the old version goes on.
  const std::string good = h.dir.Read("story.pas");
  Edit(h, "SetLength(Page, 12);", "");
  QVERIFY(Reloaded(h));
  auto* panel = Child<QFrame>(h.form, "ReloadFindings");
  QVERIFY(panel->isVisible());
  QVERIFY2(h.app.Live().PanelText().contains("не собирается"),
           qPrintable(h.app.Live().PanelText()));
  Choose(h, 1);
  QCOMPARE(h.form->windowTitle(), QString("Без картинки"));

  // Mended: the panel goes; then the page itself is gone from the next version.
  WriteBytes(h.folder / "story.pas", good);
  QVERIFY(Reloaded(h));
  QVERIFY(panel->isHidden());
  QCOMPARE(h.app.Session.Page().Block, 1);
  Edit(h, "SetLength(Page, 12);", "SetLength(Page, 1);");
  QVERIFY(Reloaded(h));
  QVERIFY(h.app.Live().PanelText().contains("Страницы 1 в новой версии истории нет"));
  QCOMPARE(h.form->windowTitle(), QString("Без картинки"));
  Click(Child<QWidget>(panel, "CloseFindings"));
  QVERIFY(panel->isHidden());

  // F5 compiles anew without a change; off, nothing is watched.
  QSignalSpy spy(&h.app.Live(), &LiveReload::Reloaded);
  QTest::keyClick(h.form, Qt::Key_F5);
  QCOMPARE(spy.count(), 1);
  h.app.Live().SetForced(false);
  QTest::keyClick(h.form, Qt::Key_F5);
  Edit(h, "Page[1].Title('Без картинки');", "Page[1].Title('Другая');");
  QVERIFY(!spy.wait(600));
  QCOMPARE(h.form->windowTitle(), QString("Без картинки"));
}

// The window repaints while the circle runs and stops it within seconds, naming its blocks.
void LiveReloadTest::RunawayCircleIsStoppedWithItsBlocks() {
  PlayerHarness h("player_runaway");
  QVERIFY(h.Start());
  QElapsedTimer clock;
  clock.start();
  qint64 tick = -1;
  QTimer::singleShot(300, [&] { tick = clock.elapsed(); });
  Click(h.ui.Labels[0]);
  const qint64 stopped = clock.elapsed();
  // 3 s after the first check, which comes after kQuietWatchInterval passes: well under a
  // second on an idle machine, many seconds on a loaded one under the sanitizers.
  QVERIFY2(stopped < 30000, qPrintable(QString::number(stopped)));
  QVERIFY2(tick >= 0 && tick < stopped - 1000,
           qPrintable(QString("%1 %2 %3").arg(tick).arg(stopped).arg(h.errors.Messages.join("|"))));
  QCOMPARE(h.errors.Messages.size(), 1);
  QVERIFY2(h.errors.Messages[0].contains("по блокам 1, 2"), qPrintable(h.errors.Messages[0]));
  QCOMPARE(h.form->windowTitle(), QString("Старт"));
}

QTEST_MAIN(LiveReloadTest)
#include "live_reload_test.moc"
