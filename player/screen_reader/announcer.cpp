// SPDX-License-Identifier: MIT
#include "player/screen_reader/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>
#include <QTimer>

namespace {

const char* const kAnnouncerName = "Announcer";
// A window that is not active yet (a battle has just closed and the reading window comes
// back) has its focus read by the screen reader first, which would cut the line short.
constexpr int kWaitForWindow = 300;

class NotificationAccessible : public QAccessibleWidget {
 public:
  explicit NotificationAccessible(QWidget* label)
      : QAccessibleWidget(label, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* NotificationFactory(const QString&, QObject* object) {
  if (object != nullptr && object->isWidgetType() &&
      object->objectName() == QLatin1String(kAnnouncerName)) {
    return new NotificationAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

void Say(QLabel* label, const QString& text) {
  label->hide();
  label->setText(text);
  label->show();
}

QLabel* AnnouncerOf(QWidget* window) {
  if (auto* label =
          window->findChild<QLabel*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly)) {
    return label;
  }
  static const bool installed = (QAccessible::installFactory(NotificationFactory), true);
  (void)installed;
  auto* label = new QLabel(window);
  label->setObjectName(QLatin1String(kAnnouncerName));
  // Out of sight but "showing", so the bus sees it appear.
  label->setGeometry(-10, -10, 1, 1);
  label->hide();
  auto* later = new QTimer(label);
  later->setObjectName(QStringLiteral("AnnouncerWait"));
  later->setSingleShot(true);
  later->setInterval(kWaitForWindow);
  QObject::connect(later, &QTimer::timeout, label,
                   [label] { Say(label, label->property("pending").toString()); });
  return label;
}

}  // namespace

void Announce(QWidget* inWindow, const QString& text) {
  if (inWindow == nullptr || text.isEmpty() || !QAccessible::isActive()) return;
  QWidget* window = inWindow->window();
  QLabel* label = AnnouncerOf(window);
  auto* later = label->findChild<QTimer*>(QStringLiteral("AnnouncerWait"));
  // Only the newest line waits: two pages in a row say the second.
  if (!window->isActiveWindow()) {
    label->setProperty("pending", text);
    later->start();
    return;
  }
  later->stop();
  Say(label, text);
}
