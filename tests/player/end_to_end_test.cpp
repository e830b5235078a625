// SPDX-License-Identifier: MIT
// The program as a reader meets it: the reading, battle and map windows wired as main() wires
// them, played through real clicks from a page through a battle and a campaign turn to the
// next page, with the save file and the battle log on disk.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <filesystem>
#include "core/cp1251.h"
#include "map/conquest_rules.h"
#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"
#include "player/reading/text_box.h"
#include "player_harness.h"

namespace {

QString Title(PlayerHarness& h) {
  return h.form->windowTitle();
}

// Presses "Начать бой" and then the main button again and again, never rerolling, until the
// battle is decided and its window closes. Returns the number of presses.
int PressUntilDecided(TForm2* battle) {
  auto* button = Child<QPushButton>(battle, "Button2");
  int presses = 0;
  while (battle->isVisible() && presses < 100) {
    QTest::mouseClick(button, Qt::LeftButton);
    ++presses;
  }
  return presses;
}

QString Field(QWidget* window, const char* name) {
  return Child<QLineEdit>(window, name)->text();
}

// Plays a battle to its end as a reader who goes for power would: rerolls every die that
// is neither a four nor a six, converts nothing, and keeps any twos in defence. Returns the
// number of presses.
int PlayForPower(TForm2* battle) {
  auto* button = Child<QPushButton>(battle, "Button2");
  auto* edit = Child<QLineEdit>(battle, "LabeledEdit1");
  int presses = 0;
  while (battle->isVisible() && presses < 100) {
    QString request;
    if (button->text() == "Переброс") {
      const QString dice = Field(battle, "PlayerCombo");
      for (int i = 0; i < dice.size(); ++i) {
        if (dice[i] == u'+') {
          ++i;  // a bonus die, "+6", cannot be rerolled
        } else if (dice[i] != u'4' && dice[i] != u'6') {
          request += dice[i];
        }
      }
    }
    edit->setText(request);  // left there, it would be the next turn's request
    QTest::mouseClick(button, Qt::LeftButton);
    ++presses;
  }
  return presses;
}

QStringList LogLines(const PlayerHarness& h) {
  const QString text = QString::fromStdU16String(DecodeCp1251(h.Log()));
  QStringList lines = text.split("\r\n");
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The two battles of the fixture story with seed 1, as Log.txt holds them: the counts of both
// sides after every press (a story enemy never searches, so no plan lines).
const QStringList kCampBattle = {
    "Количество кубиков у человека:", "201012", "Количество кубиков у бота:", "010201",
    "Количество кубиков у человека:", "201012", "Количество кубиков у бота:", "010201",
    "Количество кубиков у человека:", "113011", "Количество кубиков у бота:", "000101",
    "Количество кубиков у человека:", "113011", "Количество кубиков у бота:", "000101",
    "Количество кубиков у человека:", "011212", "Количество кубиков у бота:", "010101",
    "Количество кубиков у человека:", "011212", "Количество кубиков у бота:", "010101",
    "Количество кубиков у человека:", "111112", "Количество кубиков у бота:", "010201"};
const QStringList kRegionBattle = {
    "Количество кубиков у человека:", "201012", "Количество кубиков у бота:", "200111",
    "Количество кубиков у человека:", "201012", "Количество кубиков у бота:", "200111",
    "Количество кубиков у человека:", "013001", "Количество кубиков у бота:", "200002",
    "Количество кубиков у человека:", "013001", "Количество кубиков у бота:", "200002",
    "Количество кубиков у человека:", "011101", "Количество кубиков у бота:", "200111",
    "Количество кубиков у человека:", "011101", "Количество кубиков у бота:", "200111",
    "Количество кубиков у человека:", "110110", "Количество кубиков у бота:", "200112"};

std::string Cp1251Lines(const QStringList& lines) {
  std::string bytes;
  for (const QString& line : lines) bytes += EncodeCp1251(line.toStdU16String()) + "\r\n";
  return bytes;
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void PageBattleAndCampaignTurnToTheNextPage();
  void TestModesActOnBothWindows();
  void SavedPageLeadsStraightIntoABattle();
  void SavedPageLeadsStraightOntoTheMap();
  void BattleOpensWithoutANestedLoop();
  void BattleLeadsStraightIntoTheNextBattle();
  void DemoStoryPlaysThrough();
};

// From the first page into a battle with a story enemy, played by presses; then through the
// gate onto the map, a pick by label clicks, the battle for that region, and its page. The
// next visit of the map shows the capture; leaving it without a pick ends the program.
void EndToEndTest::PageBattleAndCampaignTurnToTheNextPage() {
  PlayerHarness h("player_wired");
  QVERIFY(h.Start());
  QCOMPARE(Title(h), QString("Лагерь"));
  QCOMPARE(h.Log(), std::string());  // created empty at start

  QString enemy, score;
  int presses = 0;
  auto battle = [&] {
    QVERIFY(h.battle->isVisible());
    QCOMPARE(h.battle->windowTitle(), QString("Окно битвы"));
    QTest::mouseClick(Child<QPushButton>(h.battle, "Button2"), Qt::LeftButton);
    enemy = Field(h.battle, "BotCombo");
    score = Field(h.battle, "ManTablo");
    presses = 1 + PressUntilDecided(h.battle);
  };
  h.modal.Expect(h.battle, battle);
  Choose(h, 1);  // "В бой"
  QVERIFY(h.modal.Done());
  QCOMPARE(enemy, QString("(2)446"));  // the dice the script fixed, its two defending
  QCOMPARE(score, QString("5"));       // the page's head start
  QCOMPARE(presses, 7);                // throw, reroll and final combination, three times
  QCOMPARE(Title(h), QString("Победа"));
  QVERIFY(h.campaign.Win);
  QCOMPARE(h.model.ScoreMan, 5);  // the next page's head start, after the battle's reset
  QCOMPARE(h.Save(), std::string("2\r\n0\r\n5\r\n0\r\n\r\n\r\n"));
  QCOMPARE(h.Log(), Cp1251Lines(kCampBattle));

  // "В поход": the gate raises Level to 10, so the map opens.
  QString turns;
  h.modal.Expect(h.map, [&] {
    QCOMPARE(h.map->windowTitle(), QString("Карта страны"));
    turns = TurnsLabel(h.map);
    Pick(h.map, 20);  // nothing held yet: any region may be picked
  });
  h.modal.Expect(h.battle, battle);
  Choose(h, 1);
  QVERIFY(h.modal.Done());
  QCOMPARE(turns, QString("Осталось ходов: 7"));
  QCOMPARE(TurnsLabel(h.map), QString("Осталось ходов: 6"));
  QCOMPARE(enemy, QString("11456"));  // region 20's combination 51416, sorted
  QCOMPARE(Title(h), QString("Район взят"));
  QCOMPARE(h.model.Blocks[6].Format, uint8_t{bfBattle});
  QCOMPARE(h.model.Blocks[6].Title, std::u16string(u"51416"));
  QCOMPARE(h.Save(), std::string("9\r\n10\r\n5\r\n0\r\n\r\n\r\n"));
  QCOMPARE(h.Log(), Cp1251Lines(kCampBattle + kRegionBattle));

  // "К карте": the won region is the reader's now, in red. A pick that borders none of the
  // reader's regions is refused; closing the map without a pick ends the program.
  QColor won;
  bool refusedStaysOpen = false;
  h.modal.Expect(h.map, [&] {
    turns = TurnsLabel(h.map);
    won = Colour(RegionLabel(h.map, 20));
    Pick(h.map, 1);
    refusedStaysOpen = h.map->isVisible();
    h.map->close();
  });
  Choose(h, 1);
  QVERIFY(h.modal.Done());
  QCOMPARE(turns, QString("Осталось ходов: 6"));
  QCOMPARE(won, QColor(255, 0, 0));
  QVERIFY(refusedStaysOpen);
  QCOMPARE(h.campaign.Regions[1], std::vector<uint8_t>{20});
  QVERIFY(h.form->Closed());
  QVERIFY(!h.form->isVisible());
  QCOMPARE(Title(h), QString("Район взят"));
  QCOMPARE(h.Save(), std::string("9\r\n10\r\n5\r\n0\r\n\r\n\r\n"));  // nothing presented
  QCOMPARE(h.errors.Messages, QStringList());
}

// "ruvex": battles are won without the battle window; "tombar": the map takes any pick, also
// the reader's own region and one far from theirs.
void EndToEndTest::TestModesActOnBothWindows() {
  PlayerHarness h("player_wired");
  QVERIFY(h.Start());
  Command(h, "ruvex");
  Choose(h, 1);  // a battle block: no window expected
  QCOMPARE(Title(h), QString("Победа"));

  Command(h, "tombar");
  for (int region : {20, 20, 1}) {
    h.modal.Expect(h.map, [&h, region] { Pick(h.map, region); });
    Choose(h, 1);  // "В поход", then "К карте"
    QVERIFY(h.modal.Done());
    QCOMPARE(Title(h), QString("Район взят"));
    QCOMPARE(int(h.campaign.NextStation), region);
  }
  QCOMPARE(h.modal.Shown(), 3);  // three maps, no battle
  QCOMPARE(TurnsLabel(h.map), QString("Осталось ходов: 4"));
  // Region 20 was taken twice, and counts twice.
  QCOMPARE(h.campaign.Regions[1], (std::vector<uint8_t>{20, 20}));
  QCOMPARE(h.Log(), std::string());
  QCOMPARE(h.errors.Messages, QStringList());

  // With both modes off, the reader's own region is refused again and the battle is fought.
  Command(h, "");
  bool ownRefused = false;
  h.modal.Expect(h.map, [&] {
    Pick(h.map, 20);
    ownRefused = h.map->isVisible();
    Pick(h.map, 21);  // its list names 20
  });
  h.modal.Expect(h.battle, [&] { h.battle->close(); });
  Choose(h, 1);
  QVERIFY(h.modal.Done());
  QVERIFY(ownRefused);
  QCOMPARE(Title(h), QString("Район потерян"));
  QCOMPARE(h.campaign.Regions[1], (std::vector<uint8_t>{20, 20, 1}));
}

// The battle window exists before the first page: a saved battle block runs at start.
// Closed before the battle is decided, it is lost.
void EndToEndTest::SavedPageLeadsStraightIntoABattle() {
  PlayerHarness h("player_wired");
  h.dir.Write("save.txt", "1\r\n0\r\n5\r\n");
  h.modal.Expect(h.battle, [&] {
    QTest::mouseClick(Child<QPushButton>(h.battle, "Button2"), Qt::LeftButton);
    QCOMPARE(Field(h.battle, "ManTablo"), QString("5"));  // the saved scores
    h.battle->close();
  });
  QVERIFY(h.Start());
  QVERIFY(h.modal.Done());
  QCOMPARE(Title(h), QString("Поражение"));
  QVERIFY(!h.campaign.Win);
  QVERIFY(h.form->isVisible());
  QCOMPARE(h.Save(), std::string("3\r\n0\r\n0\r\n0\r\n\r\n\r\n"));
  QCOMPARE(LogLines(h), kCampBattle.mid(0, 4));
}

// A saved map block with Level 10 shows the map at start; leaving it without a pick ends the
// program before the reading window is ever shown, and nothing is saved.
void EndToEndTest::SavedPageLeadsStraightOntoTheMap() {
  PlayerHarness h("player_wired");
  h.dir.Write("save.txt", "5\r\n10\r\n");
  h.modal.Expect(h.map, [&] { h.map->close(); });
  QVERIFY(h.Start());
  QVERIFY(h.modal.Done());
  QVERIFY(h.form->Closed());
  QVERIFY(!h.form->isVisible());
  QCOMPARE(h.Save(), std::string("5\r\n10\r\n"));
  QCOMPARE(h.errors.Messages, QStringList());
}

// A choice that leads into a battle returns at once, the battle window open application-modal:
// its steps are played from the test's own waiting, not from a loop inside the click, and the
// reading window takes no click or key from the window system until the battle is over.
void EndToEndTest::BattleOpensWithoutANestedLoop() {
  PlayerHarness h("player_wired");
  QVERIFY(h.Start());
  QVERIFY(QTest::qWaitForWindowExposed(h.form));
  QWindow* reading = h.form->windowHandle();
  const QPoint secondChoice = h.ui.Labels[1]->geometry().center();

  int loopLevel = -1;
  bool blocked = false;
  h.modal.Expect(h.battle, [&] {
    loopLevel = QThread::currentThread()->loopLevel();
    QTest::mouseClick(reading, Qt::LeftButton, {}, secondChoice);  // "В поход"
    QTest::keyClick(reading, Qt::Key_2);
    blocked = h.battle->isVisible() && h.app.Session.State() == SessionState::Battle &&
              Title(h) == "Лагерь" && h.errors.Messages.isEmpty();
    h.battle->close();
  });
  Click(h.ui.Labels[0]);  // "В бой"
  QVERIFY(h.battle->isVisible());
  QCOMPARE(QApplication::activeModalWidget(), h.battle);
  QCOMPARE(h.battle->windowModality(), Qt::ApplicationModal);
  QCOMPARE(h.app.Session.State(), SessionState::Battle);
  QCOMPARE(h.modal.Shown(), 0);  // not played yet: the click came back first
  QCOMPARE(Title(h), QString("Лагерь"));

  QVERIFY(h.WaitForPage());
  QCOMPARE(loopLevel, 0);
  QVERIFY(blocked);
  QCOMPARE(Title(h), QString("Поражение"));
  // The same way in, the click reaches the reading window now.
  QTest::mouseClick(reading, Qt::LeftButton, {}, h.ui.Labels[0]->geometry().center());
  QCOMPARE(Title(h), QString("Лагерь"));
  QCOMPARE(h.errors.Messages, QStringList());
}

// A battle block whose end leads to another battle block: the window closes, tells the end,
// and opens again for the second battle only once the first has been answered, its scores
// fresh. Log.txt holds both battles, the first exactly as in the wired story.
void EndToEndTest::BattleLeadsStraightIntoTheNextBattle() {
  PlayerHarness h("player_battles");
  QVERIFY(h.Start());
  QString firstEnemy, firstScore, secondEnemy, secondScore;
  int told = 0;
  bool hiddenAtTheEnd = false;
  bool stillFirst = false;
  h.modal.Expect(h.battle, [&] {
    auto* button = Child<QPushButton>(h.battle, "Button2");
    QSignalSpy ended(h.battle, &TForm2::BattleEnded);
    Click(button);
    firstEnemy = Field(h.battle, "BotCombo");
    for (int presses = 0; presses < 100 && ended.isEmpty(); ++presses) Click(button);
    told = static_cast<int>(ended.size());
    hiddenAtTheEnd = !h.battle->isVisible();
    stillFirst = h.app.Session.State() == SessionState::Battle && h.model.CurrentBlock == 1;
    firstScore = Field(h.battle, "ManTablo") + ":" + Field(h.battle, "BotTablo");
  });
  h.modal.Expect(h.battle, [&] {
    Click(Child<QPushButton>(h.battle, "Button2"));
    secondEnemy = Field(h.battle, "BotCombo");
    secondScore = Field(h.battle, "ManTablo") + ":" + Field(h.battle, "BotTablo");
    h.battle->close();  // given up: lost
  });
  Choose(h, 1);
  QVERIFY(h.modal.Done());
  QCOMPARE(h.modal.Shown(), 2);
  QCOMPARE(told, 1);
  QVERIFY(hiddenAtTheEnd);
  QVERIFY(stillFirst);
  QCOMPARE(firstEnemy, QString("(2)446"));
  QVERIFY(firstScore != "0:0");
  QCOMPARE(secondEnemy, QString("1456"));
  QCOMPARE(secondScore, QString("0:0"));
  QCOMPARE(Title(h), QString("Вторая битва проиграна"));
  QCOMPARE(LogLines(h).mid(0, static_cast<int>(kCampBattle.size())), kCampBattle);
  QCOMPARE(LogLines(h).size(), kCampBattle.size() + 4);
  QCOMPARE(h.errors.Messages, QStringList());
}

// The region a reader picks on a turn: while holding nothing, one near the centre of the
// country; then one that borders theirs, free ones first, a different one each turn.
int NextPick(const Campaign& c, int turn) {
  static const int kCentre[] = {19, 14, 21, 12};
  if (c.Regions[1].empty()) return kCentre[turn % 4];
  std::vector<int> free, held;
  for (int r = 1; r <= kRegionCount; ++r) {
    const uint8_t host = c.Map[static_cast<size_t>(r)].Host;
    if (host == 1 || !FindNeighbor(c, r, 1)) continue;
    (host == 0 ? free : held).push_back(r);
  }
  const std::vector<int>& from = free.empty() ? held : free;
  return from[static_cast<size_t>(turn) % from.size()];
}

// The bundled story as one reading: the inscription read once, the fireflies' battle (a
// story enemy) won, the key bought, the cave's battle against the computer lost and then
// passed with the test panel, the gate to the map, seven picks with their battles, the
// campaign judged, down into the well's own story and back, the end, and the restart.
void EndToEndTest::DemoStoryPlaysThrough() {
  PlayerHarness h(DEMO_DIR, QSize(1920, 1080), 12);
  QVERIFY(h.Start());
  const ReadingWindow& f = h.ui;
  QVERIFY(h.options.TextTimer);
  auto go = [&](int k, const QString& title) {
    QTest::mouseClick(f.Memo1->viewport(), Qt::LeftButton);  // no waiting for the typewriter
    Choose(h, k);
    QCOMPARE(h.errors.Messages, QStringList());
    QCOMPARE(Title(h), title);
  };
  QString enemy;
  auto fight = [&](int k, const QString& title) {
    h.modal.Expect(h.battle, [&] {
      QTest::mouseClick(Child<QPushButton>(h.battle, "Button2"), Qt::LeftButton);
      enemy = Field(h.battle, "BotCombo");
      PlayForPower(h.battle);
    });
    go(k, title);
    QVERIFY(h.modal.Done());
  };

  QCOMPARE(Title(h), QString("Перекрёсток"));
  go(1, "Камень у дороги");  // read once: the choice is gone afterwards
  go(1, "Перекрёсток");
  QCOMPARE(Visible(f.Labels),
           (QStringList{"Свернуть в лес", "Подняться к башне", "Войти в пещеру", "Начать заново"}));
  go(3, "Запертая дверь");
  go(1, "Перекрёсток");
  go(2, "Башня хранителя");
  go(1, "Пустые карманы");
  go(1, "Лес светлячков");
  fight(1, "Полные карманы");
  QCOMPARE(enemy, QString("1(2)46"));   // the dice the story fixed for the fireflies
  QCOMPARE(h.model.Variables[2].N, 5);  // Gold
  go(2, "Перекрёсток");
  go(2, "Башня хранителя");
  go(1, "Старый ключ");
  go(1, "Перекрёсток");
  go(3, "Пещера");
  QCOMPARE(h.model.ScoreMan, 3);  // creeping up on it gives a head start
  fight(1, "Бегство");
  QCOMPARE(enemy.size(), 6);  // the computer throws six dice of its own
  go(1, "Пещера");
  Command(h, "ruvex");
  go(1, "Сокровище");  // no battle window
  Command(h, "");

  // The gate raises Level to 10; then seven picks, each followed by its battle.
  const int picks[] = {19, 14, 18, 20, 22, 23, 25};
  const bool wins[] = {true, true, true, true, false, true, true};
  for (int turn = 0; turn < 7; ++turn) {
    QString turns;
    h.modal.Expect(h.map, [&] {
      turns = TurnsLabel(h.map);
      QCOMPARE(NextPick(h.campaign, turn), picks[turn]);
      Pick(h.map, picks[turn]);
    });
    fight(1, wins[turn] ? "Земля взята" : "Отступление");
    QCOMPARE(turns, QString("Осталось ходов: %1").arg(7 - turn));
    QCOMPARE(h.model.Variables[1].N, 10);
  }
  go(1, "Королевство ваше");  // judged without the map: six regions against fewer
  QCOMPARE(h.campaign.Turns, uint8_t{7});
  QVERIFY(h.campaign.Regions[1].empty());
  QCOMPARE(Colour(RegionLabel(h.map, 19)), QColor(0, 0, 0));

  // The well is a story of its own in a sub-folder; "/.." leads back up, where the story
  // resumes at the page it saved.
  go(1, "Старый колодец");
  const std::filesystem::path cwd = std::filesystem::current_path();
  QCOMPARE(h.app.Session.Folder(), h.folder / "well");
  go(1, "Подземное озеро");
  go(1, "Желание");
  go(1, "Королевство ваше");
  QVERIFY(std::filesystem::equivalent(h.app.Session.Folder(), h.folder));
  QCOMPARE(std::filesystem::current_path(), cwd);  // never entered
  QCOMPARE(h.dir.Read("well/save.txt"),
           std::string("3\r\n0\r\n0\r\n0\r\nlake.png\r\ndrops.wav\r\nWish:=1;\r\n"));
  QCOMPARE(h.model.Variables[1].N, 10);  // the saved Level of this story
  go(2, "Конец");
  QCOMPARE(Visible(f.Labels), QStringList{"Начать заново"});

  QTest::mouseClick(f.Labels[5], Qt::LeftButton);
  QCOMPARE(Title(h), QString("Перекрёсток"));
  QCOMPARE(h.model.Variables[1].N, 0);
  QCOMPARE(h.model.Variables[2].N, 0);
  QCOMPARE(h.model.Variables[3].N, 0);
  QCOMPARE(h.Save(), std::string("0\r\n0\r\n0\r\n0\r\nroad.jpg\r\ntheme.wav\r\n"));
  QCOMPARE(h.sound.Calls, (QStringList{"play theme.wav", "play cave.wav", "play theme.wav",
                                       "play wind.wav", "stop", "play theme.wav", "play cave.wav",
                                       "play theme.wav", "play wind.wav", "play theme.wav",
                                       "play well/drops.wav", "play theme.wav"}));
  QCOMPARE(h.errors.Messages, QStringList());
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
