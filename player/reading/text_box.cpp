// SPDX-License-Identifier: MIT
#include "player/reading/text_box.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Where the first display paragraph of `text` ends: after the last blank of its second half,
// else at the piece length, never between the two halves of a surrogate pair.
qsizetype PieceEnd(const QString& text, qsizetype from) {
  const qsizetype limit = from + TextBox::kDisplayPiece;
  for (qsizetype i = limit - 1; i >= from + TextBox::kDisplayPiece / 2; --i) {
    if (text[i] == u' ') return i + 1;
  }
  if (text[limit - 1].isHighSurrogate() && text[limit].isLowSurrogate()) return limit - 1;
  return limit;
}

// One line as display paragraphs, joined by paragraph separators.
QString DisplayLine(const QString& line) {
  if (line.size() <= TextBox::kDisplayPiece) return line;
  QString out;
  out.reserve(line.size() + line.size() / (TextBox::kDisplayPiece / 2) + 1);
  qsizetype from = 0;
  while (line.size() - from > TextBox::kDisplayPiece) {
    const qsizetype end = PieceEnd(line, from);
    out += QStringView(line).sliced(from, end - from);
    out += QChar::ParagraphSeparator;
    from = end;
  }
  out += QStringView(line).sliced(from);
  return out;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // A screen reader walks the text with the caret, line by line.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // A page longer than the box can be read to its end.
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->installEventFilter(this);
}

void TextBox::Clear() {
  const QScopedValueRollback writing(writing_, true);
  lines_.clear();
  page_.clear();
  setPlainText(QString());
}

void TextBox::SetLines(const QStringList& lines) {
  const QScopedValueRollback writing(writing_, true);
  lines_ = lines;
  QString text;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) text += QChar::ParagraphSeparator;
    text += DisplayLine(lines[i]);
  }
  setPlainText(text);
}

// A cursor of its own, so typing at the end leaves the caret where the page put it; the view
// follows the typing down unless the reader has scrolled up.
void TextBox::AddLine(const QString& line) {
  const QScopedValueRollback writing(writing_, true);
  const bool follow = AtEnd();
  const bool wasEmpty = document()->isEmpty();
  lines_.append(line);
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  if (lines_.size() > 1) end.insertBlock();
  if (!line.isEmpty()) end.insertText(DisplayLine(line));
  if (wasEmpty) KeepCaretAlone();
  if (follow) ScrollToEnd();
}

bool TextBox::AtEnd() const {
  const QScrollBar* bar = verticalScrollBar();
  return bar->value() >= bar->maximum();
}

void TextBox::ScrollToEnd() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}

// Only the last display paragraph is laid out again, so a tick stays cheap on a long line.
void TextBox::AppendToLastLine(const QString& text) {
  if (lines_.isEmpty()) {
    AddLine(text);
    return;
  }
  lines_.last() += text;
  if (text.isEmpty()) return;
  const QScopedValueRollback writing(writing_, true);
  const bool follow = AtEnd();
  const bool wasEmpty = document()->isEmpty();
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  const QTextBlock last = document()->lastBlock();
  if (last.length() - 1 + text.size() <= kDisplayPiece) {
    end.insertText(text);
  } else {
    // The piece outgrows its limit: cut it again with what comes.
    end.setPosition(last.position(), QTextCursor::KeepAnchor);
    end.insertText(DisplayLine(last.text() + text));
  }
  if (wasEmpty) KeepCaretAlone();
  if (follow) ScrollToEnd();
}

void TextBox::SetWholePage(const QStringList& lines) {
  page_ = lines;
}

QString TextBox::WholePage() const {
  return (page_.isEmpty() ? lines_ : page_).join(u'\n');
}

// The caret stays at the start while the typewriter writes after it, so a screen reader
// reads the page from its beginning.
void TextBox::ShowStart() {
  const QScopedValueRollback writing(writing_, true);
  QTextCursor caret = textCursor();
  caret.movePosition(QTextCursor::Start);
  caret.setKeepPositionOnInsert(true);
  setTextCursor(caret);
  ensureCursorVisible();
}

// Text written at a caret in an empty box moves the caret's anchor but not its kept position,
// and the page would show as selected while it is typed.
void TextBox::KeepCaretAlone() {
  QTextCursor caret = textCursor();
  if (!caret.hasSelection()) return;
  caret.setPosition(caret.position());
  caret.setKeepPositionOnInsert(true);
  setTextCursor(caret);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const bool click = pressed_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      pressed_ = false;
      if (click) emit clicked();
    }
  }
  return QPlainTextEdit::eventFilter(watched, event);
}
