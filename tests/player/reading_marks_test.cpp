// SPDX-License-Identifier: MIT
// Going back, bookmarks, the campaign across a restart of the program and the questions
// before what cannot be undone, played through the real windows.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "map/campaign_file.h"
#include "player/bookmarks/bookmark_dialog.h"
#include "player/bookmarks/reading_marks.h"
#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"
#include "player_harness.h"

namespace {

QString Title(PlayerHarness& h) {
  return h.form->windowTitle();
}

// Presses the main button until the battle is decided and its window closes.
void PressUntilDecided(TForm2* battle) {
  auto* button = Child<QPushButton>(battle, "Button2");
  for (int presses = 0; battle->isVisible() && presses < 100; ++presses) Click(button);
}

struct Place {
  QString title;
  std::string save;
  CampaignProgress campaign;
};

Place Here(PlayerHarness& h) {
  return {Title(h), h.Save(), ProgressOf(h.campaign)};
}

void Press(QWidget* window, const QKeySequence& keys) {
  QTest::keySequence(window, keys);
}

void Back(PlayerHarness& h, bool byKey) {
  if (byKey) {
    Press(h.form, QKeySequence(Qt::Key_Backspace));
  } else {
    Click(h.app.Marks().BackButton);
  }
}

}  // namespace

class ReadingMarksTest : public QObject {
  Q_OBJECT

 private slots:
  // Forward through a battle, a code block and two map turns with their battles, then back
  // page by page: each page comes back with its title, its save and its campaign.
  void BackLandsOnEachPageAsItWas() {
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    std::vector<Place> places{Here(h)};

    h.modal.Expect(h.battle, [&] { PressUntilDecided(h.battle); });
    Choose(h, 1);  // the battle, won
    QCOMPARE(Title(h), QString("Победа"));
    places.push_back(Here(h));

    h.modal.Expect(h.map, [&] { Pick(h.map, 20); });
    h.modal.Expect(h.battle, [&] { PressUntilDecided(h.battle); });
    Choose(h, 1);  // the code block, the map, region 20's battle
    places.push_back(Here(h));

    h.modal.Expect(h.map, [&] { Pick(h.map, 19); });
    h.modal.Expect(h.battle, [&] { PressUntilDecided(h.battle); });
    Choose(h, 1);
    QVERIFY(h.modal.Done());
    QCOMPARE(TurnsLabel(h.map), QString("Осталось ходов: 5"));

    for (int i = static_cast<int>(places.size()) - 1; i >= 0; --i) {
      Back(h, i % 2 == 0);
      const Place& p = places[static_cast<size_t>(i)];
      QCOMPARE(Title(h), p.title);
      QCOMPARE(h.Save(), p.save);
      QVERIFY(ProgressOf(h.campaign) == p.campaign);
    }
    QCOMPARE(TurnsLabel(h.map), QString("Осталось ходов: 7"));
    QCOMPARE(h.model.ScoreMan, 5);
    QVERIFY(!h.app.Session.CanGoBack());
    Back(h, true);  // nothing before the first page
    QCOMPARE(Title(h), QString("Лагерь"));
    QVERIFY(h.errors.Messages.isEmpty());
    QVERIFY(h.questions.isEmpty());
  }

  // «Начать заново», a close in mid-battle and a map closed without a pick ask first; no
  // keeps the reading where it is, yes has the outcome it always had.
  void WhatCannotBeUndoneIsAskedFirst() {
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    h.modal.Expect(h.battle, [&] {
      h.answer = false;
      h.battle->close();
      QVERIFY(h.battle->isVisible());
      h.answer = true;
      h.battle->close();
    });
    Choose(h, 1);
    QVERIFY(h.modal.Done());
    QCOMPARE(h.questions.size(), 2);
    QVERIFY(h.questions[0].contains("Сдаться"));
    QCOMPARE(Title(h), QString("Поражение"));  // given up: lost

    h.answer = false;
    Click(h.ui.Labels[5]);
    QCOMPARE(Title(h), QString("Поражение"));
    QCOMPARE(h.questions.size(), 3);
    QCOMPARE(h.questions[2], QString("Начать историю заново?"));
    h.answer = true;
    Click(h.ui.Labels[5]);
    QCOMPARE(Title(h), QString("Лагерь"));

    h.modal.Expect(h.map, [&] {
      h.answer = false;
      h.map->close();
      QVERIFY(h.map->isVisible());
      h.answer = true;
      h.map->close();
    });
    Choose(h, 2);  // the code block, then the map
    QVERIFY(h.modal.Done());
    QVERIFY(h.questions.last().contains("Район не выбран"));
    QVERIFY(h.form->Closed());  // the program ends
  }

  // A bookmark is kept through the pages after it, a restart of the program (a new player
  // on the same story folder and data folder) and is opened there; the campaign resumes
  // with the same regions and turns.
  void BookmarksAndTheCampaignSurviveARestart() {
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    h.modal.Expect(h.map, [&] { Pick(h.map, 20); });
    h.modal.Expect(h.battle, [&] { PressUntilDecided(h.battle); });
    Choose(h, 2);
    const Place marked = Here(h);

    QString offered;
    h.app.Marks().AskName = [&](QWidget*, QString& name) {
      offered = name;
      name = "У реки";
      return true;
    };
    Press(h.form, QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(offered, marked.title);
    QCOMPARE(h.app.Marks().Bookmarks().size(), size_t{1});

    h.modal.Expect(h.map, [&] { Pick(h.map, 19); });
    h.modal.Expect(h.battle, [&] { PressUntilDecided(h.battle); });
    Choose(h, 1);  // on: the save moves past the bookmark
    QVERIFY(h.modal.Done());
    QVERIFY(h.Save() != marked.save);
    const Place left = Here(h);
    QVERIFY(!left.campaign.Regions[1].empty());

    // The program again, on the same folders.
    RecordingSound sound;
    RecordingReporter errors;
    RandomSource rng(2);
    StoryPlayer again(PlayerServices{h.folder, rng, sound, errors, TestPanelCodes{},
                                     [] { return QSize(1920, 1080); }, h.data.path(),
                                     [](QWidget*, const QString&) { return true; }});
    QVERIFY(again.Start());
    QCOMPARE(again.Form1().windowTitle(), left.title);
    QVERIFY(ProgressOf(again.Session.Map()) == left.campaign);
    for (const uint8_t r : left.campaign.Regions[1]) {
      QCOMPARE(Colour(RegionLabel(&again.Form3(), r)), QColor(255, 0, 0));
    }
    QCOMPARE(TurnsLabel(&again.Form3()), TurnsLabel(h.map));

    BookmarkDialog* dialog = again.Marks().Dialog;
    QStringList rows;
    h.modal.Expect(dialog, [&] {
      for (int i = 0; i < dialog->Rows->count(); ++i) rows << dialog->Rows->item(i)->text();
      dialog->Rows->setCurrentRow(0);
      Click(dialog->OpenButton);
    });
    Press(&again.Form1(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(h.modal.Done());
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows[0].startsWith("У реки\n" + marked.title + " — "));
    QCOMPARE(again.Form1().windowTitle(), marked.title);
    QCOMPARE(h.Save(), marked.save);
    QVERIFY(ProgressOf(again.Session.Map()) == marked.campaign);
    QVERIFY(errors.Messages.isEmpty());

    // Deleted, it is gone for the next start too.
    h.modal.Expect(dialog, [&] {
      Click(dialog->DeleteButton);
      QCOMPARE(dialog->Rows->count(), 0);
      dialog->reject();
    });
    Press(&again.Form1(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(h.modal.Done());
    std::string told;
    QVERIFY(again.Session.Store().LoadBookmarks(told).empty());
    QVERIFY(told.empty());
  }
};

QTEST_MAIN(ReadingMarksTest)
#include "reading_marks_test.moc"
