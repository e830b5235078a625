// SPDX-License-Identifier: MIT
// The player for a reader without a mouse, with a screen reader, or with settings of their
// own: the demo read to an ending by keys alone, the accessible tree of the reading window,
// the reader's settings across a restart, and the battle's and the map's help for the reader.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/story_error.h"
#include "map/conquest_rules.h"
#include "map/map_file.h"
#include "map/pick_refusal.h"
#include "player/bookmarks/reading_marks.h"
#include "player/messages/guard.h"
#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"
#include "player/reading/reader_controls.h"
#include "player/reading/text_box.h"
#include "player_harness.h"
#include "support/session_test_access.h"

namespace {

// The widget a key press goes to: the focused one of the window, else the window itself.
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = window->focusWidget();
  QTest::keyClick(focus != nullptr ? focus : window, static_cast<Qt::Key>(key), modifiers);
}

// Replaces an edit's text by typing, as a reader does: select all, then type over it.
void TypeOver(QLineEdit* edit, const QString& text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(edit, text);
  }
}

// The program on a copy of a story folder, without the harness's modal driver: the windows
// that open are played by whoever polls for them.
struct KeyPlayer {
  explicit KeyPlayer(const std::string& folder, uint64_t seed = 7)
      : copy(CopyFixture(dir, folder)),
        rng(seed),
        app(PlayerServices{copy, rng, sound, errors, TestPanelCodes{},
                           [] { return QSize(1920, 1080); }}) {
    sound.Root = LocalPath(copy);
  }
  TempDir dir;
  std::filesystem::path copy;
  RandomSource rng;
  RecordingReporter errors;
  RecordingSound sound;
  StoryPlayer app;
};

// Plays every modal window that opens, by keys: a battle rerolls by one of three plans, a
// new one at each battle (the dice of a battle repeat with the seed), and presses Enter in the
// request field; the map types the first region it may take and presses Enter in «Номер региона».
constexpr const char* kReroll[] = {"135", "1235", "",   "12356", "12345", "1",   "5",
                                   "3",   "13",   "15", "35",    "2",     "125", "235"};

class ModalKeys {
 public:
  ModalKeys(TForm2* battle, TForm3* map, const Campaign& campaign)
      : battle_(battle), map_(map), campaign_(campaign) {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  int Battles = 0;
  int Picks = 0;
  QStringList Outcomes;  // what each decided battle showed before it closed

 private:
  void Poll() {
    if (running_) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    running_ = true;
    if (modal == battle_) PlayBattle();
    if (modal == map_) Pick();
    // A failed step must not leave the test hanging in the modal loop.
    if (modal->isVisible() && QTest::currentTestFailed()) modal->close();
    running_ = false;
  }

  void PlayBattle() {
    ++Battles;
    auto* edit = Child<QLineEdit>(battle_, "LabeledEdit1");
    auto* button = Child<QPushButton>(battle_, "Button2");
    auto* outcome = Child<QLabel>(battle_, "Outcome");
    QTRY_COMPARE(battle_->focusWidget(), edit);  // focus starts in the request field
    for (int presses = 0; presses < 200 && battle_->isVisible(); ++presses) {
      if (!button->isEnabled()) {
        // Decided: the outcome shows until the reader goes on by a key.
        Outcomes.append(outcome->isVisible() ? outcome->text() : QString());
        QTest::qWait(10);  // past the moment in which keys are ignored
        QVERIFY(battle_->isVisible());
        QTest::keyClick(battle_, Qt::Key_Space);
        QVERIFY(!battle_->isVisible());
        return;
      }
      QString request;
      if (button->text() == "Переброс") {
        const QString dice = Child<QLineEdit>(battle_, "PlayerCombo")->text();
        for (int i = 0; i < dice.size(); ++i) {
          if (dice[i] == u'+') {
            ++i;
          } else if (QString(kReroll[Battles % std::size(kReroll)]).contains(dice[i])) {
            request += dice[i];
          }
        }
      }
      TypeOver(edit, request);
      QTest::keyClick(edit, Qt::Key_Return);
    }
    QVERIFY2(!battle_->isVisible(), "the battle did not end");
  }

  void Pick() {
    ++Picks;
    auto* edit = Child<QLineEdit>(map_, "LabeledEdit1");
    // A refused pick says why and keeps the window open.
    TypeOver(edit, "a1");
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(map_->isVisible());
    QCOMPARE(Child<QLabel>(map_, "Refusal")->text(), QString("«a1» — не номер региона"));
    for (int r = 1; r <= kRegionCount; ++r) {
      const QString text = QString::number(r);
      if (!PickRefusal(campaign_, text.toStdU16String()).empty()) continue;
      TypeOver(edit, text);
      QTest::keyClick(edit, Qt::Key_Return);
      QVERIFY(!map_->isVisible());
      return;
    }
    QFAIL("no region to take");
  }

  TForm2* battle_;
  TForm3* map_;
  const Campaign& campaign_;
  QTimer timer_;
  bool running_ = false;
};

QStringList ShownChoices(const ReadingWindow& w) {
  QStringList shown;
  for (size_t i = 0; i < 5; ++i) {
    if (!w.Labels[i]->isHidden()) shown.append(w.Labels[i]->Caption());
  }
  return shown;
}

// Every accessible object under `root`, depth first, in the order the tree gives them.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
  if (root == nullptr) return;
  visit(root);
  for (int i = 0; i < root->childCount(); ++i) Walk(root->child(i), visit);
}

}  // namespace

class ReaderAccessTest : public QObject {
  Q_OBJECT

 private slots:
  // From the crossroads to «Конец» with number keys, Space and Enter only: gold from the
  // fireflies, the key from the tower, the cave's battle, then the campaign on the map.
  void DemoReadToAnEndingByKeysAlone() {
    KeyPlayer p(DEMO_DIR, 1);
    p.app.Form2().SetOutcomePause(5);
    QVERIFY(p.app.Start());
    p.app.Show();
    TForm1& form = p.app.Form1();
    const ReadingWindow w(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalKeys modal(&p.app.Form2(), &p.app.Form3(), p.app.Session.Map());
    // The sign in the corner says the page's sound plays.
    QVERIFY(Child<QWidget>(&form, "SoundButton")
                ->accessibleDescription()
                .startsWith("Звучит «theme.wav»"));

    bool gold = false;
    bool key = false;
    // The choice to take on each page, by its caption.
    const auto want = [&](const QString& title) -> QString {
      if (title == "Перекрёсток") {
        return !gold && !key ? "Свернуть в лес" : !key ? "Подняться к башне" : "Войти в пещеру";
      }
      if (title == "Полные карманы" || title == "Старый ключ" || title == "Запертая дверь" ||
          title == "Камень у дороги") {
        return title == "Полные карманы" ? "Пойти на перекрёсток" : "Вернуться на перекрёсток";
      }
      if (title == "Королевство ваше" || title == "Поход проигран") return "Закончить историю";
      return {};  // the first choice
    };
    int pages = 0;
    for (; pages < 200 && form.windowTitle() != "Конец"; ++pages) {
      const QString title = form.windowTitle();
      gold = gold || title == "Полные карманы";
      key = key || title == "Старый ключ";
      if (w.Timer1->isActive()) {
        Key(&form, Qt::Key_Space);  // the whole text at once
        QVERIFY(!w.Timer1->isActive());
      }
      const QStringList shown = ShownChoices(w);
      QVERIFY2(!shown.isEmpty(), qPrintable(title));
      const QString caption = want(title);
      const int k = caption.isEmpty() ? 1 : static_cast<int>(shown.indexOf(caption)) + 1;
      QVERIFY2(k >= 1, qPrintable(title + ": " + caption));
      Key(&form, Qt::Key_0 + k);
      QVERIFY(WaitForPage(p.app));
      QCOMPARE(p.errors.Messages, QStringList());
    }
    QCOMPARE(form.windowTitle(), QString("Конец"));
    QVERIFY(modal.Battles >= 2 + 7);  // fireflies, cave, one per campaign turn
    QCOMPARE(modal.Picks, 7);
    QCOMPARE(modal.Outcomes.size(), modal.Battles);
    for (const QString& outcome : modal.Outcomes) {
      QVERIFY2(QRegularExpression("^(Победа|Поражение) \\d+:\\d+$").match(outcome).hasMatch(),
               qPrintable(outcome));
    }
  }

  // The keys change nothing while a field has the focus, take only shown choices, and a
  // focused choice is pressed by Enter; Ctrl+plus and Ctrl+minus change the text size.
  void KeysOnTheReadingWindow() {
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    TForm1& form = *h.form;
    const ReadingWindow& w = h.ui;
    const QString first = form.windowTitle();
    const QStringList shown = ShownChoices(w);
    QVERIFY(!shown.isEmpty() && shown.size() < 5);
    Key(&form, Qt::Key_5);  // no fifth choice on this page
    QCOMPARE(form.windowTitle(), first);

    const int size = w.Memo1->font().pixelSize();
    Key(&form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w.Memo1->font().pixelSize(), size + 2);
    Key(&form, Qt::Key_Minus, Qt::ControlModifier);
    Key(&form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w.Memo1->font().pixelSize(), size - 2);

    // Tab reaches the choices; Enter on a focused one takes it.
    QVERIFY(w.Labels[0]->focusPolicy() & Qt::TabFocus);
    QVERIFY(w.Labels[5]->focusPolicy() & Qt::TabFocus);
    w.Labels[0]->setFocus();
    h.modal.Expect(h.battle, [&] {
      auto* edit = Child<QLineEdit>(h.battle, "LabeledEdit1");
      for (int i = 0; i < 100 && h.battle->isVisible(); ++i) QTest::keyClick(edit, Qt::Key_Enter);
    });
    QTest::keyClick(w.Labels[0], Qt::Key_Return);
    QVERIFY(h.WaitForPage());
    QVERIFY(form.windowTitle() != first);
    QCOMPARE(h.errors.Messages, QStringList());
  }

  // The widget a key goes to decides who has it, whatever the application's focus says after a
  // battle window has closed: the test panel's field keeps what is typed there, a button its
  // Enter, and elsewhere the keys are the reading window's. Keys come by the window system, to
  // the reading window's own focus.
  void KeysGoWhereTheyAreTyped_data() {
    QTest::addColumn<QString>("focus");  // choice, field (the test panel's, holding "12"), button
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("writing");     // the page's typewriter still runs
    QTest::addColumn<QString>("outcome");  // stays, chooses, back, finishes, bookmark
    QTest::addColumn<QString>("field");    // the field's text afterwards
    QTest::addColumn<QString>("selected");
    struct Case {
      const char* name;
      const char* focus;
      Qt::Key key;
      Qt::KeyboardModifier modifiers;
      bool writing;
      const char* outcome;
      const char* field;
      const char* selected;
    };
    constexpr Qt::KeyboardModifier none = Qt::NoModifier;
    constexpr Qt::KeyboardModifier ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {"1 on a choice", "choice", Qt::Key_1, none, false, "chooses", "12", ""},
        {"1 in the field", "field", Qt::Key_1, none, false, "stays", "121", ""},
        {"1 on a button", "button", Qt::Key_1, none, false, "chooses", "12", ""},
        {"1, nothing focused", "", Qt::Key_1, none, false, "chooses", "12", ""},
        {"Backspace on a choice", "choice", Qt::Key_Backspace, none, false, "back", "12", ""},
        {"Backspace in the field", "field", Qt::Key_Backspace, none, false, "stays", "1", ""},
        {"Backspace on a button", "button", Qt::Key_Backspace, none, false, "back", "12", ""},
        {"Backspace, nothing focused", "", Qt::Key_Backspace, none, false, "back", "12", ""},
        {"Ctrl+A in the field", "field", Qt::Key_A, ctrl, false, "stays", "12", "12"},
        {"Ctrl+A on a choice", "choice", Qt::Key_A, ctrl, false, "stays", "12", ""},
        {"Ctrl+S in the field", "field", Qt::Key_S, ctrl, false, "bookmark", "12", ""},
        {"Space on a written choice", "choice", Qt::Key_Space, none, false, "chooses", "12", ""},
        {"Space on a choice being written", "choice", Qt::Key_Space, none, true, "finishes", "12",
         ""},
        {"Enter in the field being written", "field", Qt::Key_Return, none, true, "stays", "12",
         ""},
        {"Enter on a button being written", "button", Qt::Key_Return, none, true, "stays", "12",
         ""},
        {"Enter, nothing focused, being written", "", Qt::Key_Return, none, true, "finishes", "12",
         ""},
    };
    for (const Case& c : cases) {
      QTest::newRow(c.name) << QString(c.focus) << int(c.key) << int(c.modifiers) << c.writing
                            << QString(c.outcome) << QString(c.field) << QString(c.selected);
    }
  }
  void KeysGoWhereTheyAreTyped() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, writing);
    QFETCH(QString, outcome);
    QFETCH(QString, field);
    QFETCH(QString, selected);
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    QVERIFY(QTest::qWaitForWindowExposed(h.form));
    const ReadingWindow& w = h.ui;
    for (int i = 0; i < 11; ++i) Click(w.Image3);  // the test panel
    QVERIFY(w.Edit2->isVisible());
    w.Edit2->setText("12");
    h.modal.Expect(h.battle, [&] {
      Child<QLineEdit>(h.battle, "LabeledEdit1")->setFocus();
      h.battle->close();
    });
    Choose(h, 1);  // the battle, given up
    QCOMPARE(h.form->windowTitle(), QString("Поражение"));
    bool asked = false;
    h.app.Marks().AskName = [&](QWidget*, QString&) {
      asked = true;
      return false;
    };
    if (writing) {
      SessionTestAccess::Options(h.app.Session).TextTimer =
          true;  // the page as if its typewriter were still at work
      w.Timer1->start();
    }

    // The application's focus elsewhere, as when keys reach the reading window right after a
    // battle window closed, before it is the active window again.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    elsewhere.setFocus();

    QWidget* target = focus == "choice"   ? static_cast<QWidget*>(w.Labels[0])
                      : focus == "field"  ? static_cast<QWidget*>(w.Edit2)
                      : focus == "button" ? static_cast<QWidget*>(w.Button6)
                                          : nullptr;
    if (target != nullptr) {
      target->setFocus();
    } else if (QWidget* focused = h.form->focusWidget()) {
      focused->clearFocus();
    }
    QCOMPARE(h.form->focusWidget(), target);
    QCOMPARE(QApplication::focusWidget(), &elsewhere);
    QTest::keyClick(h.form->windowHandle(), static_cast<Qt::Key>(key),
                    Qt::KeyboardModifiers(modifiers));
    QVERIFY(h.WaitForPage());

    const bool moved = outcome == "chooses" || outcome == "back";
    QCOMPARE(h.form->windowTitle(), moved ? QString("Лагерь") : QString("Поражение"));
    if (moved) QCOMPARE(h.app.Session.CanGoBack(), outcome == "chooses");
    if (writing && !moved) QCOMPARE(w.Timer1->isActive(), outcome != "finishes");
    QCOMPARE(asked, outcome == "bookmark");
    QCOMPARE(w.Edit2->text(), field);
    QCOMPARE(w.Edit2->selectedText(), selected);
    QCOMPARE(elsewhere.text(), QString());
    QCOMPARE(h.errors.Messages, QStringList());
  }

  // A screen reader finds the page text in the text box and the shown choices as buttons, in
  // order, and can press one.
  void AccessibleTreeHasPageTextAndChoices() {
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    TForm1& form = *h.form;
    const ReadingWindow& w = h.ui;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(root != nullptr);

    QStringList pageText;
    for (const std::u16string& line : h.app.Session.Page().Text) {
      pageText.append(QString::fromStdU16String(line));
    }
    QVERIFY(!pageText.isEmpty());
    QString textName, textValue, textDescription;
    QStringList buttons;
    QAccessibleInterface* firstChoice = nullptr;
    int unnamed = 0;
    Walk(root, [&](QAccessibleInterface* node) {
      if (node->object() == w.Memo1) {
        QCOMPARE(node->role(), QAccessible::EditableText);
        textName = node->text(QAccessible::Name);
        textDescription = node->text(QAccessible::Description);
        QVERIFY(node->textInterface() != nullptr);
        textValue = node->textInterface()->text(0, node->textInterface()->characterCount());
      }
      if (node->role() == QAccessible::Button && !node->state().invisible) {
        buttons.append(node->text(QAccessible::Name));
        if (firstChoice == nullptr && node->object() == w.Labels[0]) firstChoice = node;
      }
      if (!node->state().invisible && node->object() != &form &&
          node->text(QAccessible::Name).isEmpty() && node->role() != QAccessible::ScrollBar &&
          node->object() != nullptr && node->object()->isWidgetType() &&
          node->object()->objectName() != "qt_scrollarea_viewport") {
        ++unnamed;
      }
    });
    QCOMPARE(textName, QString("Текст страницы"));
    QCOMPARE(textValue, pageText.join(u'\n'));
    QVERIFY(!textDescription.isEmpty());
    // A choice is named as shown, with the key that chooses it.
    QStringList expected;
    for (const QString& caption : ShownChoices(w)) {
      expected.append(QString("%1. %2").arg(expected.size() + 1).arg(caption));
    }
    expected.append("Начать заново");
    for (const QString& choice : expected) QVERIFY2(buttons.contains(choice), qPrintable(choice));
    // In the window's order.
    QStringList inOrder;
    for (const QString& b : buttons) {
      if (expected.contains(b)) inOrder.append(b);
    }
    QCOMPARE(inOrder, expected);
    QCOMPARE(unnamed, 0);

    // Pressing the first choice through the screen reader takes it.
    QVERIFY(firstChoice != nullptr);
    QVERIFY(firstChoice->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    const QString before = form.windowTitle();
    h.modal.Expect(h.battle, [&] {
      auto* edit = Child<QLineEdit>(h.battle, "LabeledEdit1");
      for (int i = 0; i < 100 && h.battle->isVisible(); ++i) QTest::keyClick(edit, Qt::Key_Enter);
    });
    firstChoice->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(h.WaitForPage());
    QVERIFY(form.windowTitle() != before);
  }

  // Text speed, text size and the sound are the reader's: kept in their settings file and
  // back after a restart; a fresh start without a file keeps the story's own.
  void SettingsSurviveARestart() {
    TempDir settingsDir;
    const QString file = QString::fromStdString(settingsDir.File("reader.ini"));
    {
      PlayerHarness h("player_wired");
      h.app.Reader().UseStore(std::make_unique<QSettings>(file, QSettings::IniFormat));
      QVERIFY(h.Start());
      QCOMPARE(h.sound.Take().filter("volume"), QStringList());  // nothing set yet
      // Each choice shows the key that chooses it until the reader hides the numbers.
      QCOMPARE(h.ui.Labels[0]->text(), "1. " + h.ui.Labels[0]->Caption());
      Key(h.form, Qt::Key_Plus, Qt::ControlModifier);
      ReaderSettings s = h.app.Reader().Settings();
      QVERIFY(s.ChoiceNumbers);
      s.ChoiceNumbers = false;
      s.Speed = TextSpeed::Instant;
      s.Volume = 30;
      s.Mute = true;
      s.SoundSet = true;
      h.app.Reader().Apply(s);
      QCOMPARE(h.sound.Take().filter("volume"), QStringList{"volume 0 0"});
    }
    PlayerHarness h("player_typewriter");
    h.app.Reader().UseStore(std::make_unique<QSettings>(file, QSettings::IniFormat));
    QCOMPARE(h.sound.Take().filter("volume"), QStringList{"volume 0 0"});
    QVERIFY(h.Start());
    const ReaderSettings& s = h.app.Reader().Settings();
    QCOMPARE(s.TextSize, ReaderSettings::kDesignTextSize + 2);
    QCOMPARE(s.Speed, TextSpeed::Instant);
    QCOMPARE(s.Volume, 30);
    QVERIFY(s.Mute);
    QCOMPARE(h.ui.Memo1->font().pixelSize(), ReaderSettings::kDesignTextSize + 2);
    // Instant: the typewriter page is whole at once, with its choices.
    QVERIFY(h.options.TextTimer);
    QVERIFY(!h.ui.Timer1->isActive());
    QStringList text;
    for (const std::u16string& line : h.app.Session.Page().Text) {
      text.append(QString::fromStdU16String(line));
    }
    QCOMPARE(h.ui.Memo1->Lines(), text);
    QVERIFY(!ShownChoices(h.ui).isEmpty());
    QVERIFY(!s.ChoiceNumbers);
    QCOMPARE(h.ui.Labels[0]->text(), h.ui.Labels[0]->Caption());

    // Broken values in the file come back in range.
    QSettings raw(file, QSettings::IniFormat);
    raw.setValue("reading/textSize", 100000);
    raw.setValue("reading/speed", -3);
    raw.sync();
    const ReaderSettings fixed = ReaderSettings::Load(raw);
    QCOMPARE(fixed.TextSize, ReaderSettings::kLargestText);
    QCOMPARE(fixed.Speed, TextSpeed::Story);
  }

  // A page longer than the box gets a scroll bar, and the typewriter's lines stay in view
  // unless the reader has scrolled up to read again.
  void LongPageScrollsAndFollowsTheTypewriter() {
    TextBox box;
    box.resize(200, 80);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.AddLine("Первая строка");
    QCOMPARE(box.verticalScrollBar()->maximum(), 0);
    for (int i = 0; i < 30; ++i) {
      box.AddLine(QString());
      box.AppendToLastLine(QString("строка %1").arg(i));
    }
    QScrollBar* bar = box.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->value(), bar->maximum());
    bar->setValue(0);
    box.AddLine("ещё");
    box.AppendToLastLine(" и ещё");
    QCOMPARE(bar->value(), 0);
  }

  // A story folder without its story file: the reader is told in Russian which file is
  // missing, with the system's text kept.
  void MissingStoryFileIsNamed() {
    PlayerHarness h("player_wired");
    std::filesystem::remove(h.folder / "story.pas");
    QVERIFY(!h.Start());
    QCOMPARE(h.errors.Messages, QStringList{"Не найден файл истории «story.pas» (File not found)"});
  }

  // «?» and F1 show the rules; Tab goes on from the request field round to the dice.
  void BattleHelpAndTabOrder() {
    PlayerHarness h("player_wired");
    QVERIFY(h.Start());
    QString rules;
    QStringList tabStops;
    h.modal.Expect(h.battle, [&] {
      QTest::keyClick(Child<QLineEdit>(h.battle, "LabeledEdit1"), Qt::Key_F1);
      auto* help = h.battle->findChild<QWidget*>("BattleHelp");
      QVERIFY(help != nullptr && help->isVisible());
      rules = Child<QPlainTextEdit>(help, "BattleRules")->toPlainText();
      help->close();
      QTest::mouseClick(Child<QPushButton>(h.battle, "HelpButton"), Qt::LeftButton);
      QVERIFY(help->isVisible());
      help->close();
      QWidget* w = Child<QLineEdit>(h.battle, "LabeledEdit1");
      for (int i = 0; i < 4; ++i) {
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) w = w->nextInFocusChain();
        tabStops.append(w->objectName());
      }
      auto* edit = Child<QLineEdit>(h.battle, "LabeledEdit1");
      for (int i = 0; i < 100 && h.battle->isVisible(); ++i) QTest::keyClick(edit, Qt::Key_Enter);
    });
    Key(h.form, Qt::Key_1);
    QVERIFY(h.WaitForPage());
    for (const char* part : {"(2)", "+6", "*", "«Переброс»", "«Следующий ход»", "«Начать бой»"}) {
      QVERIFY2(rules.contains(QString::fromUtf8(part)), part);
    }
    // The fields only the battle writes are Tab stops too: a screen reader reads them so.
    for (const char* field : {"PlayerCombo", "BotCombo"}) {
      QVERIFY2(tabStops.contains(field), field);
    }
  }

  // The outcome stays until the reader goes on: the buttons do nothing meanwhile, no clock
  // closes it, and a key then does.
  void BattleOutcomeStaysUntilAKey() {
    PlayerHarness h("player_wired");
    h.battle->SetOutcomePause(200);
    QVERIFY(h.Start());
    QString outcome;
    bool pressedDuringPause = false;
    bool stayed = false;
    h.modal.Expect(h.battle, [&] {
      auto* edit = Child<QLineEdit>(h.battle, "LabeledEdit1");
      auto* button = Child<QPushButton>(h.battle, "Button2");
      for (int i = 0; i < 100 && button->isEnabled(); ++i) QTest::keyClick(edit, Qt::Key_Enter);
      QVERIFY(h.battle->isVisible());
      outcome = Child<QLabel>(h.battle, "Outcome")->text();
      QTest::mouseClick(button, Qt::LeftButton);
      pressedDuringPause = Child<QLineEdit>(h.battle, "ManTablo")->text() == "0";
      QTest::qWait(600);
      stayed = h.battle->isVisible();
      QTest::keyClick(h.battle, Qt::Key_Space);
      QVERIFY(!h.battle->isVisible());
    });
    Key(h.form, Qt::Key_1);
    QVERIFY(h.WaitForPage());
    QVERIFY(!pressedDuringPause);
    QVERIFY(stayed);
    QCOMPARE(outcome, QString("Победа %1:%2")
                          .arg(Child<QLineEdit>(h.battle, "ManTablo")->text(),
                               Child<QLineEdit>(h.battle, "BotTablo")->text()));
    QCOMPARE(h.form->windowTitle(), QString("Победа"));
  }
};

// The map's refusals, its legend and its click areas, on the fixture map where regions 1 and 2
// border each other and 3 borders 2.
class MapHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void RefusalSaysWhy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("letters") << "abc"
                             << "«abc» — не номер региона";
    QTest::newRow("empty") << ""
                           << "Введите номер региона";
    QTest::newRow("off the map") << "40"
                                 << "На карте нет региона 40";
    QTest::newRow("zero") << "0"
                          << "На карте нет региона 0";
    QTest::newRow("own") << "1"
                         << "Регион 1 уже ваш";
    QTest::newRow("not bordering") << "3"
                                   << "Регион 3 не граничит с вашими";
    QTest::newRow("allowed") << "02"
                             << "";
  }
  void RefusalSaysWhy() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    Campaign campaign;
    MapLoad(campaign, FIXTURES_DIR "/map_window/map.txt");
    RecordingReporter errors;
    TForm3 window(campaign, errors);
    Guarded(errors, [&] { PutRegion(campaign, window, 1, 1); });
    window.show();
    auto* edit = Child<QLineEdit>(&window, "LabeledEdit1");
    TypeOver(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(Child<QLabel>(&window, "Refusal")->text(), reason);
    QCOMPARE(window.Picked().has_value(), reason.isEmpty());
    QCOMPARE(errors.Messages, QStringList());
  }

  // Each side's count in the legend, and a mark besides the colour on the numbers.
  void LegendCountsAndMarks() {
    Campaign campaign;
    MapLoad(campaign, FIXTURES_DIR "/map_window/map.txt");
    RecordingReporter errors;
    TForm3 window(campaign, errors);
    PutRegion(campaign, window, 1, 1);
    PutRegion(campaign, window, 2, 2);
    PutRegion(campaign, window, 3, 3);
    PutRegion(campaign, window, 4, 3);
    const QString legend = Child<QLabel>(&window, "MapLegend")->accessibleDescription();
    QCOMPARE(legend, QString("Ваши: 1. Зелёные: 1. Синие: 2. Свободные: %1.")
                         .arg(static_cast<int>(campaign.Map.size()) - 1 - 4));
    const auto font = [&](int k) {
      return Child<QLabel>(&window, QString("Label%1").arg(k))->font();
    };
    QVERIFY(font(1).bold() && font(1).underline());  // region 01 is Label1
    QVERIFY(font(2).italic());
    QVERIFY(font(3).overline());
    QVERIFY(!font(5).bold() && !font(5).italic() && !font(5).overline());
  }

  // A click on the map away from the numbers picks the region whose number is nearest.
  void ClickInARegionPicksIt() {
    Campaign campaign;
    MapLoad(campaign, FIXTURES_DIR "/map_window/map.txt");
    RecordingReporter errors;
    TForm3 window(campaign, errors);
    window.show();
    auto* map = Child<QLabel>(&window, "Image1");
    const QLabel* region20 = Child<QLabel>(&window, "Label11");  // region 20
    const QPoint near = region20->geometry().center() + QPoint(6, 14) - map->pos();
    QTest::mouseClick(map, Qt::LeftButton, {}, near);
    QCOMPARE(Child<QLineEdit>(&window, "LabeledEdit1")->text(), QString("20"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  {
    ReaderAccessTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  {
    MapHelpTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  return status;
}

#include "reader_access_test.moc"
