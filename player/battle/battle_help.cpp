// SPDX-License-Identifier: MIT
#include "player/battle/battle_help.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

#include "player/reading/screen_fit.h"

namespace {

// The width asked for the help frame. PlaceBattleHelp may narrow it down to kNarrowest when there
// is no room beside the battle.
constexpr int kHelpWidth = 380;
// Narrower than this the lines break too often to read; lower, too little shows at once.
constexpr int kNarrowest = 240;
constexpr int kLowest = 160;
// Tall enough for the whole text at the full width, where the screen has the room.
constexpr int kHelpHeight = 560;
// The battle's dice, request field and commentary lie left of this; its buttons right of it.
constexpr int kFieldsRight = 410;

// Enter or Escape in the rules closes them; closed, they hand the keyboard back to the battle.
class RulesKeys : public QObject {
 public:
  // Parented to the help window, so the filter is deleted together with it.
  RulesKeys(QWidget* help, QWidget* battle) : QObject(help), help_(help), battle_(battle) {}

  // Installed on the text, the button and the help window. Returning true keeps Enter or Escape
  // from reaching the button or the text as well.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        help_->close();
        return true;
      }
    }
    // The Close event still passes on (false is returned), so the window closes. The keyboard goes
    // back only to a battle that is still shown.
    if (watched == help_ && event->type() == QEvent::Close && battle_->isVisible()) {
      battle_->activateWindow();
      if (QWidget* focus = battle_->focusWidget()) focus->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }

 private:
  QWidget* help_;
  QWidget* battle_;
};

// A Tool child of the battle, named "BattleHelp", so later calls find this one window instead of
// making another.
QWidget* MakeHelp(QWidget* battle) {
  auto* help = new QWidget(battle, Qt::Tool);
  help->setObjectName("BattleHelp");
  help->setWindowTitle(QCoreApplication::translate("BattleHelp", "Правила битвы"));
  // In the battle's look; a window of its own does not take it from its parent.
  help->setPalette(battle->palette());
  help->setAutoFillBackground(true);
  // A read-only text box: a screen reader walks it line by line, the keyboard selects in it.
  auto* rules = new QPlainTextEdit(BattleRulesText());
  rules->setObjectName("BattleRules");
  rules->setReadOnly(true);
  rules->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  rules->setFrameShape(QFrame::NoFrame);
  rules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rules->setAccessibleName(QCoreApplication::translate("BattleHelp", "Правила битвы"));
  rules->setAccessibleDescription(
      QCoreApplication::translate("BattleHelp", "Enter или Escape — закрыть"));
  // The text box's background takes the battle's window colour, with white text over it.
  QPalette text = rules->palette();
  text.setColor(QPalette::Base, battle->palette().color(QPalette::Window));
  text.setColor(QPalette::Text, Qt::white);
  rules->setPalette(text);
  auto* close = new QPushButton(QCoreApplication::translate("BattleHelp", "Закрыть"));
  close->setObjectName("BattleHelpClose");
  QObject::connect(close, &QPushButton::clicked, help, &QWidget::close);
  auto* layout = new QVBoxLayout(help);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(rules, 1);
  layout->addWidget(close, 0, Qt::AlignRight);
  auto* keys = new RulesKeys(help, battle);
  rules->installEventFilter(keys);
  close->installEventFilter(keys);
  // Filtered on the window itself too, so that its Close event is seen.
  help->installEventFilter(keys);
  return help;
}

}  // namespace

QString BattleRulesText() {
  return QCoreApplication::translate(
      "BattleHelp",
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

BattleHelpPlace PlaceBattleHelp(const QRect& battle, int width, const QRect& area) {
  // Height is the battle's height, or kHelpHeight if larger, capped at the area. For example, a
  // battle of 680×350 at (192,120) on a 1920×1080 area has 1919−871 = 1048 pixels free on the
  // right, so the help goes at x 872, top 120, 380×560.
  const int height = std::min(std::max(battle.height(), kHelpHeight), area.height());
  // Keeps the help's bottom inside the area by raising its top, but never above the area's top.
  const auto top = [&](int wanted) {
    return std::max(area.top(), std::min(wanted, area.bottom() + 1 - height));
  };
  if (area.right() - battle.right() >= width) {
    return {battle.topLeft(), QRect(battle.right() + 1, top(battle.top()), width, height)};
  }
  if (battle.left() - area.left() >= width) {
    return {battle.topLeft(), QRect(battle.left() - width, top(battle.top()), width, height)};
  }
  // The room left beside the battle once it is moved. For an area 1024 wide and a battle 680 wide:
  // across = 344, w = 344, the battle goes to x 0 and the help to x 680. The clamp's upper bound
  // is never below area.left() because w ≤ across.
  const int across = area.width() - battle.width();
  if (across >= kNarrowest) {
    const int w = std::min(width, across);
    const int left = std::clamp(battle.left(), area.left(), area.right() + 1 - w - battle.width());
    return {QPoint(left, battle.top()), QRect(left + battle.width(), top(battle.top()), w, height)};
  }
  const int w = std::min(width, area.width());
  const int down = area.height() - battle.height();
  if (down >= kLowest) {
    const int h = std::min(height, down);
    // The battle is kept inside the area horizontally. The help starts at the battle's left,
    // pulled in where it would run off the right edge.
    const int battleLeft =
        std::max(area.left(), std::min(battle.left(), area.right() + 1 - battle.width()));
    const int battleTop =
        std::clamp(battle.top(), area.top(), area.bottom() + 1 - h - battle.height());
    const int left = std::max(area.left(), std::min(battleLeft, area.right() + 1 - w));
    return {QPoint(battleLeft, battleTop), QRect(left, battleTop + battle.height(), w, h)};
  }
  // Last resort: the help lies over the battle from kFieldsRight onward, moved left as needed to
  // keep at least kNarrowest pixels of width inside the area.
  const int right = area.right() + 1;
  const int left =
      std::max(area.left(), std::min(battle.left() + kFieldsRight, right - kNarrowest));
  return {battle.topLeft(), QRect(left, top(battle.top()), std::min(w, right - left), height)};
}

void ShowBattleHelp(QWidget* battle) {
  auto* help = battle->findChild<QWidget*>("BattleHelp");
  if (help == nullptr) help = MakeHelp(battle);
  const QRect area = AvailableArea(*battle);
  // Placed only when hidden, so a repeated F1 raises the window where it already is. With an empty
  // area it is shown unplaced.
  if (!help->isVisible() && !area.isEmpty()) {
    const QRect battleFrame = battle->frameGeometry();
    const BattleHelpPlace place = PlaceBattleHelp(battleFrame, kHelpWidth, area);
    if (place.Battle != battleFrame.topLeft()) battle->move(place.Battle);
    const QSize frame = WindowFrame(*help);
    help->move(place.Help.topLeft());
    // The place is given in frames while resize takes the inner size, so the window frame is taken
    // off. The size is never below 1.
    help->resize(std::max(1, place.Help.width() - frame.width()),
                 std::max(1, place.Help.height() - frame.height()));
  }
  help->show();
  help->raise();
  // The rules take the keyboard, at their start, so that a screen reader reads them at once.
  help->activateWindow();
  if (auto* rules = help->findChild<QPlainTextEdit*>("BattleRules")) {
    rules->moveCursor(QTextCursor::Start);
    rules->setFocus(Qt::OtherFocusReason);
  }
}

void CloseBattleHelp(QWidget* battle) {
  // Only a direct child is looked for, so no "BattleHelp" deeper inside the battle is hidden.
  auto* help = battle->findChild<QWidget*>("BattleHelp", Qt::FindDirectChildrenOnly);
  if (help != nullptr && help->isVisible()) help->hide();
}
