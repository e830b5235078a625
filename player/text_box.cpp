/*
 * Keeps the page text twice, as lines_ and as the shown document, and changes both together: Clear
 * empties both, and each addition writes at the document's end through InsertAtEnd. A viewport
 * event filter turns a left press followed by a left release into one clicked signal.
 */
#include "player/text_box.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->installEventFilter(this);
}

void TextBox::Clear() {
  lines_.clear();
  setPlainText(QString());
}

void TextBox::AddLine(const QString& line) {
  lines_.append(line);
  // The first line goes in bare and each later one after a newline, so the document's line breaks
  // match lines_, empty lines included.
  InsertAtEnd(lines_.size() == 1 ? line : QStringLiteral("\n") + line);
}

void TextBox::AppendToLastLine(const QString& text) {
  if (lines_.isEmpty()) {
    AddLine(text);
    return;
  }
  lines_.last() += text;
  InsertAtEnd(text);
}

void TextBox::ShowStart() {
  moveCursor(QTextCursor::Start);
  ensureCursorVisible();
}

// A cursor of its own, so typing at the end leaves the view where the page put it.
void TextBox::InsertAtEnd(const QString& text) {
  if (text.isEmpty()) return;
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(text);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      // A press with another button clears the flag, so only a left press followed by a left
      // release emits clicked.
      pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const bool click = pressed_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      pressed_ = false;
      if (click) emit clicked();
    }
  }
  return QPlainTextEdit::eventFilter(watched, event);
}
