// SPDX-License-Identifier: MIT
#include "player/battle/battle_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTextCursor>
#include <QTimer>
#include <iterator>

#include "player/battle/battle_help.h"
#include "player/battle/dice_faces.h"
#include "player/messages/guard.h"
#include "player/reading/screen_fit.h"
#include "player/screen_reader/spoken_line.h"

namespace {

constexpr int kLabelSpacing = 3;  // between an edit and its caption above it

QFont WindowFont() {
  QFont font;
  // Arial's metrics are the nearest to MS Sans Serif among the common fonts.
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans",
                    "Nimbus Sans", "DejaVu Sans"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QString Q(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

// The captions the battle gives its button and request field, in the interface's language.
// The battle writes them in Russian, the translations' source language; the list names them
// for lupdate.
[[maybe_unused]] constexpr const char* kBattleCaptions[] = {
    QT_TRANSLATE_NOOP("BattleSession", "Начать бой"),
    QT_TRANSLATE_NOOP("BattleSession", "Переброс"),
    QT_TRANSLATE_NOOP("BattleSession", "Следующий ход"),
    QT_TRANSLATE_NOOP("BattleSession", "Какие цифры перебрасываем"),
    QT_TRANSLATE_NOOP("BattleSession",
                      "Конверсия(первая цифра что конвертируем , вторая - во что)"),
    QT_TRANSLATE_NOOP("BattleSession",
                      "Конверсия(первая цифра что конвертируем , вторая - во что)/Переброс"),
};

QString Caption(const std::u16string& text) {
  return QCoreApplication::translate("BattleSession", Q(text).toUtf8().constData());
}

// An edit with its caption above it, the caption as wide as its text.
QLineEdit* LabeledEdit(QWidget* parent, const char* name, const QString& caption, QRect rect,
                       QLabel** label = nullptr) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(rect);
  auto* editLabel = new QLabel(caption, parent);
  editLabel->setObjectName(QString::fromLatin1(name) + "Label");
  editLabel->setBuddy(edit);
  editLabel->adjustSize();
  editLabel->move(rect.left(), rect.top() - kLabelSpacing - editLabel->height());
  if (label != nullptr) *label = editLabel;
  return edit;
}

// The fields only the battle writes: the reader reads them, but typing there would be lost at
// the next press.
QLineEdit* Field(QWidget* parent, const char* name, const QString& caption, QRect rect) {
  QLineEdit* edit = LabeledEdit(parent, name, caption, rect);
  edit->setReadOnly(true);  // Tab still reaches it, so a screen reader reads it
  return edit;
}

// A dice field as a screen reader says it: one word a die.
QString SpokenDice(const QString& field) {
  QStringList words;
  for (qsizetype i = 0; i < field.size(); ++i) {
    const QChar c = field[i];
    if (c == u'+' && i + 1 < field.size()) {
      words << QCoreApplication::translate("BattleWindow", "призовая %1").arg(field[++i]);
    } else if (c == u'*') {
      words << QCoreApplication::translate("BattleWindow", "скрыт");
    } else if (c == u'(') {
      words << QCoreApplication::translate("BattleWindow", "защита");
    } else if (c.isDigit()) {
      words << QString(c);
    }
  }
  return words.isEmpty() ? QCoreApplication::translate("BattleWindow", "нет") : words.join(u' ');
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Insert:  // a screen reader's own key
      return true;
    default:
      return false;
  }
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect rect) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(rect);
  // Enter in an edit presses nothing; only a click or Space on the button does.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

TForm2::TForm2(BattleSession& session, ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), session_(session), errors_(errors) {
  setObjectName("Form2");
  setWindowTitle(QCoreApplication::translate("BattleWindow", "Окно битвы"));
  setWindowModality(Qt::ApplicationModal);
  setFont(WindowFont());
  // The reading window's look: dark wood, white text, grey fields as its page text box.
  QPalette face = palette();
  face.setColor(QPalette::Window, QColor(52, 40, 30));
  face.setColor(QPalette::WindowText, Qt::white);
  face.setColor(QPalette::Base, QColor(100, 100, 100));
  face.setColor(QPalette::Text, Qt::white);
  face.setColor(QPalette::Button, QColor(92, 72, 52));
  face.setColor(QPalette::ButtonText, Qt::white);
  face.setColor(QPalette::PlaceholderText, QColor(200, 200, 200));
  setPalette(face);
  setAutoFillBackground(true);
  resize(680, 350);
  move(192, 120);

  // Created in tab order.
  PlayerCombo =
      Field(this, "PlayerCombo", QCoreApplication::translate("BattleWindow", "Ваша комбинация"),
            {24, 40, 121, 21});
  BotCombo = Field(this, "BotCombo", QCoreApplication::translate("BattleWindow", "Комбинация бота"),
                   {24, 96, 121, 21});
  Button2 = Button(this, "Button2", QCoreApplication::translate("BattleWindow", "Начать бой"),
                   {456, 36, 145, 25});
  ManTablo = Field(this, "ManTablo", QCoreApplication::translate("BattleWindow", "Ваши очки"),
                   {456, 104, 121, 21});
  BotTablo = Field(this, "BotTablo", QCoreApplication::translate("BattleWindow", "Очки бота"),
                   {456, 144, 121, 21});

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(24, 144, 377, 185);
  Memo1->setReadOnly(true);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  Memo1->setTabChangesFocus(true);

  LabeledEdit1 = LabeledEdit(this, "LabeledEdit1", Caption(shown_.LabeledEdit1Caption),
                             {168, 38, 121, 21}, &LabeledEdit1Label);

  Button3 = Button(this, "Button3", QCoreApplication::translate("BattleWindow", "Конверсия"),
                   {305, 36, 145, 25});
  Button3->hide();

  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setGeometry(168, 96, 121, 22);
  SpinEdit1->setRange(0, 12);
  SpinEdit1->setValue(0);
  SpinEdit1->setReadOnly(true);

  Label1 = new QLabel(QCoreApplication::translate("BattleWindow", "Кубиков в атаку"), this);
  Label1->setObjectName("Label1");
  Label1->move(168, 77);
  Label1->adjustSize();

  Label2 = new QLabel(Q(shown_.Label2), this);
  Label2->setObjectName("Label2");
  Label2->move(632, 329);
  Label2->adjustSize();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(500);

  QWidget* order[] = {PlayerCombo, BotCombo,     Button2, ManTablo, BotTablo,
                      Memo1,       LabeledEdit1, Button3, SpinEdit1};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  HelpButton = Button(this, "HelpButton", QStringLiteral("?"), {648, 4, 24, 22});
  HelpButton->setFocusPolicy(Qt::ClickFocus);
  connect(HelpButton, &QPushButton::clicked, this, [this] { ShowBattleHelp(this); });

  // Over the commentary, which the end of a battle clears.
  Outcome = new QLabel(Memo1);
  Outcome->setObjectName("Outcome");
  Outcome->setGeometry(0, 60, Memo1->width(), 60);
  Outcome->setAlignment(Qt::AlignCenter);
  QFont big = font();
  big.setPixelSize(28);
  big.setBold(true);
  Outcome->setFont(big);
  Outcome->hide();
  const auto line = [this](const char* name, int top, int height) {
    auto* label = new QLabel(Memo1);
    label->setObjectName(name);
    label->setGeometry(8, top, Memo1->width() - 16, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->hide();
    return label;
  };
  OutcomeWhy = line("OutcomeWhy", 118, 44);
  OutcomeHint = line("OutcomeHint", 162, 18);
  QPalette hint = OutcomeHint->palette();
  hint.setColor(QPalette::WindowText, QColor(220, 220, 200));
  OutcomeHint->setPalette(hint);

  // In the free corner under the scores: the fields keep their places and texts.
  PlayerDice = new DiceFaces(QCoreApplication::translate("BattleWindow", "Ваша комбинация"), this);
  PlayerDice->setObjectName("PlayerDice");
  PlayerDice->setGeometry(416, 180, 256, 48);
  BotDice = new DiceFaces(QCoreApplication::translate("BattleWindow", "Комбинация бота"), this);
  BotDice->setObjectName("BotDice");
  BotDice->setGeometry(416, 240, 256, 48);

  DescribeWidgets();

  // Enter in the request field is the main press.
  connect(LabeledEdit1, &QLineEdit::returnPressed, this, [this] { Button2Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  const QString point = QLocale().decimalPoint();
  if (point.size() == 1) session_.SetDecimalSeparator(point.front().unicode());
  // While the bot searches, events go on: the clock ticks, and clicks arrive and are ignored.
  session_.SetCallbacks({[] { QCoreApplication::processEvents(); },
                         [this](bool on) { on ? Timer1->start() : Timer1->stop(); }});

  Guarded(errors_, [this] { FormCreate(); });
  ShowView(true);
}

TForm2::~TForm2() {
  session_.SetCallbacks({});  // the session outlives the window
}

void TForm2::OpenBattle(const std::u16string& BotString) {
  session_.Begin(BotString);
  // Nothing of the last battle: its attack count neither (the scores the session clears).
  SpinEdit1->setValue(0);
  Outcome->hide();
  OutcomeWhy->hide();
  OutcomeHint->hide();
  Button2->setEnabled(true);
  Button3->setEnabled(true);
  LabeledEdit1->setEnabled(true);
  ShowView();
  // Once shown: the request field is where a battle is played from the keyboard.
  QTimer::singleShot(0, LabeledEdit1, [this] { LabeledEdit1->setFocus(Qt::OtherFocusReason); });
  PlaceOnScreen(*this);
  show();
}

void TForm2::done(int result) {
  if (outcomeShown_) {
    outcomeShown_ = false;
    qApp->removeEventFilter(this);
  }
  CloseBattleHelp(this);
  const bool fought = isVisible();
  // A battle not decided yet is lost; a close during a press takes effect at its end.
  Guarded(errors_, [this] { session_.Close(); });
  ShowView();
  QDialog::done(result);
  if (!fought) return;
  if (session_.Busy()) {
    endAfterPress_ = true;  // the press may still decide it
  } else {
    emit BattleEnded(session_.Win());
  }
}

void TForm2::closeEvent(QCloseEvent* event) {
  if (isVisible() && !session_.View().MustClose &&
      !Confirmed(Confirm, this,
                 QCoreApplication::translate("BattleWindow",
                                             "Бой ещё не окончен. Сдаться? Бой будет проигран."))) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  // Escape would close the window and lose the battle by a slip of the finger.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F1) {
    ShowBattleHelp(this);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!outcomeShown_ || !watched->isWidgetType() ||
      (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)) {
    return QDialog::eventFilter(watched, event);
  }
  if (static_cast<QWidget*>(watched)->window() != this) return false;
  if (type == QEvent::KeyPress && IsModifierKey(static_cast<QKeyEvent*>(event)->key())) {
    return false;
  }
  if (outcomeArmed_ && outcomeSince_.elapsed() >= outcomePauseMs_) done(QDialog::Accepted);
  return true;
}

void TForm2::FormCreate() {
  // The player opens the log at start, before this window is first needed.
  if (!session_.Log().IsOpen()) session_.OpenLog();
}

void TForm2::Button2Click() {
  if (session_.Busy() || outcomeShown_)
    return;  // a click delivered while the bot searches: presses never nest
  const BattleView before = session_.View();
  const std::u16string text = LabeledEdit1->text().toStdU16String();
  shown_.LabeledEdit1 = text;  // the session starts the press from the edit's text
  Guarded(errors_, [&] { session_.MainPress(text, SpinEdit1->value()); });
  Guarded(errors_, [this] { session_.RaiseLogFailure(); });
  ShowView();
  if (endAfterPress_) {
    endAfterPress_ = false;
    emit BattleEnded(session_.Win());
    return;
  }
  const BattleView& after = session_.View();
  if (!after.MustClose) {
    if (after.PlayerCombo != before.PlayerCombo || after.BotCombo != before.BotCombo ||
        after.ManTablo != before.ManTablo || after.BotTablo != before.BotTablo) {
      AnnounceThrow();
    }
    return;
  }
  if (outcomePauseMs_ <= 0) {
    done(QDialog::Accepted);
    return;
  }
  ShowOutcome();
}

void TForm2::AnnounceThrow() {
  SayToReader(
      this, QCoreApplication::translate("BattleWindow", "Вы: %1. Бот: %2. Счёт %3:%4. Дальше: %5.")
                .arg(SpokenDice(PlayerCombo->text()), SpokenDice(BotCombo->text()),
                     ManTablo->text().isEmpty() ? QStringLiteral("0") : ManTablo->text(),
                     BotTablo->text().isEmpty() ? QStringLiteral("0") : BotTablo->text(),
                     Button2->text()));
}

// The deciding press: the outcome stays in sight until the reader goes on, and nothing can be
// pressed meanwhile (a press would start the next battle).
void TForm2::ShowOutcome() {
  const QString text =
      QStringLiteral("%1 %2:%3")
          .arg(session_.Win() ? QCoreApplication::translate("BattleWindow", "Победа")
                              : QCoreApplication::translate("BattleWindow", "Поражение"),
               ManTablo->text(), BotTablo->text());
  Outcome->setText(text);
  Outcome->setAccessibleName(text);
  QPalette p = Outcome->palette();
  p.setColor(QPalette::WindowText, session_.Win() ? QColor(140, 230, 120) : QColor(255, 140, 120));
  Outcome->setPalette(p);
  Outcome->show();
  Outcome->raise();
  const QString why = Q(session_.View().LastTurn);
  OutcomeWhy->setText(why);
  OutcomeWhy->setVisible(!why.isEmpty());
  OutcomeWhy->raise();
  OutcomeHint->setText(
      QCoreApplication::translate("BattleWindow", "Любая клавиша или щелчок — дальше"));
  OutcomeHint->show();
  OutcomeHint->raise();
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  LabeledEdit1->setEnabled(false);
  outcomeShown_ = true;
  outcomeSince_.start();
  qApp->installEventFilter(this);
  // The deciding key is still on its way up to this window: on a slow machine it would
  // otherwise close the outcome it has just shown. Input counts from the next turn of the loop.
  outcomeArmed_ = false;
  QTimer::singleShot(0, this, [this] { outcomeArmed_ = true; });
  setFocus(Qt::OtherFocusReason);  // the disabled field gave the keyboard up
  QAccessibleEvent alert(Outcome, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  SayToReader(this, why.isEmpty() ? text + QStringLiteral(". ") + OutcomeHint->text()
                                  : text + QStringLiteral(". ") + why + u' ' + OutcomeHint->text());
}

void TForm2::DescribeWidgets() {
  const auto describe = [](QWidget* w, const QString& name, const QString& description) {
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
  };
  describe(PlayerCombo, QCoreApplication::translate("BattleWindow", "Ваша комбинация"),
           QCoreApplication::translate("BattleWindow", "Ваши кубики"));
  describe(BotCombo, QCoreApplication::translate("BattleWindow", "Комбинация бота"),
           QCoreApplication::translate(
               "BattleWindow", "Кубики противника; звёздочка — кубик, который он перебрасывает"));
  describe(Button2, Button2->text(),
           QCoreApplication::translate("BattleWindow",
                                       "Бросок, переброс или следующий ход; Enter в поле запроса"));
  describe(ManTablo, QCoreApplication::translate("BattleWindow", "Ваши очки"), QString());
  describe(BotTablo, QCoreApplication::translate("BattleWindow", "Очки бота"), QString());
  describe(Memo1, QCoreApplication::translate("BattleWindow", "Ход битвы"),
           QCoreApplication::translate("BattleWindow", "Что происходило в битве"));
  describe(
      LabeledEdit1, QCoreApplication::translate("BattleWindow", "Запрос"),
      QCoreApplication::translate(
          "BattleWindow", "Цифры для переброса или две цифры конверсии; Enter — главная кнопка"));
  describe(Button3, QCoreApplication::translate("BattleWindow", "Конверсия"),
           QCoreApplication::translate("BattleWindow",
                                       "Тратит тройку: первая цифра поля становится второй"));
  describe(SpinEdit1, QCoreApplication::translate("BattleWindow", "Кубиков в атаку"),
           QCoreApplication::translate("BattleWindow", "Сколько двоек идёт в атаку"));
  describe(Label2, QCoreApplication::translate("BattleWindow", "Время поиска"),
           QCoreApplication::translate("BattleWindow", "Сколько секунд думает противник"));
  describe(HelpButton, QCoreApplication::translate("BattleWindow", "Правила"),
           QCoreApplication::translate("BattleWindow", "Правила битвы, F1"));
}

void TForm2::Button3Click() {
  if (session_.Busy()) return;
  const std::u16string text = LabeledEdit1->text().toStdU16String();
  shown_.LabeledEdit1 = text;
  const std::u16string was = session_.View().PlayerCombo;
  Guarded(errors_, [&] { session_.ConversionPress(text); });
  ShowView();
  if (session_.View().PlayerCombo != was) AnnounceThrow();
}

void TForm2::Timer1Timer() {
  Guarded(errors_, [this] { session_.TimerTick(); });
  ShowLabel2();
  Label2->repaint();  // at once: the search is still running
}

void TForm2::ShowLabel2() {
  const BattleView& view = session_.View();
  if (view.Label2 == shown_.Label2) return;
  shown_.Label2 = view.Label2;
  Label2->setText(Q(view.Label2));
  Label2->adjustSize();
}

void TForm2::ShowView(bool all) {
  const BattleView& view = session_.View();
  const auto edit = [all](QLineEdit* widget, const std::u16string& now, std::u16string& was) {
    if (!all && now == was) return;
    widget->setText(Q(now));
    was = now;
  };
  edit(PlayerCombo, view.PlayerCombo, shown_.PlayerCombo);
  edit(BotCombo, view.BotCombo, shown_.BotCombo);
  edit(ManTablo, view.ManTablo, shown_.ManTablo);
  edit(BotTablo, view.BotTablo, shown_.BotTablo);
  edit(LabeledEdit1, view.LabeledEdit1, shown_.LabeledEdit1);
  PlayerDice->Show(PlayerCombo->text());
  BotDice->Show(BotCombo->text());

  if (all || view.LabeledEdit1Caption != shown_.LabeledEdit1Caption) {
    shown_.LabeledEdit1Caption = view.LabeledEdit1Caption;
    LabeledEdit1Label->setText(Caption(view.LabeledEdit1Caption));
    LabeledEdit1Label->adjustSize();
  }
  if (all || view.Button2Caption != shown_.Button2Caption) {
    shown_.Button2Caption = view.Button2Caption;
    Button2->setText(Caption(view.Button2Caption));
    Button2->setAccessibleName(Button2->text());  // a screen reader says what it does now
  }
  shown_.Button3Visible = view.Button3Visible;
  Button3->setVisible(view.Button3Visible);
  shown_.SpinEdit1ReadOnly = view.SpinEdit1ReadOnly;
  SpinEdit1->setReadOnly(view.SpinEdit1ReadOnly);

  if (all || view.Memo1 != shown_.Memo1) {
    shown_.Memo1 = view.Memo1;
    QStringList lines;
    for (const std::u16string& line : view.Memo1) lines.append(Q(line));
    Memo1->setPlainText(lines.join(u'\n'));
    Memo1->moveCursor(QTextCursor::End);  // the newest lines in sight
    Memo1->ensureCursorVisible();
  }

  if (all) shown_.Label2.clear();
  ShowLabel2();
  shown_.Timer1Enabled = view.Timer1Enabled;
  if (view.Timer1Enabled != Timer1->isActive()) {
    view.Timer1Enabled ? Timer1->start() : Timer1->stop();
  }
  shown_.MustClose = view.MustClose;
}
