// SPDX-License-Identifier: MIT
#include "player/messages/confirm.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool AskYesNo(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, QCoreApplication::translate("Confirm", "Подтверждение"),
                  question, QMessageBox::NoButton, parent);
  QPushButton* yes =
      box.addButton(QCoreApplication::translate("Confirm", "Да"), QMessageBox::YesRole);
  QPushButton* no =
      box.addButton(QCoreApplication::translate("Confirm", "Нет"), QMessageBox::NoRole);
  // What is asked loses something (a battle, the whole program): Enter must not do it.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}
