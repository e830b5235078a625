// SPDX-License-Identifier: MIT
#include "player/reading/reading_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "player/reading/click_label.h"
#include "player/reading/main_window.h"
#include "player/reading/named_widget.h"

namespace {

// Calls the action only when it is set. KeyPress still returns true for an empty one, so that key
// is swallowed and does nothing.
void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

ReadingKeys::ReadingKeys(TForm1& form, Actions actions)
    : form_(form), actions_(std::move(actions)) {
  // Installed on the application, so presses from every widget arrive here before that widget sees
  // them. eventFilter keeps only the reading window's.
  qApp->installEventFilter(this);
}

ReadingKeys::~ReadingKeys() {
  qApp->removeEventFilter(this);
}

QString ReadingKeys::KeysText() {
  return QCoreApplication::translate(
      "ReadingKeys",
      "1–5 — выбрать вариант по порядку\n"
      "Tab — перейти к следующему варианту, Enter или пробел — выбрать его\n"
      "Пробел или Enter — сразу показать весь текст страницы\n"
      "Ctrl и плюс, Ctrl и минус — крупнее или мельче текст\n"
      "F2 — настройки (скорость текста, размер, звук)\n"
      "F11 — во весь экран и обратно\n"
      "Backspace — на страницу назад\n"
      "Ctrl+S — сохранить закладку, Ctrl+O — открыть закладки\n"
      "F5 — собрать историю заново из её файлов на той же странице\n"
      "(для авторов: когда включено слежение за файлами истории или задан --watch)\n"
      "F1 — эта справка");
}

bool ReadingKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != &form_) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  // Qt offers a key that a widget left unused to its parents as the same event object. When the
  // widget that kept it lies inside this one, the parent passes it on too, so Backspace typed in a
  // field never turns the page.
  if (key == kept_ && keeper_ != nullptr && widget->isAncestorOf(keeper_)) return false;
  // Any other press clears this, so only the propagation right after a keep can match.
  kept_ = nullptr;
  keeper_ = nullptr;
  return KeyPress(*widget, *key);
}

// `target` is the widget the key went to, never the application's focus: that may still be
// in the battle or map window that has just closed.
bool ReadingKeys::KeyPress(QWidget& target, const QKeyEvent& event) {
  const int key = event.key();
  // Dropping KeypadModifier lets Ctrl with keypad plus or minus, and keypad Enter, count the same
  // as the main keys.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  // testFlag lets Shift come with Ctrl here, while Ctrl+S and Ctrl+O below need Ctrl alone.
  if (ctrl && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
    if (actions_.TextSize) actions_.TextSize(+1);
    return true;
  }
  if (ctrl && (key == Qt::Key_Minus || key == Qt::Key_Underscore)) {
    if (actions_.TextSize) actions_.TextSize(-1);
    return true;
  }
  if (modifiers == Qt::ControlModifier && key == Qt::Key_S) {
    Run(actions_.SaveBookmark);
    return true;
  }
  if (modifiers == Qt::ControlModifier && key == Qt::Key_O) {
    Run(actions_.OpenBookmarks);
    return true;
  }
  if (ctrl || modifiers.testFlag(Qt::AltModifier)) return false;
  // The function keys are handled before the keep check, so they work even while a text field has
  // focus.
  switch (key) {
    case Qt::Key_F1:
      Run(actions_.Help);
      return true;
    case Qt::Key_F2:
      Run(actions_.Settings);
      return true;
    case Qt::Key_F11:
      Run(actions_.FullScreen);
      return true;
    default:
      break;
  }

  // The test panel's field keeps what is typed there, a button its press.
  const bool pressing = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  // A button keeps only Space, Return and Enter, so digits still choose while it has focus.
  const bool keeps = qobject_cast<QLineEdit*>(&target) != nullptr ||
                     (pressing && qobject_cast<QAbstractButton*>(&target) != nullptr);
  if (keeps) {
    kept_ = &event;
    keeper_ = &target;
    return false;
  }
  if (key == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
    Run(actions_.Back);
    return true;
  }
  if (pressing) {
    // A focused choice takes it once the page is written out.
    if (!NamedWidget<QTimer>(form_, QStringLiteral("Timer1")).isActive()) return false;
    // While Timer1 runs, the press goes to Memo1Click and is taken.
    form_.Memo1Click();
    return true;
  }
  if (key < Qt::Key_1 || key > Qt::Key_5) return false;
  // Key_1 to Key_5 are consecutive, so key 3 gives k = 3 and the label Label3.
  const int k = key - Qt::Key_1 + 1;
  // Only a shown choice: a hidden label still holds an older caption.
  if (NamedWidget<ClickLabel>(form_, QStringLiteral("Label%1").arg(k)).isHidden()) return true;
  form_.LabelClick(k);
  return true;
}
