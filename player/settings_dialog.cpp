// SPDX-License-Identifier: MIT
#include "player/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

// Fills the form from the settings and keeps a copy in base_, so Chosen returns unshown fields
// unchanged and can compare the sound.
SettingsDialog::SettingsDialog(const ReaderSettings& settings, QWidget* parent)
    : QDialog(parent), base_(settings) {
  setObjectName("SettingsDialog");
  setWindowTitle(QStringLiteral("Настройки"));
  auto* form = new QFormLayout(this);

  auto* speeds = new QWidget(this);
  speeds->setObjectName("Speed");
  auto* speedRows = new QVBoxLayout(speeds);
  speedRows->setContentsMargins(0, 0, 0, 0);
  // The ids 0..2 given below follow TextSpeed's order, which the checked button and Chosen depend
  // on.
  speed_ = new QButtonGroup(speeds);
  const QString speedNames[] = {QStringLiteral("как задумано в истории"), QStringLiteral("быстрее"),
                                QStringLiteral("сразу весь текст")};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(speedNames[i], speeds);
    button->setObjectName(QStringLiteral("Speed%1").arg(i));
    button->setAccessibleDescription(QStringLiteral("Скорость текста"));
    speed_->addButton(button, i);
    speedRows->addWidget(button);
  }
  // Faster casts to 1, so the second button is checked.
  speed_->button(static_cast<int>(settings.Speed))->setChecked(true);
  form->addRow(QStringLiteral("Скорость текста:"), speeds);

  size_ = new QSpinBox(this);
  size_->setObjectName("TextSize");
  // The bounds are shared with ReaderSettings, the same range Load clamps into.
  size_->setRange(ReaderSettings::kSmallestText, ReaderSettings::kLargestText);
  size_->setValue(settings.TextSize);
  size_->setSuffix(QStringLiteral(" пикс."));
  form->addRow(QStringLiteral("Размер текста:"), size_);

  numbers_ = new QCheckBox(QStringLiteral("номера вариантов (1–5)"), this);
  numbers_->setObjectName("ChoiceNumbers");
  numbers_->setChecked(settings.ChoiceNumbers);
  numbers_->setAccessibleName(QStringLiteral("Номера вариантов"));
  form->addRow(QString(), numbers_);

  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setObjectName("Volume");
  volume_->setRange(0, 100);
  volume_->setValue(settings.Volume);
  form->addRow(QStringLiteral("Громкость:"), volume_);

  mute_ = new QCheckBox(QStringLiteral("без звука"), this);
  mute_->setObjectName("Mute");
  mute_->setChecked(settings.Mute);
  form->addRow(QString(), mute_);

  // These fields are named after their row labels minus the final colon; the unlabelled check
  // boxes are named separately.
  for (QWidget* w : {speeds, static_cast<QWidget*>(size_), static_cast<QWidget*>(volume_)}) {
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(w))) {
      w->setAccessibleName(label->text().chopped(1));
    }
  }
  mute_->setAccessibleName(QStringLiteral("Без звука"));

  watch_ = new QCheckBox(QStringLiteral("следить за файлами истории (для авторов, F5)"), this);
  watch_->setObjectName("Watch");
  watch_->setChecked(settings.Watch);
  watch_->setToolTip(
      QStringLiteral("После правки story.pas, картинок или звуков история "
                     "собирается заново на той же странице"));
  // Appends the watch row after every other row.
  form->insertRow(form->rowCount(), QString(), watch_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Renames the standard buttons; their Ok and Cancel roles still emit accepted and rejected.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Готово"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

ReaderSettings SettingsDialog::Chosen() const {
  ReaderSettings s = base_;
  // An unchecked group gives -1, which falls through to Story.
  const int speed = speed_->checkedId();
  s.Speed = speed == 1 ? TextSpeed::Faster : speed == 2 ? TextSpeed::Instant : TextSpeed::Story;
  s.ChoiceNumbers = numbers_->isChecked();
  s.TextSize = size_->value();
  // Moving the slider away and back to its starting value leaves SoundSet as base_ had it.
  if (volume_->value() != base_.Volume || mute_->isChecked() != base_.Mute) s.SoundSet = true;
  s.Volume = volume_->value();
  s.Mute = mute_->isChecked();
  // The language is not shown here, so it comes through from base_ unchanged.
  s.Watch = watch_->isChecked();
  return s;
}
