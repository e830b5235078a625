// SPDX-License-Identifier: MIT
// The keyboard after a battle and after the map: the reading window is active again, its
// page text has the focus, and a number key chooses at once, without a click first.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "map/conquest_rules.h"
#include "player_harness.h"

namespace {

// Enter in the request field until the battle is decided and its window closes.
void PressUntilDecided(TForm2* battle) {
  auto* edit = Child<QLineEdit>(battle, "LabeledEdit1");
  for (int i = 0; i < 100 && battle->isVisible(); ++i) QTest::keyClick(edit, Qt::Key_Enter);
}

// The reading window has the keyboard back, on its page text; then '1', sent where the
// keyboard is, chooses.
void ExpectKeysChoose(PlayerHarness& h) {
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(h.form));
  QTRY_COMPARE(QApplication::focusWidget(),
               h.form->findChild<QWidget*>("Memo1", Qt::FindDirectChildrenOnly));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
}

}  // namespace

class FocusReturnTest : public QObject {
  Q_OBJECT

 private slots:
  // Camp, battle, won: '1' goes on to the map; the pick there leads to a battle for the
  // region, and after it '1' goes back to the map, which is left (the program ends).
  void keysChooseAfterTheBattleAndTheMap() {
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    // As a window manager may do, another window is given the keyboard when the battle or
    // the map closes.
    QWidget stray;
    stray.setWindowTitle("Другое окно");
    for (QDialog* closing : {static_cast<QDialog*>(h.battle), static_cast<QDialog*>(h.map)}) {
      QObject::connect(closing, &QDialog::finished, &stray, [&stray] {
        stray.show();
        QTimer::singleShot(0, &stray, [&stray] { stray.activateWindow(); });
      });
    }
    QCOMPARE(h.form->windowTitle(), QString("Лагерь"));
    h.modal.Expect(h.battle, [&] { PressUntilDecided(h.battle); });
    ExpectKeysChoose(h);
    QVERIFY(h.WaitForPage());
    QCOMPARE(h.form->windowTitle(), QString("Победа"));

    h.modal.Expect(h.map, [&] { Pick(h.map, 2); });
    h.modal.Expect(h.battle, [&] { PressUntilDecided(h.battle); });
    ExpectKeysChoose(h);  // after the battle
    QVERIFY(h.WaitForPage());
    const QString afterMap = h.form->windowTitle();
    QVERIFY2(afterMap == "Район взят" || afterMap == "Район потерян", qPrintable(afterMap));

    bool mapAgain = false;
    h.modal.Expect(h.map, [&] {
      mapAgain = true;
      h.map->close();
    });
    ExpectKeysChoose(h);  // after the map and the battle for its region
    QVERIFY(h.WaitForPage());
    QVERIFY(mapAgain);
  }
};

QTEST_MAIN(FocusReturnTest)
#include "focus_return_test.moc"
