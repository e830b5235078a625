// SPDX-License-Identifier: MIT
#include "player/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

SettingsDialog::SettingsDialog(const ReaderSettings& settings, QWidget* parent)
    : QDialog(parent), base_(settings) {
  setObjectName("SettingsDialog");
  setWindowTitle(QStringLiteral("Настройки"));
  auto* form = new QFormLayout(this);

  speed_ = new QComboBox(this);
  speed_->setObjectName("Speed");
  speed_->addItems({QStringLiteral("как задумано в истории"), QStringLiteral("быстрее"),
                    QStringLiteral("сразу весь текст")});
  speed_->setCurrentIndex(static_cast<int>(settings.Speed));
  form->addRow(QStringLiteral("Скорость текста:"), speed_);

  size_ = new QSpinBox(this);
  size_->setObjectName("TextSize");
  size_->setRange(ReaderSettings::kSmallestText, ReaderSettings::kLargestText);
  size_->setValue(settings.TextSize);
  size_->setSuffix(QStringLiteral(" пикс."));
  form->addRow(QStringLiteral("Размер текста:"), size_);

  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setObjectName("Volume");
  volume_->setRange(0, 100);
  volume_->setValue(settings.Volume);
  form->addRow(QStringLiteral("Громкость:"), volume_);

  mute_ = new QCheckBox(QStringLiteral("без звука"), this);
  mute_->setObjectName("Mute");
  mute_->setChecked(settings.Mute);
  form->addRow(QString(), mute_);

  for (QWidget* w : {static_cast<QWidget*>(speed_), static_cast<QWidget*>(size_),
                     static_cast<QWidget*>(volume_)}) {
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
  form->insertRow(form->rowCount(), QString(), watch_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Готово"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

ReaderSettings SettingsDialog::Chosen() const {
  ReaderSettings s = base_;
  s.Speed = static_cast<TextSpeed>(speed_->currentIndex());
  s.TextSize = size_->value();
  if (volume_->value() != base_.Volume || mute_->isChecked() != base_.Mute) s.SoundSet = true;
  s.Volume = volume_->value();
  s.Mute = mute_->isChecked();
  s.Watch = watch_->isChecked();
  return s;
}
