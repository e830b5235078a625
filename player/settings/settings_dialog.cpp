// SPDX-License-Identifier: MIT
#include "player/settings/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

// Builds the form from the given settings and keeps them as base_, so Chosen can tell which values
// the reader changed.
SettingsDialog::SettingsDialog(const ReaderSettings& settings, QWidget* parent)
    : QDialog(parent), base_(settings) {
  setObjectName("SettingsDialog");
  setWindowTitle(QCoreApplication::translate("SettingsDialog", "Настройки"));
  auto* form = new QFormLayout(this);

  auto* speeds = new QWidget(this);
  speeds->setObjectName("Speed");
  auto* speedRows = new QVBoxLayout(speeds);
  speedRows->setContentsMargins(0, 0, 0, 0);
  // The button ids 0..2 follow TextSpeed's order; both the checked button below and Chosen rely on
  // that.
  speed_ = new QButtonGroup(speeds);
  const QString speedNames[] = {
      QCoreApplication::translate("SettingsDialog", "как задумано в истории"),
      QCoreApplication::translate("SettingsDialog", "быстрее"),
      QCoreApplication::translate("SettingsDialog", "сразу весь текст")};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(speedNames[i], speeds);
    button->setObjectName(QStringLiteral("Speed%1").arg(i));
    button->setAccessibleDescription(
        QCoreApplication::translate("SettingsDialog", "Скорость текста"));
    speed_->addButton(button, i);
    speedRows->addWidget(button);
  }
  // Casting the enum gives the button's id: Instant is 2, the third button.
  speed_->button(static_cast<int>(settings.Speed))->setChecked(true);
  form->addRow(QCoreApplication::translate("SettingsDialog", "Скорость текста:"), speeds);

  size_ = new QSpinBox(this);
  size_->setObjectName("TextSize");
  // The same bounds Load clamps into, so a loaded size always fits the spin box.
  size_->setRange(ReaderSettings::kSmallestText, ReaderSettings::kLargestText);
  size_->setValue(settings.TextSize);
  size_->setSuffix(QCoreApplication::translate("SettingsDialog", " пикс."));
  form->addRow(QCoreApplication::translate("SettingsDialog", "Размер текста:"), size_);

  numbers_ =
      new QCheckBox(QCoreApplication::translate("SettingsDialog", "номера вариантов (1–5)"), this);
  numbers_->setObjectName("ChoiceNumbers");
  numbers_->setChecked(settings.ChoiceNumbers);
  numbers_->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Номера вариантов"));
  // An empty row label puts the check box in the field column. No row label names it, so its
  // accessible name is set by hand.
  form->addRow(QString(), numbers_);

  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setObjectName("Volume");
  volume_->setRange(0, 100);
  volume_->setValue(settings.Volume);
  form->addRow(QCoreApplication::translate("SettingsDialog", "Громкость:"), volume_);

  mute_ = new QCheckBox(QCoreApplication::translate("SettingsDialog", "без звука"), this);
  mute_->setObjectName("Mute");
  mute_->setChecked(settings.Mute);
  form->addRow(QString(), mute_);

  // The three fields take their screen-reader names from their row labels without the trailing
  // colon: "Громкость:" becomes "Громкость". The check boxes have no row label, so their names are
  // set separately.
  for (QWidget* w : {speeds, static_cast<QWidget*>(size_), static_cast<QWidget*>(volume_)}) {
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(w))) {
      // labelForField returns the label that addRow made from the string. For a row without a
      // QLabel the cast gives null and the name is left unset.
      w->setAccessibleName(label->text().chopped(1));
    }
  }
  mute_->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Без звука"));

  watch_ = new QCheckBox(
      QCoreApplication::translate("SettingsDialog", "следить за файлами истории (для авторов, F5)"),
      this);
  watch_->setObjectName("Watch");
  watch_->setChecked(settings.Watch);
  watch_->setToolTip(
      QCoreApplication::translate("SettingsDialog",
                                  "После правки story.pas, картинок или звуков история "
                                  "собирается заново на той же странице"));
  // Inserting at rowCount appends the row, the same as addRow.
  form->insertRow(form->rowCount(), QString(), watch_);

  // Each language by its own name, so a reader finds theirs in any interface language.
  language_ = new QComboBox(this);
  language_->setObjectName("Language");
  // Item indices 0..2 follow InterfaceLanguage's order; setCurrentIndex below and Chosen rely on
  // that.
  language_->addItem(QCoreApplication::translate("SettingsDialog", "как в системе"));
  language_->addItem(QStringLiteral("русский"));
  language_->addItem(QStringLiteral("English"));
  language_->setCurrentIndex(static_cast<int>(settings.Language));
  language_->setAccessibleName(QCoreApplication::translate("SettingsDialog", "Язык интерфейса"));
  const QString languageNote =
      QCoreApplication::translate("SettingsDialog", "Новый язык — со следующего запуска программы");
  language_->setToolTip(languageNote);
  // One note serves as tooltip, accessible description and the disabled label below, so the mouse,
  // the screen reader and the eye all get it.
  language_->setAccessibleDescription(languageNote);
  form->addRow(QCoreApplication::translate("SettingsDialog", "Язык интерфейса:"), language_);
  auto* note = new QLabel(languageNote, this);
  note->setObjectName("LanguageNote");
  note->setEnabled(false);
  form->addRow(QString(), note);

  // Only the standard buttons' texts change; their Ok and Cancel roles still emit accepted and
  // rejected.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)
      ->setText(QCoreApplication::translate("SettingsDialog", "Готово"));
  buttons->button(QDialogButtonBox::Cancel)
      ->setText(QCoreApplication::translate("SettingsDialog", "Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// Starts from base_, so any field the dialog does not show keeps its value.
ReaderSettings SettingsDialog::Chosen() const {
  ReaderSettings s = base_;
  // checkedId is -1 when no button is checked, and the fallback reads that as Story.
  const int speed = speed_->checkedId();
  s.Speed = speed == 1 ? TextSpeed::Faster : speed == 2 ? TextSpeed::Instant : TextSpeed::Story;
  s.ChoiceNumbers = numbers_->isChecked();
  s.TextSize = size_->value();
  // SoundSet turns true only when the volume or mute differ from what the dialog opened with. Once
  // true in base_, it stays true.
  if (volume_->value() != base_.Volume || mute_->isChecked() != base_.Mute) s.SoundSet = true;
  s.Volume = volume_->value();
  s.Mute = mute_->isChecked();
  s.Watch = watch_->isChecked();
  // Indices 1 and 2 map to Russian and English; 0, or -1 for an empty box, gives System.
  const int language = language_->currentIndex();
  s.Language = language == 1   ? InterfaceLanguage::Russian
               : language == 2 ? InterfaceLanguage::English
                               : InterfaceLanguage::System;
  return s;
}
