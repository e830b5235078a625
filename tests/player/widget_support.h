// SPDX-License-Identifier: MIT
#pragma once

// What the window tests share: a reporter that records the messages, and finding, reading
// and clicking widgets as a reader would.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include "player/messages/error_reporter.h"

class RecordingReporter : public ErrorReporter {
 public:
  void ReportError(const QString& message) override { Messages.append(message); }
  QStringList Messages;
};

// The child widget (or timer) by its object name; a test cannot go on without it.
template <class T>
T* Child(const QWidget* parent, const QString& name,
         Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
  auto* child = parent->findChild<T*>(name, options);
  if (child == nullptr) qFatal("no widget %s", qPrintable(name));
  return child;
}

inline void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton);
}

// The captions of the labels that are not hidden, in order.
template <class Labels>
QStringList Visible(const Labels& labels) {
  QStringList out;
  for (const auto* label : labels) {
    if (label->isHidden()) continue;
    // A choice by its caption, without the key number shown before it.
    if constexpr (requires { label->Caption(); }) {
      out << label->Caption();
    } else {
      out << label->text();
    }
  }
  return out;
}
