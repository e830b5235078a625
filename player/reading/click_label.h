// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A caption on the window that reacts to clicks: the choice labels and the restart label.
// With automatic sizing on it fits itself to each new caption; otherwise it keeps its size.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& caption, QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  // The caption without the key number shown before it.
  const QString& Caption() const { return caption_; }
  // The key that chooses it, shown as «1. » before the caption; 0 shows none.
  void SetNumber(int number);
  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }

  // The font's character cell height in pixels (what the story's font size sets).
  void SetCellHeight(int pixels);
  int CellHeight() const { return cellHeight_; }
  void SetFontColour(const QColor& colour);
  // Tab reaches the label, Space or Enter press it, and focus and the mouse light it up.
  void SetKeyboardReachable(bool on);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowText();

  QString caption_;
  int number_ = 0;
  bool autoSize_ = false;
  bool pressed_ = false;
  int cellHeight_ = 0;
  bool reachable_ = false;
  bool hovered_ = false;
};
