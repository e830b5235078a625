// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QSlider>

// The volume track bar: 0 to 100 with tick marks; full-screen pages add a tick at the
// position the bar stands at.
class VolumeBar : public QSlider {
  Q_OBJECT

 public:
  explicit VolumeBar(QWidget* parent = nullptr);

  void AddTick(int position);
  const QList<int>& Ticks() const { return ticks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<int> ticks_;  // each position once
};
