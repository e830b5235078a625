// SPDX-License-Identifier: MIT
#pragma once

#include <QToolButton>

// A small button in a corner of the reading window, seen on any background picture: its sign
// in white on a dark patch, lighter under the mouse or with the keyboard focus. Painted here
// rather than by a style sheet, whose machinery cost the first page time and memory.
class CornerButton : public QToolButton {
  Q_OBJECT

 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
