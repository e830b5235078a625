/*
 * Turns key presses in the reading window into its actions. The object installs itself as a filter
 * on the whole application when built and removes itself when destroyed. Every key press aimed at
 * a widget of the form's window passes through KeyPress: a true result swallows the key, a false
 * one lets the focused widget have it. The text-size keys are checked first, then F1, F2 and F11,
 * then Space or Enter while Timer1 is active, and last the digits 1 to 5, which click the matching
 * shown choice.
 */
#include "player/reading_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "player/click_label.h"
#include "player/main_window.h"
#include "player/named_widget.h"

ReadingKeys::ReadingKeys(TForm1& form, Actions actions)
    : form_(form), actions_(std::move(actions)) {
  qApp->installEventFilter(this);
}

ReadingKeys::~ReadingKeys() {
  qApp->removeEventFilter(this);
}

QString ReadingKeys::KeysText() {
  return QStringLiteral(
      "1–5 — выбрать вариант по порядку\n"
      "Tab — перейти к следующему варианту, Enter или пробел — выбрать его\n"
      "Пробел или Enter — сразу показать весь текст страницы\n"
      "Ctrl и плюс, Ctrl и минус — крупнее или мельче текст\n"
      "F2 — настройки (скорость текста, размер, звук)\n"
      "F11 — во весь экран и обратно\n"
      "Backspace — на страницу назад\n"
      "Ctrl+S — сохранить закладку, Ctrl+O — открыть закладки\n"
      "F1 — эта справка");
}

bool ReadingKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != &form_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  return KeyPress(key->key(), key->modifiers());
}

bool ReadingKeys::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
  // The focus of this window only: the application's may still be in the battle or map
  // window that has just closed.
  QWidget* focus = QApplication::focusWidget();
  // Focus left in another window counts as none, so the field and button checks below look only at
  // this window.
  if (focus != nullptr && focus->window() != &form_) focus = nullptr;
  // The test panel's field and the buttons keep their own keys.
  const bool typing = qobject_cast<QLineEdit*>(focus) != nullptr;
  const bool onButton = qobject_cast<QAbstractButton*>(focus) != nullptr;
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  if (ctrl && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
    // The key is taken even when no action is set, so it never reaches the focused widget.
    if (actions_.TextSize) actions_.TextSize(+1);
    return true;
  }
  if (ctrl && (key == Qt::Key_Minus || key == Qt::Key_Underscore)) {
    if (actions_.TextSize) actions_.TextSize(-1);
    return true;
  }
  // Any other Ctrl or Alt combination goes on to the focused widget untouched.
  if (ctrl || modifiers.testFlag(Qt::AltModifier)) return false;
  switch (key) {
    case Qt::Key_F1:
      if (actions_.Help) actions_.Help();
      return true;
    case Qt::Key_F2:
      if (actions_.Settings) actions_.Settings();
      return true;
    case Qt::Key_F11:
      if (actions_.FullScreen) actions_.FullScreen();
      return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (typing || onButton) return false;
      if (NamedWidget<QTimer>(form_, QStringLiteral("Timer1")).isActive()) {
        form_.Memo1Click();
        return true;
      }
      return false;  // a focused choice takes it
    default:
      break;
  }
  if (typing || key < Qt::Key_1 || key > Qt::Key_5) return false;
  // Key_1 to Key_5 are consecutive codes, so Key_3 gives k = 3 and clicks Label3.
  const int k = key - Qt::Key_1 + 1;
  // Only a shown choice: a hidden label still holds an older caption.
  if (NamedWidget<ClickLabel>(form_, QStringLiteral("Label%1").arg(k)).isHidden()) return true;
  form_.LabelClick(k);
  return true;
}
