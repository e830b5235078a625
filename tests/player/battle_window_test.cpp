// SPDX-License-Identifier: MIT
// The battle window with real clicks: it passes the presses to the battle session, shows what
// the session shows, keeps presses from nesting while the bot searches, and hands the outcome
// back when it closes.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_session.h"
#include "core/cp1251.h"
#include "core/random_source.h"
#include "core/story_model.h"
#include "player/battle/battle_window.h"
#include "player/battle/dice_faces.h"
#include "player/messages/confirm.h"
#include "support/temp_dir.h"
#include "widget_support.h"

namespace {

using Lines = std::vector<std::u16string>;

QString Q(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

QStringList QLines(const Lines& lines) {
  QStringList list;
  for (const auto& line : lines) list << Q(line);
  return list;
}

const std::u16string kMan = u"Количество кубиков у человека:";
const std::u16string kBot = u"Количество кубиков у бота:";
const std::u16string kTree = u"Дерево исходов:";
const QString kRerollCaption = QStringLiteral("Какие цифры перебрасываем");
const QString kConversionCaption =
    QStringLiteral("Конверсия(первая цифра что конвертируем , вторая - во что)");

// What the man sees after a press, as literal texts.
struct Seen {
  int stage;
  std::u16string player, bot, manTablo, botTablo, button2;
  bool button3;
  Lines memo;
};

}  // namespace

class BattleWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir;
  StoryModel model;
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<BattleSession> session;
  RecordingReporter errors;
  std::unique_ptr<TForm2> window;
  bool ranWhileBusy = false;

  template <class T>
  T* Child(const char* name) const {
    return ::Child<T>(window.get(), QString::fromLatin1(name));
  }
  QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(name); }
  QStringList MemoLines() const {
    const QString text = Child<QPlainTextEdit>("Memo1")->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
  }
  void Press() { QTest::mouseClick(Child<QPushButton>("Button2"), Qt::LeftButton); }
  void Convert() { QTest::mouseClick(Child<QPushButton>("Button3"), Qt::LeftButton); }
  void Type(const QString& text) { Edit("LabeledEdit1")->setText(text); }
  std::string LogBytes() const { return dir->Read("Log.txt"); }

  // Opens the battle, which returns at once with the window shown application-modal, and runs
  // the steps on it; closes the window afterwards if the steps left it open. The outcome is
  // what the window told once, when it closed.
  bool Play(const std::u16string& botString, const std::function<void()>& steps) {
    QSignalSpy ended(window.get(), &TForm2::BattleEnded);
    window->OpenBattle(botString);
    if (!window->isVisible() || QApplication::activeModalWidget() != window.get()) {
      QTest::qFail("the battle window is not shown modally", __FILE__, __LINE__);
    }
    steps();
    if (window->isVisible()) window->close();
    if (ended.size() != 1) {
      QTest::qFail(qPrintable(QString("the end was told %1 times").arg(ended.size())), __FILE__,
                   __LINE__);
      return false;
    }
    return ended[0][0].toBool();
  }

  // Presses the main button until the battle is decided, attacking with one two.
  int PressUntilDecided() {
    Child<QSpinBox>("SpinEdit1")->setValue(1);
    auto* button = Child<QPushButton>("Button2");
    int presses = 0;
    while (window->isVisible() && button->isEnabled() && presses < 100) {
      Press();
      ++presses;
    }
    return presses;
  }

  // What the window last said to a screen reader.
  QString Announced() const { return window->property("spokenLine").toString(); }

  // Runs `during` from inside the event pump of the next press's bot search.
  void DuringNextSearch(std::function<void()> during) {
    ranWhileBusy = false;
    QTimer::singleShot(0, window.get(), [this, during] {
      ranWhileBusy = session->Busy();
      during();
    });
  }

  // Every widget shows exactly the session's view (the request edit aside: the reader types
  // there).
  void ExpectShown() {
    const BattleView& v = session->View();
    QCOMPARE(Edit("PlayerCombo")->text(), Q(v.PlayerCombo));
    QCOMPARE(Edit("BotCombo")->text(), Q(v.BotCombo));
    QCOMPARE(Edit("ManTablo")->text(), Q(v.ManTablo));
    QCOMPARE(Edit("BotTablo")->text(), Q(v.BotTablo));
    QCOMPARE(Child<QLabel>("LabeledEdit1Label")->text(), Q(v.LabeledEdit1Caption));
    QCOMPARE(Child<QPushButton>("Button2")->text(), Q(v.Button2Caption));
    QCOMPARE(!Child<QPushButton>("Button3")->isHidden(), v.Button3Visible);
    QCOMPARE(Child<QSpinBox>("SpinEdit1")->isReadOnly(), v.SpinEdit1ReadOnly);
    QCOMPARE(MemoLines(), QLines(v.Memo1));
    QCOMPARE(Child<QLabel>("Label2")->text(), Q(v.Label2));
    QCOMPARE(Child<QTimer>("Timer1")->isActive(), v.Timer1Enabled);
    QCOMPARE(Child<DiceFaces>("PlayerDice")->Dice(), DiceOfField(v.PlayerCombo));
    QCOMPARE(Child<DiceFaces>("BotDice")->Dice(), DiceOfField(v.BotCombo));
  }

  void Expect(const Seen& e) {
    ExpectShown();
    QCOMPARE(session->State().GameStage, e.stage);
    QCOMPARE(Edit("PlayerCombo")->text(), Q(e.player));
    QCOMPARE(Edit("BotCombo")->text(), Q(e.bot));
    QCOMPARE(Edit("ManTablo")->text(), Q(e.manTablo));
    QCOMPARE(Edit("BotTablo")->text(), Q(e.botTablo));
    QCOMPARE(Child<QPushButton>("Button2")->text(), Q(e.button2));
    QCOMPARE(!Child<QPushButton>("Button3")->isHidden(), e.button3);
    QCOMPARE(Child<QLabel>("LabeledEdit1Label")->text(),
             e.button3 ? kConversionCaption : kRerollCaption);
    QCOMPARE(MemoLines(), QLines(e.memo));
  }

 private slots:
  void initTestCase() {
    // The search clock uses the reader's decimal separator.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }

  void init() {
    dir = std::make_unique<TempDir>();
    model = StoryModel{};
    random = std::make_unique<RandomSource>(52);
    session = std::make_unique<BattleSession>(model, *random, dir->File("Log.txt"));
    errors.Messages.clear();
    window = std::make_unique<TForm2>(*session, errors);
  }

  void cleanup() {
    window.reset();
    session.reset();
    random.reset();
    dir.reset();
  }

  void createsTheLogAndLaysOutTheWindow() {
    QCOMPARE(window->windowTitle(), QString("Окно битвы"));
    QCOMPARE(window->size(), QSize(680, 350));
    QVERIFY(QFileInfo::exists(QString::fromStdString(dir->File("Log.txt"))));
    QCOMPARE(LogBytes(), std::string());
    QVERIFY(errors.Messages.isEmpty());

    QCOMPARE(Child<QPushButton>("Button2")->text(), QString("Начать бой"));
    QCOMPARE(Child<QPushButton>("Button3")->text(), QString("Конверсия"));
    QVERIFY(Child<QPushButton>("Button3")->isHidden());
    QCOMPARE(Child<QLabel>("LabeledEdit1Label")->text(),
             QString("Конверсия(первая цифра что конвертируем , вторая - во что)/Переброс"));
    QCOMPARE(Child<QLabel>("PlayerComboLabel")->text(), QString("Ваша комбинация"));
    QCOMPARE(Child<QLabel>("Label1")->text(), QString("Кубиков в атаку"));
    QCOMPARE(Child<QLabel>("Label2")->text(), QString("0.0"));
    auto* spin = Child<QSpinBox>("SpinEdit1");
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 12);
    QCOMPARE(spin->value(), 0);
    QVERIFY(spin->isReadOnly());
    QCOMPARE(Child<QTimer>("Timer1")->interval(), 500);
    QVERIFY(!Child<QTimer>("Timer1")->isActive());
    ExpectShown();

    // Whatever font the system falls back to, nothing is cut off by the window's edge or
    // covered by another component, with either caption of the request edit.
    for (const QString& caption :
         {Child<QLabel>("LabeledEdit1Label")->text(), kConversionCaption, kRerollCaption}) {
      auto* label = Child<QLabel>("LabeledEdit1Label");
      label->setText(caption);
      label->adjustSize();
      const auto widgets = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (QWidget* a : widgets) {
        QVERIFY2(window->rect().contains(a->geometry()), qPrintable(a->objectName()));
        for (QWidget* b : widgets) {
          if (a == b) continue;
          QVERIFY2(!a->geometry().intersects(b->geometry()),
                   qPrintable(a->objectName() + " covers " + b->objectName()));
        }
      }
    }
  }

  // The seed-52 battle of the session's own tests, played by clicks: an invalid request,
  // a conversion, the bot answering and then leading, and the man winning 12 to 2. Clicks that
  // arrive while the bot searches are ignored, and text typed meanwhile stays in the edit.
  void wholeBattleWithRealClicks() {
    auto* spin = Child<QSpinBox>("SpinEdit1");
    const Lines firstTurn = {u"Ход человека", u"Ваше комбо:", u"11255", u"Итоговое комбо машины:",
                             u"1(2)466"};
    Lines secondTurn = firstTurn;
    secondTurn.insert(secondTurn.end(), {u"Ход машины", u"Итоговое комбо машины:", u"145"});

    const bool won = Play(u"", [&] {
      spin->setValue(1);
      Press();  // throw: the man holds more ones and moves first
      Expect({3, u"112355", u"134445", u"0", u"0", u"Переброс", false, {}});
      QVERIFY(spin->isReadOnly());

      Type("8");  // no face 8: the edit is cleared, the phase stays
      Press();
      QCOMPARE(Edit("LabeledEdit1")->text(), QString());
      Expect({3, u"112355", u"134445", u"0", u"0", u"Переброс", false, {}});

      DuringNextSearch([&] {
        auto* timer = Child<QTimer>("Timer1");
        QVERIFY(timer->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(Child<QLabel>("Label2")->text(), QString("0,5"), 5000);
        Type("34");
        Press();
        Convert();
      });
      Press();  // reroll nothing; the bot rerolls knowing that
      QVERIFY(ranWhileBusy);
      Expect({1, u"112355", u"113466", u"0", u"0", u"Следующий ход", true, {u"Ход человека"}});
      QCOMPARE(Edit("LabeledEdit1")->text(), QString("34"));
      QVERIFY(!spin->isReadOnly());
      QCOMPARE(Child<QLabel>("Label2")->text(), QString("0,5"));  // the clock keeps its value

      Convert();  // the only three is spent, nothing left to convert
      QCOMPARE(Edit("PlayerCombo")->text(), QString("11255"));
      QCOMPARE(Edit("LabeledEdit1")->text(), QString("34"));
      ExpectShown();

      DuringNextSearch([&] { Press(); });
      Press();  // one two into attack; the bot defends and scores 2, then leads the new turn
      QVERIFY(ranWhileBusy);
      Expect({3, u"12446+6+6", u"****", u"0", u"2", u"Переброс", false, firstTurn});
      QCOMPARE(Edit("LabeledEdit1")->text(), QString("34"));  // read as the next request

      Type("");
      Press();  // the bot leads with 1 4 5
      Expect({2, u"1244666", u"3445", u"0", u"2", u"Следующий ход", true, secondTurn});
      QVERIFY(window->isVisible());

      Press();  // the man's four-four-six-six-six scores 12
      QVERIFY(!window->isVisible());
    });

    QVERIFY(won);
    QVERIFY(errors.Messages.isEmpty());
    Expect({0, u"", u"", u"12", u"2", u"Начать бой", false, {}});
    QCOMPARE(Edit("LabeledEdit1")->text(), QString());
    QCOMPARE(model.ScoreMan, 0);
    QCOMPARE(model.ScoreBot, 0);
    QCOMPARE(spin->value(), 1);  // the attack spin keeps its value for the next battle

    // The ignored clicks left no trace in the log.
    const Lines log = {kMan, u"211020", kBot, u"101310", kMan,  u"211020",  kBot,  u"101310",
                       kMan, u"211020", kBot, u"101310", kTree, u"-110910", kMan,  u"110203",
                       kBot, u"100030", kMan, u"110203", kBot,  u"001210",  kTree, u"10-1900",
                       kMan, u"013001", kBot, u"003012"};
    std::string bytes;
    for (const auto& line : log) bytes += EncodeCp1251(line) + "\r\n";
    QCOMPARE(LogBytes(), bytes);
  }

  void presetScoresAreJudgedAtTheFirstPress_data() {
    QTest::addColumn<int>("man");
    QTest::addColumn<int>("bot");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("win");
    QTest::newRow("6:0 won") << 6 << 0 << true << true;
    QTest::newRow("3:7 lost") << 3 << 7 << true << false;
    QTest::newRow("6:6 goes on") << 6 << 6 << false << false;
  }
  void presetScoresAreJudgedAtTheFirstPress() {
    QFETCH(int, man);
    QFETCH(int, bot);
    QFETCH(bool, closes);
    QFETCH(bool, win);
    model.ScoreMan = man;
    model.ScoreBot = bot;
    bool closedByPress = false;
    const bool won = Play(u"", [&] {
      Press();
      closedByPress = !window->isVisible();
      ExpectShown();
    });
    QCOMPARE(closedByPress, closes);
    QCOMPARE(won, win);  // a battle still going on is lost by the close that follows
    QCOMPARE(Edit("ManTablo")->text(), QString::number(man));
    QCOMPARE(Edit("BotTablo")->text(), QString::number(bot));
    QCOMPARE(session->State().GameStage, 0);
    QCOMPARE(Child<QPushButton>("Button2")->text(), QString("Начать бой"));
  }

  // The close box mid-battle loses; Escape does not close; the next battle starts afresh
  // (with the fixed seed it throws the same dice again).
  void closingEarlyLoses() {
    bool escapeKeptItOpen = false;
    const bool won = Play(u"", [&] {
      Press();
      Press();
      QCOMPARE(session->State().GameStage, 1);
      QTest::keyClick(window.get(), Qt::Key_Escape);
      escapeKeptItOpen = window->isVisible();
      window->close();
    });
    QVERIFY(escapeKeptItOpen);
    QVERIFY(!won);
    QCOMPARE(session->State().GameStage, 0);
    Expect({0, u"", u"", u"0", u"0", u"Начать бой", false, {}});

    Play(u"", [&] {
      Press();
      Expect({3, u"112355", u"134445", u"0", u"0", u"Переброс", false, {}});
    });
  }

  // Nothing of an earlier battle shows when the next one opens: neither its scores, dice and
  // commentary, nor its attack count, nor its outcome; whether it was won or given up.
  void eachBattleStartsClean_data() {
    QTest::addColumn<bool>("givenUp");
    QTest::newRow("after a decided battle") << false;
    QTest::newRow("after a battle given up") << true;
  }
  void eachBattleStartsClean() {
    QFETCH(bool, givenUp);
    window->SetOutcomePause(1);
    Play(u"", [&] {
      PressUntilDecided();
      if (givenUp) {
        window->close();
        return;
      }
      QVERIFY(window->ShowsOutcome());
      QVERIFY(Edit("ManTablo")->text() != "0" || Edit("BotTablo")->text() != "0");
      QTest::qWait(5);
      QTest::keyClick(window.get(), Qt::Key_Space);
    });
    QCOMPARE(Child<QSpinBox>("SpinEdit1")->value(), 1);

    window->OpenBattle(u"");
    for (const char* field : {"PlayerCombo", "BotCombo", "ManTablo", "BotTablo"}) {
      QVERIFY2(Edit(field)->text().isEmpty(), field);
    }
    QCOMPARE(MemoLines(), QStringList());
    QCOMPARE(Child<QSpinBox>("SpinEdit1")->value(), 0);
    QCOMPARE(Child<QPushButton>("Button2")->text(), QString("Начать бой"));
    QVERIFY(Child<QPushButton>("Button2")->isEnabled());
    for (const char* line : {"Outcome", "OutcomeWhy", "OutcomeHint"}) {
      QVERIFY2(Child<QLabel>(line)->isHidden(), line);
    }
    ExpectShown();
    window->close();
  }

  // The outcome stays until the reader goes on, by a key or a click anywhere in the window;
  // no clock closes it, a lone modifier key does not count, and neither does input in the
  // first moment, which may be the deciding key repeated. It says how the last turn scored.
  void outcomeStaysUntilAKeyOrAClick_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a key") << true;
    QTest::newRow("a click") << false;
  }
  void outcomeStaysUntilAKeyOrAClick() {
    QFETCH(bool, byKey);
    window->SetOutcomePause(150);
    QSignalSpy ended(window.get(), &TForm2::BattleEnded);
    window->OpenBattle(u"");
    PressUntilDecided();
    QVERIFY(window->ShowsOutcome());
    QCOMPARE(Child<QLabel>("Outcome")->text(),
             QString("Победа %1:%2").arg(Edit("ManTablo")->text(), Edit("BotTablo")->text()));
    QCOMPARE(Child<QLabel>("Outcome")->text(), QString("Победа 12:2"));
    // The seed-52 battle's last turn: the man's four-four-six-six-six against the bot's lead.
    QCOMPARE(Child<QLabel>("OutcomeWhy")->text(), Q(session->View().LastTurn));
    QVERIFY(Child<QLabel>("OutcomeWhy")->text().startsWith("Последний ход: ваше комбо "));
    QVERIFY(Child<QLabel>("OutcomeWhy")->isVisible());
    QCOMPARE(Child<QLabel>("OutcomeHint")->text(), QString("Любая клавиша или щелчок — дальше"));

    QTest::keyClick(window.get(), Qt::Key_Return);  // the deciding key again, at once
    Press();
    QVERIFY(window->isVisible());
    QTest::qWait(400);  // longer than any pause: nothing closes it by time
    QVERIFY(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Shift);
    QVERIFY(window->isVisible());
    QCOMPARE(ended.size(), 0);
    QCOMPARE(session->State().GameStage, 0);  // the presses did not start the next battle

    if (byKey) {
      QTest::keyClick(Child<QWidget>("Memo1"), Qt::Key_1);
    } else {
      QTest::mouseClick(Child<QWidget>("Memo1")->findChild<QWidget*>("qt_scrollarea_viewport"),
                        Qt::LeftButton);
    }
    QVERIFY(!window->isVisible());
    QCOMPARE(ended.size(), 1);
    QVERIFY(ended[0][0].toBool());
    QVERIFY(!window->ShowsOutcome());
  }

  // The close box asks before giving the battle up, and Enter there keeps the battle.
  void surrenderQuestionDefaultsToNo() {
    window->Confirm = AskYesNo;
    QString offered;
    QString question;
    Play(u"", [&] {
      Press();
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        question = box->text();
        offered = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
      });
      window->close();
      QVERIFY(window->isVisible());
      QCOMPARE(session->State().GameStage, 3);
      window->Confirm = nullptr;
    });
    QCOMPARE(question, QString("Бой ещё не окончен. Сдаться? Бой будет проигран."));
    QCOMPARE(offered, QString("Нет"));
  }

  // A screen reader hears each throw and the outcome once, in short Russian words; Tab
  // reaches every field, each named by its caption, and the main button by what it does now.
  void screenReaderHearsTheBattle() {
    window->SetOutcomePause(1);
    window->OpenBattle(u"");
    QCOMPARE(Child<QPushButton>("Button2")->accessibleName(), QString("Начать бой"));
    Press();
    QCOMPARE(Announced(),
             QString("Вы: 1 1 2 3 5 5. Бот: 1 3 4 4 4 5. Счёт 0:0. Дальше: Переброс."));
    QCOMPARE(Child<QPushButton>("Button2")->accessibleName(), QString("Переброс"));
    PressUntilDecided();
    QVERIFY(Announced().startsWith("Победа 12:2. Последний ход: ваше комбо "));
    QVERIFY(Announced().endsWith("Любая клавиша или щелчок — дальше"));

    const char* const fields[][2] = {{"PlayerCombo", "Ваша комбинация"},
                                     {"BotCombo", "Комбинация бота"},
                                     {"ManTablo", "Ваши очки"},
                                     {"BotTablo", "Очки бота"},
                                     {"Memo1", "Ход битвы"}};
    for (const auto& field : fields) {
      auto* w = Child<QWidget>(field[0]);
      QVERIFY2(w->focusPolicy() & Qt::TabFocus, field[0]);
      QCOMPARE(w->accessibleName(), QString::fromUtf8(field[1]));
      if (auto* caption = window->findChild<QLabel*>(QString(field[0]) + "Label")) {
        QCOMPARE(caption->text(), w->accessibleName());
      }
    }
    QTest::qWait(5);
    QTest::keyClick(window.get(), Qt::Key_Space);
    QVERIFY(!window->isVisible());
  }

  // The rules are a text to read, which takes the keyboard, closes with Enter or Escape, and
  // goes when the battle closes.
  void rulesTakeTheKeyboardAndGoWithTheBattle() {
    window->OpenBattle(u"");
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      QTest::keyClick(window.get(), Qt::Key_F1);
      auto* help = window->findChild<QWidget*>("BattleHelp");
      QVERIFY(help != nullptr && help->isVisible());
      auto* rules = ::Child<QPlainTextEdit>(help, "BattleRules");
      QVERIFY(rules->isReadOnly());
      QVERIFY(rules->textInteractionFlags() & Qt::TextSelectableByKeyboard);
      QCOMPARE(help->focusWidget(), rules);
      QCOMPARE(rules->textCursor().position(), 0);
      QTest::keyClick(rules, key);
      QVERIFY(!help->isVisible());
      QVERIFY(window->isVisible());
    }
    QTest::mouseClick(Child<QPushButton>("HelpButton"), Qt::LeftButton);
    auto* help = Child<QWidget>("BattleHelp");
    QVERIFY(help->isVisible());
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!help->isVisible());
  }

  // A close that arrives while the bot searches lets the press finish, then loses.
  void closingWhileTheBotSearchesLosesAfterThePress() {
    bool stillPressing = false;
    const bool won = Play(u"", [&] {
      Press();
      DuringNextSearch([&] { window->close(); });
      Press();
      QVERIFY(ranWhileBusy);
      stillPressing = true;
    });
    QVERIFY(stillPressing);
    QVERIFY(!won);
    QVERIFY(!window->isVisible());
    QCOMPARE(session->State().GameStage, 0);
    ExpectShown();
    QCOMPARE(Child<QPushButton>("Button2")->text(), QString("Начать бой"));
  }

  void storyEnemyShowsItsDefendingTwosInBrackets() {
    Play(u"2234", [&] {
      Press();
      QCOMPARE(Edit("BotCombo")->text(), QString("(22)24"));
      QCOMPARE(Child<DiceFaces>("BotDice")->Dice().front().kind, DieFace::Defending);
      Press();  // it never rerolls
      QCOMPARE(Edit("BotCombo")->text(), QString("(22)24"));
      ExpectShown();
    });
    QVERIFY(errors.Messages.isEmpty());
  }

  // A log that cannot be written is a record lost, not a battle lost: each battle tells it
  // once, naming the file, and plays on to its end. Log.txt as a folder fails for root too.
  void battleGoesOnWhenTheLogCannotBeWritten_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("detail");
    QTest::newRow("read-only folder") << true << QString("File access denied");
    QTest::newRow("disk full") << false << QString("Disk full");
  }
  void battleGoesOnWhenTheLogCannotBeWritten() {
    QFETCH(bool, folder);
    QFETCH(QString, detail);
    if (!folder && !QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
    const std::string path = folder ? dir->File("Log.txt") : std::string("/dev/full");
    window.reset();
    if (folder) {
      std::filesystem::remove(path);
      std::filesystem::create_directory(path);
    }
    session = std::make_unique<BattleSession>(model, *random, path);
    window = std::make_unique<TForm2>(*session, errors);
    QVERIFY(errors.Messages.isEmpty());  // nothing said before a battle

    const QString told = "Не удалось записать журнал битвы в файл «" +
                         QString::fromStdString(path) + "»: " + detail +
                         ". Бой продолжается без журнала.";
    for (int battle = 1; battle <= 2; ++battle) {
      int presses = 0;
      Play(u"", [&] {
        Child<QSpinBox>("SpinEdit1")->setValue(1);
        while (window->isVisible() && presses < 100) {
          Press();
          ++presses;
        }
      });
      QVERIFY2(presses < 100, "the battle never ended");  // it closed itself when decided
      QVERIFY(presses > 2);
      QCOMPARE(session->State().GameStage, 0);
      QCOMPARE(errors.Messages, QStringList(battle, told));
    }
  }

  // A failing press reports its message and stops there; the window stays open and the next
  // press works.
  void failuresGoToTheReporter() {
    Play(u"12x", [&] {
      Press();
      QCOMPARE(errors.Messages,
               QStringList{"Комбинация противника «12x» может состоять только из цифр от 1 до 7"});
      QVERIFY(window->isVisible());
      ExpectShown();
      QCOMPARE(session->State().GameStage, 0);
      QCOMPARE(Edit("ManTablo")->text(), QString());  // stopped before the scores are shown
    });
    errors.Messages.clear();

    Play(u"", [&] {
      Press();
      Type("1x");
      Press();
      QCOMPARE(errors.Messages, QStringList{"'x' is not a valid integer value"});
      QCOMPARE(session->State().GameStage, 3);
      Type("");
      Press();
      QCOMPARE(session->State().GameStage, 1);
      Type("3");
      Convert();
      QCOMPARE(errors.Messages.size(), 2);
      QCOMPARE(errors.Messages.last(),
               QString("Для конверсии введите две цифры: что конвертируем и во что"));
      QCOMPARE(Edit("PlayerCombo")->text(), QString("112355"));  // nothing converted
      QVERIFY(window->isVisible());
    });
  }
};

QTEST_MAIN(BattleWindowTest)
#include "battle_window_test.moc"
