#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The read-only page text box. It keeps its text as a list of lines, like the text box the
// stories were written for: adding a line, and appending to the last one, are separate
// steps, and a trailing empty line counts as a line.
class TextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  void Clear();
  void AddLine(const QString& line);
  void AppendToLastLine(const QString& text);
  const QStringList& Lines() const { return lines_; }
  // Caret to the start of the text, scrolled into view.
  void ShowStart();

 signals:
  void clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InsertAtEnd(const QString& text);

  QStringList lines_;
  bool pressed_ = false;
};
