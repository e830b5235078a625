// SPDX-License-Identifier: MIT
// The map window with real clicks: region labels fill the edit, the capture label applies the
// allow test, and the window hands the region picked back (the story session takes it).

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <initializer_list>
#include <memory>

#include "map/conquest_rules.h"
#include "map/map_file.h"
#include "player/map/map_window.h"
#include "player/messages/confirm.h"
#include "widget_support.h"

namespace {

// In the fixture map regions 1 and 2 border each other and 3 borders 2; region 1's list
// also names 5, but 5's own list does not name 1.
const char* const kMap = FIXTURES_DIR "/map_window/map.txt";

QColor TextColor(const QLabel* label) {
  return label->palette().color(QPalette::WindowText);
}

}  // namespace

class MapWindowTest : public QObject {
  Q_OBJECT

 private:
  Campaign campaign;
  RecordingReporter errors;
  std::unique_ptr<TForm3> window;

  QLabel* Label(const QString& name) const {
    auto* label = window->findChild<QLabel*>(name);
    if (label == nullptr) qFatal("no label %s", qPrintable(name));
    return label;
  }
  QLineEdit* Edit() const { return window->findChild<QLineEdit*>("LabeledEdit1"); }
  void Click(const QString& name) { QTest::mouseClick(Label(name), Qt::LeftButton); }
  // The label that shows region r: its caption, not its component name, says the region.
  QLabel* Region(int r) const {
    const QString caption = QString("%1").arg(r, 2, 10, QChar('0'));
    for (int k = 1; k <= kRegionCount; ++k) {
      QLabel* label = Label(QString("Label%1").arg(k));
      if (label->text() == caption) return label;
    }
    qFatal("no label for region %d", r);
  }
  QString Announced() const { return window->property("spokenLine").toString(); }
  void Capture(const QString& text) {
    Edit()->setText(text);
    Click("Label35");
  }

 private slots:
  void init() {
    campaign = Campaign{};
    MapLoad(campaign, kMap);
    errors.Messages.clear();
    window = std::make_unique<TForm3>(campaign, errors);
  }
  void cleanup() { window.reset(); }

  void createsWithTurnsAndEmptyEdit() {
    QCOMPARE(window->windowTitle(), QString("Карта страны"));
    QCOMPARE(window->size(), QSize(746, 455));
    QCOMPARE(Label("Label34")->text(), QString("Осталось ходов: 7"));
    QCOMPARE(Label("Label35")->text(), QString("Захватить"));
    QVERIFY(Edit()->text().isEmpty());
    QCOMPARE(window->findChild<QLabel*>("LabeledEdit1Label")->text(), QString("Номер региона"));
    // Creation colours nothing: the numbers keep the window-text colour.
    QCOMPARE(TextColor(Label("Label1")), QPalette().color(QPalette::WindowText));
    QVERIFY(errors.Messages.isEmpty());
  }

  // The pictures are compiled in, and every number sits on land, not on the dark ground.
  void numbersSitOnTheMap() {
    const QPixmap frame = Label("Image2")->pixmap();
    QCOMPARE(frame.size(), QSize(750, 581));
    QVERIFY(frame.hasAlphaChannel());
    QLabel* map = Label("Image1");
    const QImage country = map->pixmap().toImage();
    QCOMPARE(country.size(), QSize(514, 287));
    QCOMPARE(map->geometry(), QRect(34, 26, 671, 401));
    for (int k = 1; k <= kRegionCount; ++k) {
      const QPoint centre = Label(QString("Label%1").arg(k))->geometry().center();
      const QPoint inMap((centre.x() - 34) * 514 / 671, (centre.y() - 26) * 287 / 401);
      const QColor land = country.pixelColor(inMap);
      QVERIFY2(land.red() == land.blue() && land.red() > 100,
               qPrintable(QString("Label%1").arg(k)));
    }
  }

  void regionClickCopiesCaption_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("edit");
    QTest::newRow("Label11 shows region 20") << QString("Label11") << QString("20");
    QTest::newRow("leading zero kept") << QString("Label3") << QString("03");
    QTest::newRow("Label33 shows region 13") << QString("Label33") << QString("13");
    QTest::newRow("Label13 shows region 11") << QString("Label13") << QString("11");
  }
  void regionClickCopiesCaption() {
    QFETCH(QString, label);
    QFETCH(QString, edit);
    window->show();
    Edit()->setText("99");
    Click(label);
    QCOMPARE(Edit()->text(), edit);
    QVERIFY(window->isVisible());
    QCOMPARE(campaign.ValidClose, false);
  }

  void capture_data() {
    QTest::addColumn<QList<int>>("reader");  // regions side 1 holds
    QTest::addColumn<QList<int>>("side2");
    QTest::addColumn<bool>("freeCapture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("picked");  // 0: refused
    using L = QList<int>;
    QTest::newRow("first pick, borders nothing") << L{} << L{} << false << QString("04") << 4;
    QTest::newRow("clicked caption with zero") << L{} << L{} << false << QString("03") << 3;
    QTest::newRow("neighbour of own region") << L{1} << L{} << false << QString("2") << 2;
    QTest::newRow("neighbour held by side 2") << L{1} << L{2} << false << QString("2") << 2;
    QTest::newRow("own region refused") << L{1} << L{} << false << QString("1") << 0;
    QTest::newRow("own list names it, its list does not")
        << L{1} << L{} << false << QString("5") << 0;
    QTest::newRow("far region of side 2 refused") << L{1} << L{6} << false << QString("6") << 0;
    QTest::newRow("free capture: own region") << L{1} << L{} << true << QString("1") << 1;
    QTest::newRow("free capture: far region of side 2")
        << L{1} << L{6} << true << QString("6") << 6;
    // Numbers outside the map never reach it, however free the pick is.
    QTest::newRow("0 refused on empty side") << L{} << L{} << false << QString("0") << 0;
    QTest::newRow("34 refused on empty side") << L{} << L{} << false << QString("34") << 0;
    QTest::newRow("255 refused") << L{} << L{} << false << QString("255") << 0;
    QTest::newRow("-1 refused") << L{} << L{} << false << QString("-1") << 0;
    QTest::newRow("258 refused, not wrapped to 2") << L{} << L{} << false << QString("258") << 0;
    QTest::newRow("free capture: 34 refused") << L{1} << L{} << true << QString("34") << 0;
  }
  void capture() {
    QFETCH(QList<int>, reader);
    QFETCH(QList<int>, side2);
    QFETCH(bool, freeCapture);
    QFETCH(QString, text);
    QFETCH(int, picked);
    for (int r : reader) PutRegion(campaign, *window, r, 1);
    for (int r : side2) PutRegion(campaign, *window, r, 2);
    campaign.FreeCaptureMode = freeCapture;
    window->show();

    Capture(text);

    QVERIFY(errors.Messages.isEmpty());
    if (picked != 0) {
      QCOMPARE(window->Picked(), std::optional<int>(picked));
      QVERIFY(!window->isVisible());
    } else {
      QCOMPARE(window->Picked(), std::nullopt);
      QVERIFY(window->isVisible());
      QCOMPARE(Edit()->text(), text);
    }
    // The window only hands the pick back: the campaign is the session's to change.
    QCOMPARE(int(campaign.NextStation), 0);
    QCOMPARE(int(campaign.Turns), 7);
    QCOMPARE(Label("Label34")->text(), QString("Осталось ходов: 7"));
    // The pick itself gives nothing to anyone: that waits for the battle.
    QCOMPARE(campaign.Regions[1].size(), size_t(reader.size()));
  }

  void pickOutsideAShortMapRefused() {
    campaign.Map.resize(12);  // a story map of regions 1..11 only
    window->show();
    Click("Label11");  // region 20
    Click("Label35");
    QCOMPARE(window->Picked(), std::nullopt);
    QVERIFY(window->isVisible());
    Click("Label3");
    Click("Label35");
    QCOMPARE(window->Picked(), std::optional<int>(3));
    QVERIFY(errors.Messages.isEmpty());
  }

  void badTextReportedWindowStays_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString("");
    QTest::newRow("letters") << QString("abc");
    QTest::newRow("trailing letter") << QString("1x");
  }
  void badTextReportedWindowStays() {
    QFETCH(QString, text);
    window->show();
    Capture(text);
    // Said in the window, not as a conversion error.
    QVERIFY(errors.Messages.isEmpty());
    QVERIFY(!Label("Refusal")->text().isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(window->Picked(), std::nullopt);
    QCOMPARE(Edit()->text(), text);
    // The window still works after the failed click.
    Click("Label11");
    Click("Label35");
    QCOMPARE(window->Picked(), std::optional<int>(20));
  }

  // The whole round as the reading window runs it, pick after pick: the window opens
  // application-modal and returns at once, and tells the pick once, when it closes.
  void picksAreHandedBackWhenTheWindowCloses() {
    QSignalSpy closed(window.get(), &TForm3::MapClosed);
    for (int turn = 1; turn <= 2; ++turn) {
      window->OpenMap();
      QVERIFY(window->isVisible());
      QCOMPARE(QApplication::activeModalWidget(), window.get());
      QCOMPARE(closed.size(), turn - 1);
      Click("Label11");
      Click("Label35");
      QVERIFY(!window->isVisible());
      QCOMPARE(closed.size(), turn);
      QCOMPARE(closed.last()[0].value<std::optional<int>>(), std::optional<int>(20));
    }
    // Between showings the edit keeps the last number.
    QCOMPARE(Edit()->text(), QString("20"));
  }

  void closingWithoutPickHandsBackNothing() {
    QSignalSpy closed(window.get(), &TForm3::MapClosed);
    window->OpenMap();
    Edit()->setText("2");
    // Escape must not close the map: leaving it without a pick ends the program.
    QTest::keyClick(Edit(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QCOMPARE(closed.size(), 0);
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed[0][0].value<std::optional<int>>(), std::nullopt);
    QCOMPARE(int(campaign.NextStation), 0);
    QCOMPARE(int(campaign.Turns), 7);
  }

  // The regions the reader may pick now are marked by the engine's own rule, the one in the
  // field more strongly; each region is a Tab stop named by number and owner, with its
  // neighbours, and the legend's counts are in its name.
  void allowedRegionsAreMarked() {
    PutRegion(campaign, *window, 1, 1);  // 2 borders 1; 5 is named by 1 but does not name it
    PutRegion(campaign, *window, 3, 2);
    window->OpenMap();
    const auto allowed = [&](int r) { return Region(r)->property("allowed").toBool(); };
    for (int r = 1; r <= kRegionCount; ++r) {
      QCOMPARE(allowed(r), PickAllowed(campaign, r));
      QCOMPARE(Region(r)->autoFillBackground(), allowed(r));
      QVERIFY(Region(r)->focusPolicy() & Qt::TabFocus);
    }
    QVERIFY(allowed(2));
    QVERIFY(!allowed(1) && !allowed(5) && !allowed(3));
    QCOMPARE(Region(2)->accessibleName(), QString("02, свободная, можно выбрать"));
    QCOMPARE(Region(2)->accessibleDescription(), QString("Соседи: 01, 03"));
    QCOMPARE(Region(1)->accessibleName(), QString("01, ваша"));
    QCOMPARE(Region(3)->accessibleName(), QString("03, зелёная"));
    QCOMPARE(Region(7)->accessibleDescription(), QString("Соседей нет"));
    QVERIFY(Label("MapLegend")->accessibleName().startsWith("Легенда карты. Ваши: 1. Зелёные: 1."));

    // Picked, by Tab and Enter as well as by a click, before the capture.
    const QColor allowedBack = Region(2)->palette().color(QPalette::Window);
    Region(2)->setFocus();
    QTest::keyClick(Region(2), Qt::Key_Return);
    QCOMPARE(Edit()->text(), QString("02"));
    QVERIFY(Region(2)->property("chosen").toBool());
    QVERIFY(Region(2)->palette().color(QPalette::Window) != allowedBack);
    QCOMPARE(Region(2)->frameShape(), QFrame::Box);
    QCOMPARE(Region(2)->accessibleName(), QString("02, свободная, можно выбрать, выбран"));
    Edit()->setText("5");  // a region that may not be picked is not marked as picked
    QVERIFY(!Region(5)->property("chosen").toBool());
    QVERIFY(!Region(2)->property("chosen").toBool());
    QCOMPARE(Region(2)->frameShape(), QFrame::NoFrame);

    // A region taken while the window was hidden changes the marks at the next showing.
    window->close();
    PutRegion(campaign, *window, 2, 1);
    window->OpenMap();
    QVERIFY(!allowed(2));
    QVERIFY(allowed(3));
    window->close();
  }

  // F1 and «?» explain the campaign in a box that Enter closes.
  void helpExplainsTheCampaign() {
    window->OpenMap();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (int way = 0; way < 2; ++way) {
      if (way == 0) {
        QTest::keyClick(Edit(), Qt::Key_F1);
      } else {
        QTest::mouseClick(window->findChild<QPushButton*>("HelpButton"), Qt::LeftButton);
      }
      auto* box = window->findChild<QMessageBox*>("MapHelp");
      QVERIFY(box != nullptr);
      QTRY_VERIFY(box->isVisible());
      for (const char* part : {"Захватить", "соседний", "жёлтым", "завершить программу"}) {
        QVERIFY2(box->text().contains(QString::fromUtf8(part)), part);
      }
      QTest::keyClick(box, Qt::Key_Return);
      QTRY_VERIFY(!box->isVisible());
    }
    QVERIFY(window->isVisible());
    window->close();
  }

  // Leaving the map without a pick ends the program: the question's default is «Нет».
  void leavingQuestionDefaultsToNo() {
    window->Confirm = AskYesNo;
    window->OpenMap();
    QString offered;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      offered = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
      QTest::keyClick(box, Qt::Key_Return);
    });
    window->close();
    QVERIFY(window->isVisible());
    QCOMPARE(offered, QString("Нет"));
    window->Confirm = nullptr;
    window->close();
  }

  // A screen reader hears the map's state when it opens, each refusal, and the pick.
  void screenReaderHearsTheMap() {
    PutRegion(campaign, *window, 1, 1);
    window->OpenMap();
    QCOMPARE(Announced(), QString("Карта страны. Регион 01 теперь ваш. Осталось ходов: 7. "
                                  "Можно выбрать: 02. F1 — как играть."));
    Capture("3");
    QCOMPARE(Announced(), QString("Регион 3 не граничит с вашими"));
    Capture("2");
    QVERIFY(!window->isVisible());
    QCOMPARE(Announced(), QString("Выбран регион 02, бой за него."));
  }

  void coloursFollowTheSides() {
    // Region numbers, not component names: region 20 is Label11, region 13 is Label33.
    window->SetRegionSide(20, 1);
    window->SetRegionSide(13, 2);
    window->SetRegionSide(11, 3);
    window->SetRegionSide(1, 0);
    QCOMPARE(TextColor(Label("Label11")), QColor(255, 0, 0));
    QCOMPARE(TextColor(Label("Label33")), QColor(0, 128, 0));
    QCOMPARE(TextColor(Label("Label13")), QColor(0, 0, 255));
    QCOMPARE(TextColor(Label("Label1")), QColor(0, 0, 0));
    // Numbers with no label are ignored.
    window->SetRegionSide(0, 1);
    window->SetRegionSide(34, 1);

    PutRegion(campaign, *window, 3, 1);
    QCOMPARE(TextColor(Label("Label3")), QColor(255, 0, 0));
    campaign.Turns = 2;
    ResetMap(campaign, *window);
    for (int k = 1; k <= kRegionCount; ++k) {
      QCOMPARE(TextColor(Label(QString("Label%1").arg(k))), QColor(0, 0, 0));
    }
    QCOMPARE(Label("Label34")->text(), QString("Осталось ходов: 7"));
  }
};

QTEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
