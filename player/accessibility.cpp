// SPDX-License-Identifier: MIT
#include "player/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

#include "player/click_label.h"
#include "player/main_window.h"
#include "player/named_widget.h"
#include "player/picture_box.h"
#include "player/text_box.h"
#include "script/session/page_view.h"

namespace {

// A click label is pressed, not read: a button with its caption as name.
class ClickLabelAccessible : public QAccessibleWidget {
 public:
  // The Button role makes the label read as something to press.
  explicit ClickLabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    // An explicitly set accessible name wins; otherwise the caption is the name.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const ClickLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    // The press action comes ahead of the actions QAccessibleWidget itself offers.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    // Queued: a choice may open a modal window, which must not run inside the bridge's call.
    if (action == pressAction()) {
      // The member is looked up by the name "clicked" at run time. With a queued connection it
      // runs only after this call returns to the event loop.
      QMetaObject::invokeMethod(object(), "clicked", Qt::QueuedConnection);
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

// The match is on the class name string. Returning nullptr for any other object leaves it to Qt's
// other factories.
QAccessibleInterface* ClickLabelFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("ClickLabel") && object != nullptr && object->isWidgetType()) {
    return new ClickLabelAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

void Describe(QWidget* w, const QString& name, const QString& description) {
  w->setAccessibleName(name);
  w->setAccessibleDescription(description);
}

}  // namespace

void InstallClickLabelAccessibility() {
  // The flag keeps repeated calls from installing the factory more than once.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(ClickLabelFactory);
}

void DescribeReadingWindow(TForm1& form) {
  struct Description {
    const char* component;
    QString name;
    QString description;
  };
  // Widgets are found by their object names. An empty QString means that widget gets no
  // description.
  const Description descriptions[] = {
      {"Memo1", QStringLiteral("Текст страницы"),
       QStringLiteral("Пробел или Enter — сразу весь текст")},
      {"Image1", QStringLiteral("Картинка страницы"), QString()},
      {"Image2", QStringLiteral("Фон"), QString()},
      {"Image3", QStringLiteral("Рамка текста"), QString()},
      {"Image4", QStringLiteral("Рамка картинки"), QString()},
      {"Edit1", QStringLiteral("Заголовок страницы"), QString()},
      {"Edit2", QStringLiteral("Команда панели проверки"), QString()},
      {"Button6", QStringLiteral("Выполнить команду"), QString()},
      {"BitBtn1", QStringLiteral("Закрыть"), QStringLiteral("Закрыть историю")},
      {"TrackBar1", QStringLiteral("Громкость"), QString()},
  };
  for (const Description& d : descriptions) {
    Describe(&NamedWidget<QWidget>(form, QString::fromLatin1(d.component)), d.name, d.description);
  }
  // A choice's name is its caption.
  for (int k = 1; k <= 5; ++k) {
    // Both %1 take k, so choice 3 reads "Вариант 3, клавиша 3".
    NamedWidget<ClickLabel>(form, QStringLiteral("Label%1").arg(k))
        .setAccessibleDescription(QStringLiteral("Вариант %1, клавиша %1").arg(k));
  }
  NamedWidget<ClickLabel>(form, QStringLiteral("Label6"))
      .setAccessibleDescription(QStringLiteral("Начать историю с первой страницы"));
}

void AnnouncePage(TForm1& form, const PageView& page) {
  auto& memo = NamedWidget<TextBox>(form, QStringLiteral("Memo1"));
  const QString title = QString::fromStdU16String(page.Title);
  // A page titled "Лес" names the box "Текст страницы: Лес"; an untitled page keeps the plain
  // name.
  memo.setAccessibleName(title.isEmpty() ? QStringLiteral("Текст страницы")
                                         : QStringLiteral("Текст страницы: %1").arg(title));
  // The whole text at once, also while the typewriter is still writing it.
  QStringList lines;
  for (const std::u16string& line : page.Text) lines.append(QString::fromStdU16String(line));
  // The page's lines are joined with '\n' into one description.
  memo.setAccessibleDescription(lines.join(u'\n'));
  // A picture is named by its file.
  NamedWidget<PictureBox>(form, QStringLiteral("Image1"))
      .setAccessibleDescription(QString::fromStdU16String(page.Image));
  // Names and descriptions are set even without an active screen reader; only the events are
  // skipped.
  if (!QAccessible::isActive()) return;
  // NameChanged and DescriptionChanged come before Alert, so the new name and text are already
  // reported when the alert is sent.
  QAccessibleEvent name(&memo, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent description(&memo, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
  QAccessibleEvent alert(&memo, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}
