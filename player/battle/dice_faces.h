// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "battle/battle_display.h"

// A field's dice drawn as faces, beside the field, which keeps its text (screen readers and
// the reader's eye on the digits both stay served). Clicks go through it.
class DiceFaces : public QWidget {
  Q_OBJECT

 public:
  DiceFaces(const QString& caption, QWidget* parent);
  void Show(const QString& field);
  const std::vector<DieFace>& Dice() const { return dice_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  std::vector<DieFace> dice_;
};
