// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "player/reader_settings.h"

class QCheckBox;
class QComboBox;
class QSlider;
class QSpinBox;

// «Настройки»: text speed, text size, volume and mute. Shows the given settings and gives
// back the reader's choice.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  SettingsDialog(const ReaderSettings& settings, QWidget* parent = nullptr);
  ReaderSettings Chosen() const;

 private:
  ReaderSettings base_;
  QComboBox* speed_ = nullptr;
  QSpinBox* size_ = nullptr;
  QSlider* volume_ = nullptr;
  QCheckBox* mute_ = nullptr;
  QCheckBox* watch_ = nullptr;
};
