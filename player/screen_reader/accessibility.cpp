// SPDX-License-Identifier: MIT
#include "player/screen_reader/accessibility.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMetaObject>
#include <QTextBlock>
#include <QTextCursor>

#include "player/reading/click_label.h"
#include "player/reading/main_window.h"
#include "player/reading/named_widget.h"
#include "player/reading/picture_box.h"
#include "player/reading/text_box.h"
#include "player/screen_reader/announcer.h"
#include "script/session/page_view.h"

namespace {

// A click label is pressed, not read: a button with its caption as name.
class ClickLabelAccessible : public QAccessibleWidget {
 public:
  explicit ClickLabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    // An accessible name set on the label wins; otherwise the caption is read.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const ClickLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    // The press action is listed first, ahead of the widget's own.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    // Queued: a choice may open a modal window, which must not run inside the bridge's call.
    if (action == pressAction()) {
      // The label's clicked signal is looked up by name and runs on a later pass of the event
      // loop.
      QMetaObject::invokeMethod(object(), "clicked", Qt::QueuedConnection);
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

// The page text as a screen reader reads it: always the whole page, also while the typewriter
// is still writing it; the caret and the places on screen are the box's own, for the part
// that is shown.
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // The role is editable text, but state() marks it read-only and not editable.
  explicit TextBoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    // The value is the whole page from WholePage, not only the part the typewriter has written.
    if (t == QAccessible::Value) return Whole();
    return QAccessibleWidget::text(t);
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const QTextCursor c = Box().textCursor();
    // Only selection 0 exists; without a selection both offsets stay 0, and offsets are clamped to
    // the whole page's length.
    if (selectionIndex != 0 || !c.hasSelection()) return;
    *startOffset = Clamped(c.selectionStart());
    *endOffset = Clamped(c.selectionEnd());
  }
  int selectionCount() const override { return Box().textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex != 0) return;
    QTextCursor c = Box().textCursor();
    c.clearSelection();
    Box().setTextCursor(c);
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    QTextCursor c = Box().textCursor();
    // Positions past the shown text are clamped to its end: with 120 characters shown, 300 puts
    // the caret at 120.
    c.setPosition(Shown(startOffset));
    c.setPosition(Shown(endOffset), QTextCursor::KeepAnchor);
    Box().setTextCursor(c);
  }

  int cursorPosition() const override { return Clamped(Box().textCursor().position()); }
  void setCursorPosition(int position) override {
    QTextCursor c = Box().textCursor();
    c.setPosition(Shown(position));
    Box().setTextCursor(c);
  }

  QString text(int startOffset, int endOffset) const override {
    const QString whole = Whole();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, whole.size());
    const qsizetype to = std::clamp<qsizetype>(endOffset, from, whole.size());
    // Offsets are clamped into the whole page, with the end kept at or after the start. For a
    // 50-character page, (40, 90) gives characters 40 to 49 and (30, 10) gives an empty string.
    return whole.sliced(from, to - from);
  }
  int characterCount() const override { return static_cast<int>(Whole().size()); }

  QRect characterRect(int offset) const override {
    // Characters not yet written have no place on screen and give an empty rectangle.
    if (offset < 0 || offset >= ShownCount()) return {};
    TextBox& box = Box();
    QTextCursor c(box.document());
    c.setPosition(offset);
    QRect r = box.cursorRect(c);
    const QString whole = Whole();
    if (offset < whole.size()) {
      // The caret rectangle is widened to the character's advance, at least 1 pixel, so it covers
      // the letter.
      r.setWidth(std::max(1, box.fontMetrics().horizontalAdvance(whole.at(offset))));
    }
    // Viewport coordinates become screen coordinates.
    return QRect(box.viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    TextBox& box = Box();
    const QPoint local = box.viewport()->mapFromGlobal(point);
    // A point outside the visible text gives -1.
    if (!box.viewport()->rect().contains(local)) return -1;
    return Clamped(box.cursorForPosition(local).position());
  }

  void scrollToSubstring(int startIndex, int /*endIndex*/) override {
    // Only the start is used: the caret goes there, clamped to the shown text, and is scrolled
    // into view.
    setCursorPosition(startIndex);
    Box().ensureCursorVisible();
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = std::max(offset, characterCount());
    return {};
  }

 private:
  TextBox& Box() const { return *static_cast<TextBox*>(widget()); }
  QString Whole() const { return Box().WholePage(); }
  // The characters the box shows now: a place past them is not on screen yet.
  int ShownCount() const { return std::max(0, Box().document()->characterCount() - 1); }
  // ShownCount leaves out the final paragraph separator the document counts, so an empty box gives
  // 0. Shown clamps to the text on screen, Clamped to the whole page.
  int Shown(int offset) const { return std::clamp(offset, 0, ShownCount()); }
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

QAccessibleInterface* ReaderFactory(const QString& className, QObject* object) {
  // Only ClickLabel and TextBox widgets get these interfaces; for any other object nullptr leaves
  // the choice to the other factories.
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("ClickLabel")) {
    return new ClickLabelAccessible(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String("TextBox")) {
    return new TextBoxAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// The page's own writing (a new page, each letter of the typewriter, the caret put back at the
// start) comes as insert, selection and caret events faster than a screen reader reads them,
// and holds back the page's announcement; the text interface has the whole page anyway.
QAccessible::UpdateHandler previousUpdate = nullptr;

// Drops text, selection and caret events from a TextBox while it is Writing; all other events are
// passed on.
void QuietTypewriter(QAccessibleEvent* event) {
  switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
      if (const auto* box = qobject_cast<const TextBox*>(event->object());
          box != nullptr && box->Writing()) {
        return;
      }
      break;
    default:
      break;
  }
  // Events go to the replaced handler if there is one. Otherwise this handler is uninstalled for
  // the call, so updateAccessibility takes the default path instead of coming back here, and it is
  // put back right after.
  if (previousUpdate != nullptr) {
    previousUpdate(event);
    return;
  }
  // Without a handler the event goes to the platform's bridge.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(QuietTypewriter);
}

// What is said of a new page: its title, then the start of its text, cut at a word.
QString PageLine(const PageView& page) {
  constexpr qsizetype kStart = 160;
  const QString title = QString::fromStdU16String(page.Title).simplified();
  QString text;
  for (const std::u16string& line : page.Text) {
    text += QString::fromStdU16String(line) + u' ';
    // Lines are gathered only until the text passes the limit, so a long page is not joined whole.
    if (text.size() > kStart) break;
  }
  text = text.simplified();
  if (text.size() > kStart) {
    const qsizetype blank = text.lastIndexOf(u' ', kStart);
    // The cut goes at the last blank at or before 160 when that blank lies past 80, and hard at
    // 160 otherwise: a blank at 150 cuts at 150, one at 40 cuts at 160.
    qsizetype end = blank > kStart / 2 ? blank : kStart;
    // A character outside the basic plane is not split in half.
    if (text[end - 1].isHighSurrogate()) --end;
    text = text.first(end) + QChar(0x2026);
  }
  // With neither title nor text, a generic phrase is said.
  if (title.isEmpty())
    return text.isEmpty() ? QCoreApplication::translate("Accessibility", "Новая страница") : text;
  if (text.isEmpty()) return title;
  const QChar last = title.back();
  // A title already ending in a full stop, an exclamation or question mark, or an ellipsis is
  // followed by a blank only; any other title gets a full stop and a blank before the text.
  const bool stops = last == u'.' || last == u'!' || last == u'?' || last == QChar(0x2026);
  return title + (stops ? QStringLiteral(" ") : QStringLiteral(". ")) + text;
}

void Describe(QWidget* w, const QString& name, const QString& description) {
  w->setAccessibleName(name);
  w->setAccessibleDescription(description);
}

}  // namespace

void InstallReaderAccessibility() {
  // A second call does nothing, so the handler is never wrapped around itself; previousUpdate
  // keeps the one it replaced.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(ReaderFactory);
  previousUpdate = QAccessible::installUpdateHandler(QuietTypewriter);
}

void DescribeReadingWindow(TForm1& form) {
  struct Description {
    const char* component;
    QString name;
    QString description;
  };
  // Each row names a widget of the form by its object name, with its accessible name and
  // description; an empty description is set as empty.
  const Description descriptions[] = {
      {"Memo1", QCoreApplication::translate("Accessibility", "Текст страницы"),
       QCoreApplication::translate(
           "Accessibility", "Стрелки — читать по строкам; пробел или Enter — сразу весь текст")},
      {"Image1", QCoreApplication::translate("Accessibility", "Картинка страницы"), QString()},
      {"Image2", QCoreApplication::translate("Accessibility", "Фон"), QString()},
      {"Image3", QCoreApplication::translate("Accessibility", "Рамка текста"), QString()},
      {"Image4", QCoreApplication::translate("Accessibility", "Рамка картинки"), QString()},
      {"Edit1", QCoreApplication::translate("Accessibility", "Заголовок страницы"), QString()},
      {"Edit2", QCoreApplication::translate("Accessibility", "Команда панели проверки"), QString()},
      {"Button6", QCoreApplication::translate("Accessibility", "Выполнить команду"), QString()},
      {"BitBtn1", QCoreApplication::translate("Accessibility", "Закрыть"),
       QCoreApplication::translate("Accessibility", "Закрыть историю")},
      {"TrackBar1", QCoreApplication::translate("Accessibility", "Громкость"), QString()},
  };
  for (const Description& d : descriptions) {
    Describe(&NamedWidget<QWidget>(form, QString::fromLatin1(d.component)), d.name, d.description);
  }
  // A choice's name is its caption.
  for (int k = 1; k <= 5; ++k) {
    // Each choice's description gives its number, which is also its key.
    NamedWidget<ClickLabel>(form, QStringLiteral("Label%1").arg(k))
        .setAccessibleDescription(
            QCoreApplication::translate("Accessibility", "Вариант %1, клавиша %1").arg(k));
  }
  NamedWidget<ClickLabel>(form, QStringLiteral("Label6"))
      .setAccessibleDescription(
          QCoreApplication::translate("Accessibility", "Начать историю с первой страницы"));
}

void AnnouncePage(TForm1& form, const PageView& page) {
  auto& memo = NamedWidget<TextBox>(form, QStringLiteral("Memo1"));
  QStringList lines;
  for (const std::u16string& line : page.Text) lines.append(QString::fromStdU16String(line));
  // The whole page is set before Announce is called, so the text interface already holds the new
  // page.
  memo.SetWholePage(lines);
  // A picture is named by its file.
  NamedWidget<PictureBox>(form, QStringLiteral("Image1"))
      .setAccessibleDescription(QString::fromStdU16String(page.Image));
  Announce(&form, PageLine(page));
}
