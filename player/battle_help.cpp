/*
 * Holds the battle's rules as plain text and shows them in a non-modal message box parented to the
 * battle window. The box is found again by its object name, so repeated requests show and raise
 * one window instead of making another. After showing it, the box is moved to the right of the
 * battle frame only when the screen's available area has room there; otherwise it stays where the
 * window system put it.
 */
#include "player/battle_help.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

QString BattleRulesText() {
  return QStringLiteral(
      "Побеждает тот, у кого больше 5 очков, если очки не равны.\n"
      "Каждый ход: бросок, переброс, итоговая комбинация. Очки хода — сила "
      "(четвёрки² × шестёрки), если ваша защита не меньше атаки противника.\n\n"
      "1 — каждая оставленная единица отнимает кубик у противника на следующий бросок;\n"
      "(2) — двойка в защите;\n"
      "2 — двойка в атаке (сколько — задаёт «Кубиков в атаку»);\n"
      "3 — тройка: тратится на конверсию одного кубика в другую цифру;\n"
      "4, 6 — сила; 5 — каждая оставленная пятёрка даёт призовой кубик;\n"
      "+6 — призовой кубик: считается шестёркой, не перебрасывается;\n"
      "* — кубик, который противник перебрасывает.\n\n"
      "Главная кнопка: «Начать бой» бросает кубики; «Переброс» перебрасывает цифры из "
      "поля (например 15; пустое поле — ничего); «Следующий ход» фиксирует комбинацию и "
      "считает очки.\n"
      "«Конверсия»: две цифры в поле — что превратить и во что (например 56).\n\n"
      "Enter в поле — главная кнопка, Tab — к следующему полю, F1 — эта справка.");
}

void ShowBattleHelp(QWidget* battle) {
  // The search looks through the battle's children by name; because the box is parented to the
  // battle, it outlives each call and a later call finds it.
  auto* box = battle->findChild<QMessageBox*>("BattleHelp");
  if (box == nullptr) {
    box = new QMessageBox(QMessageBox::Information, QStringLiteral("Правила битвы"),
                          BattleRulesText(), QMessageBox::Close, battle);
    box->setObjectName("BattleHelp");
    // Non-modal, so the battle keeps taking input while the rules are open.
    box->setWindowModality(Qt::NonModal);
    box->button(QMessageBox::Close)->setText(QStringLiteral("Закрыть"));
  }
  box->show();
  // Beside the battle where the screen has room, so the dice stay in sight.
  const QRect battleFrame = battle->frameGeometry();
  if (const QScreen* screen = battle->screen()) {
    const QRect area = screen->availableGeometry();
    // With the battle frame's right edge at 900 and a 400 px box, an area ending at 1280 fails the
    // test (1300 > 1280) and the box stays put; an area ending at 1920 moves it to x = 901, level
    // with the battle's top.
    if (battleFrame.right() + box->frameGeometry().width() <= area.right()) {
      box->move(battleFrame.right() + 1, battleFrame.top());
    }
  }
  // On a repeat call this brings the already open box back in front.
  box->raise();
}
