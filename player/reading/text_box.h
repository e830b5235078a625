// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The read-only page text box. It keeps its text as a list of lines, like the text box the
// stories were written for: adding a line, and appending to the last one, are separate
// steps, and a trailing empty line counts as a line.
//
// Qt lays out a paragraph as a whole, and a paragraph with a very long word takes time that
// grows with the square of its length. So a line longer than kDisplayPiece characters is
// shown as several paragraphs of at most that length, cut after a blank where one is near;
// only the paragraphs in view are then laid out.
class TextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr qsizetype kDisplayPiece = 4096;

  explicit TextBox(QWidget* parent = nullptr);

  void Clear();
  // The whole text at once, laid out once.
  void SetLines(const QStringList& lines);
  void AddLine(const QString& line);
  void AppendToLastLine(const QString& text);
  const QStringList& Lines() const { return lines_; }
  // The whole page, also while the typewriter is still writing it: what a screen reader
  // reads. Until it is given, the lines shown so far; Clear forgets it.
  void SetWholePage(const QStringList& lines);
  QString WholePage() const;
  // While the page is written (at once or by the typewriter) and its caret put at the start:
  // a screen reader is told the new page once, not each letter.
  bool Writing() const { return writing_; }
  // Caret to the start of the text, scrolled into view.
  void ShowStart();

 signals:
  void clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool AtEnd() const;
  void ScrollToEnd();
  void KeepCaretAlone();

  QStringList lines_;
  QStringList page_;
  bool pressed_ = false;
  bool writing_ = false;
};
