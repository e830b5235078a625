// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A window's own component by its designed name. The names are the design's, not a story's,
// so a missing one is a fault of the program: it stops at once instead of failing later.
template <class T>
T& NamedWidget(const QObject& window, const QString& name) {
  // Direct children only: the battle and map windows, children of the reading window, reuse
  // names such as Label1 and Timer1.
  T* widget = window.findChild<T*>(name, Qt::FindDirectChildrenOnly);
  if (widget == nullptr) qFatal("no component %s", qPrintable(name));
  return *widget;
}
