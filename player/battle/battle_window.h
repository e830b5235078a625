// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <string>

#include "battle/battle_session.h"
#include "player/messages/confirm.h"
#include "player/messages/error_reporter.h"

class QKeyEvent;
class DiceFaces;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

// The battle window ("Окно битвы"). It turns clicks into calls of the battle session and
// shows the session's View() after each call; the turn flow, the texts and Log.txt are the
// session's. Created once and hidden between battles; a battle is shown application-modal
// without an event loop of its own, and its outcome goes out by BattleEnded when it closes.
class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // Opens Log.txt through the session, as the window's create event.
  TForm2(BattleSession& session, ErrorReporter& errors, QWidget* parent = nullptr);
  ~TForm2() override;

  // Shows the window for one battle block (BotString: the story enemy's combination, or empty
  // for the ordinary bot) and returns at once. Closing the window before the battle is decided
  // loses it.
  void OpenBattle(const std::u16string& BotString);

  // Every way of closing ends here: the close box, the window's own close after a decided
  // battle, and a close from the program.
  void done(int result) override;

  // 0 (the default): a decided battle closes at once. Otherwise its outcome stays until the
  // reader presses a key or clicks in the window; input in its first `ms` is ignored, so that
  // a repeat of the deciding key or a double click does not carry it off unread.
  void SetOutcomePause(int ms) { outcomePauseMs_ = ms; }
  // The outcome of a decided battle is in sight, waiting for a key or a click.
  bool ShowsOutcome() const { return outcomeShown_; }

  // Asked before a close in mid-battle gives the battle up (empty: closes at once).
  ConfirmFunction Confirm;

 signals:
  // The battle shown by OpenBattle is over and its window closed: whether the reader won.
  void BattleEnded(bool won);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // While the outcome shows: a key or a click anywhere in the window goes on with the story.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void Button2Click();
  void Button3Click();
  void Timer1Timer();

  // Copies the session's view into the widgets; only what changed since the last copy, so
  // that text the reader is typing while the bot searches stays in LabeledEdit1.
  void ShowView(bool all = false);
  void ShowLabel2();
  void ShowOutcome();
  void DescribeWidgets();
  // The dice and the scores after a press, in words, for a screen reader.
  void AnnounceThrow();

  BattleSession& session_;
  ErrorReporter& errors_;
  BattleView shown_;  // what the widgets show now

  QLineEdit* PlayerCombo = nullptr;
  QLineEdit* BotCombo = nullptr;
  QPushButton* Button2 = nullptr;
  QLineEdit* ManTablo = nullptr;
  QLineEdit* BotTablo = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* LabeledEdit1 = nullptr;
  QPushButton* Button3 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QTimer* Timer1 = nullptr;
  QLabel* LabeledEdit1Label = nullptr;  // the edit's attached caption
  QPushButton* HelpButton = nullptr;    // «?»: the rules
  QLabel* Outcome = nullptr;            // «Победа» or «Поражение» with the score
  QLabel* OutcomeWhy = nullptr;         // how the last turn scored
  QLabel* OutcomeHint = nullptr;        // how to go on
  DiceFaces* PlayerDice = nullptr;      // the combinations' dice drawn as faces
  DiceFaces* BotDice = nullptr;
  QElapsedTimer outcomeSince_;
  bool outcomeShown_ = false;
  bool outcomeArmed_ = false;  // input may close the outcome: the deciding key has passed
  int outcomePauseMs_ = 0;
  bool endAfterPress_ = false;  // closed while the bot searched: the end is told after the press
};
