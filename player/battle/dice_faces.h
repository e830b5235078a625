// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

// One die of a combination field as it is drawn.
struct DieFace {
  enum Kind { Plain, Bonus, Rerolled, Defending };
  Kind kind = Plain;
  int pips = 0;  // 1..6; 0 for a rerolled die, whose face is not known yet
  bool operator==(const DieFace&) const = default;
};

// The dice a combination field's text shows: a digit a die, "+6" a bonus die, "*" a die the
// bot rerolls, digits in brackets the story enemy's defending twos. Anything else is skipped.
std::vector<DieFace> DiceOfField(const QString& field);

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
