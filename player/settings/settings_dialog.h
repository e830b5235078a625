// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "player/settings/reader_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSlider;
class QSpinBox;

// «Настройки»: text speed, text size, the choices' key numbers, volume and mute, the
// interface's language. Shows the given
// settings and gives back the reader's choice.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  SettingsDialog(const ReaderSettings& settings, QWidget* parent = nullptr);
  ReaderSettings Chosen() const;

 private:
  ReaderSettings base_;
  // Radio buttons rather than a list: a screen reader says each speed with whether it is on.
  QButtonGroup* speed_ = nullptr;
  QSpinBox* size_ = nullptr;
  QCheckBox* numbers_ = nullptr;
  QSlider* volume_ = nullptr;
  QCheckBox* mute_ = nullptr;
  QCheckBox* watch_ = nullptr;
  QComboBox* language_ = nullptr;
};
