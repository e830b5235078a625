// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QString>

class QWidget;

// Asks the reader before something that cannot be undone; true means go ahead. The program
// asks with AskYesNo, tests answer for the reader. An empty one never asks.
using ConfirmFunction = std::function<bool(QWidget* parent, const QString& question)>;

// A question box with «Да» and «Нет»; «Нет» is the default, so Enter and Escape both say no.
bool AskYesNo(QWidget* parent, const QString& question);

// Whether to go ahead: asks when there is someone to ask.
inline bool Confirmed(const ConfirmFunction& confirm, QWidget* parent, const QString& question) {
  return !confirm || confirm(parent, question);
}
