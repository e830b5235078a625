// SPDX-License-Identifier: MIT
#include "player/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>

namespace {

// This name links the label made in AnnouncerOf to NotificationFactory; both must use the same
// string.
const char* const kAnnouncerName = "Announcer";

class NotificationAccessible : public QAccessibleWidget {
 public:
  explicit NotificationAccessible(QWidget* label)
      : QAccessibleWidget(label, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    // The name is the label's current text, so the Notification carries whatever Announce set
    // last.
    if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* NotificationFactory(const QString&, QObject* object) {
  // Only a widget with the announcer's object name is matched, whatever its class.
  if (object != nullptr && object->isWidgetType() &&
      object->objectName() == QLatin1String(kAnnouncerName)) {
    return new NotificationAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

QLabel* AnnouncerOf(QWidget* window) {
  // Only direct children of the window are searched, so each window has at most one announcer,
  // made the first time it is needed.
  if (auto* label =
          window->findChild<QLabel*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly)) {
    return label;
  }
  // A function-local static runs its initialiser once, installing the factory a single time,
  // before the first announcer label is made.
  static const bool installed = (QAccessible::installFactory(NotificationFactory), true);
  (void)installed;
  auto* label = new QLabel(window);
  label->setObjectName(QLatin1String(kAnnouncerName));
  // Out of sight but "showing", so the bus sees it appear.
  label->setGeometry(-10, -10, 1, 1);
  // The label stays hidden until Announce shows it.
  label->hide();
  return label;
}

}  // namespace

void Announce(QWidget* inWindow, const QString& text) {
  // With no window, empty text or no accessibility client, nothing is created or shown.
  if (inWindow == nullptr || text.isEmpty() || !QAccessible::isActive()) return;
  QLabel* label = AnnouncerOf(inWindow->window());
  // Hiding and then showing again makes every announcement a fresh appearance, even when the text
  // repeats.
  label->hide();
  label->setText(text);
  label->show();
}
