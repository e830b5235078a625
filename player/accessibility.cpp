#include "player/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

#include "player/click_label.h"
#include "player/main_window.h"
#include "player/picture_box.h"
#include "player/text_box.h"
#include "player/volume_bar.h"
#include "script/page_view.h"

namespace {

// A click label is pressed, not read: a button with its caption as name.
class ClickLabelAccessible : public QAccessibleWidget {
 public:
  explicit ClickLabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const ClickLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    // Queued: a choice may open a modal window, which must not run inside the bridge's call.
    if (action == pressAction()) {
      QMetaObject::invokeMethod(object(), "clicked", Qt::QueuedConnection);
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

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
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(ClickLabelFactory);
}

void DescribeReadingWindow(TForm1& form) {
  Describe(form.Memo1, QStringLiteral("Текст страницы"),
           QStringLiteral("Пробел или Enter — сразу весь текст"));
  Describe(form.Image1, QStringLiteral("Картинка страницы"), QString());
  Describe(form.Image2, QStringLiteral("Фон"), QString());
  Describe(form.Image3, QStringLiteral("Рамка текста"), QString());
  Describe(form.Image4, QStringLiteral("Рамка картинки"), QString());
  for (size_t i = 0; i < 5; ++i) {
    form.Labels[i]->setAccessibleDescription(QStringLiteral("Вариант %1, клавиша %1").arg(i + 1));
  }
  form.Labels[5]->setAccessibleDescription(QStringLiteral("Начать историю с первой страницы"));
  Describe(form.Edit1, QStringLiteral("Заголовок страницы"), QString());
  Describe(form.Edit2, QStringLiteral("Команда панели проверки"), QString());
  Describe(form.Button6, QStringLiteral("Выполнить команду"), QString());
  Describe(form.BitBtn1, QStringLiteral("Закрыть"), QStringLiteral("Закрыть историю"));
  Describe(form.TrackBar1, QStringLiteral("Громкость"), QString());
}

void AnnouncePage(TForm1& form, const PageView& page) {
  const QString title = QString::fromStdU16String(page.Title);
  form.Memo1->setAccessibleName(title.isEmpty() ? QStringLiteral("Текст страницы")
                                                : QStringLiteral("Текст страницы: %1").arg(title));
  // The whole text at once, also while the typewriter is still writing it.
  QStringList lines;
  for (const std::u16string& line : page.Text) lines.append(QString::fromStdU16String(line));
  form.Memo1->setAccessibleDescription(lines.join(u'\n'));
  // A picture is named by its file.
  form.Image1->setAccessibleDescription(QString::fromStdU16String(page.Image));
  if (!QAccessible::isActive()) return;
  QAccessibleEvent name(form.Memo1, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent description(form.Memo1, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
  QAccessibleEvent alert(form.Memo1, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}
