// SPDX-License-Identifier: MIT
#include "player/shelf/shelf_window.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

#include "library/shelf.h"
#include "library/story_archive.h"
#include "player/reading/window_pictures.h"

namespace fs = std::filesystem;

namespace {

// QSettings key holding the folders opened in place as a string list; the constructor reads it and
// AddFolder rewrites the whole list each time a folder is added.
const QString kFoldersKey = QStringLiteral("shelf/folders");
// Side in pixels of the square cover: the list's icon size, the box Cover scales into, the
// delegate's cover area and the smallest row height.
constexpr int kCover = 96;

// FromPath and ToPath are used as a pair: the text stored in each item's UserRole comes from
// FromPath, and Select turns it back with ToPath before comparing, so both must keep converting
// through std::string the same way.
QString FromPath(const fs::path& path) {
  return QString::fromStdString(path.string());
}
fs::path ToPath(const QString& text) {
  return fs::path(text.toStdString());
}
QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// Only the cover's own size is decoded: a big picture costs the shelf no more than a small one.
QIcon Cover(const fs::path& file) {
  // Starts as a filled square, so a story with no cover, or one whose picture cannot be read,
  // still gets a full-size icon.
  QPixmap cover(kCover, kCover);
  cover.fill(QColor(0x50, 0x40, 0x30));
  if (!file.empty()) {
    QImageReader reader(FromPath(file));
    // The size is asked for before decoding; when the reader cannot tell it (invalid size) the
    // picture is decoded unscaled. Example: 800x400 scaled into 96x96 with KeepAspectRatio gives
    // 96x48.
    const QSize size = reader.size();
    if (size.isValid()) {
      reader.setScaledSize(size.scaled(kCover, kCover, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    // A decoded image replaces the square whole, so a non-square cover gives a smaller pixmap,
    // which the delegate centres in the 96x96 box.
    if (!image.isNull()) {
      cover = QPixmap::fromImage(image);
    }
  }
  return QIcon(cover);
}

QString WhenText(fs::file_time_type time) {
  // Moves the file-clock time onto the system clock by the gap between the two clocks' current
  // times: a file time 3 minutes before the file clock's now becomes 3 minutes before the system
  // clock's now.
  const auto since = time - fs::file_time_type::clock::now() + std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(since.time_since_epoch()).count();
  // Milliseconds since the system clock's epoch, shown as local time.
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// A story on the shelf: its cover, its title large, then where the reading stopped and when,
// the saved page's title standing out.
class StoryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    // Fills state, palette, font, text and icon from the model for this index.
    initStyleOption(&o, index);
    // The model's own text: the option's has its line ends turned into line separators.
    const QStringList lines = index.data(Qt::DisplayRole).toString().split('\n');
    // With text and icon cleared, drawControl paints only the row's background and selection, and
    // the code below draws the content itself.
    o.text.clear();
    o.icon = QIcon();
    // The list's own style when the option names a widget, else the application's.
    QStyle* style = o.widget != nullptr ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    // Saved and restored around the font and pen changes, so the painter goes back to the view as
    // it came.
    painter->save();
    // Inner rectangle kMargin (4 px) in from every side of the row.
    const QRect r = o.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    icon.paint(painter, QRect(r.topLeft(), QSize(kCover, kCover)), Qt::AlignCenter);
    // Text begins right of the cover and two margins: 96 + 2 * 4 = 104 px from the inner
    // rectangle's left.
    QRect text = r.adjusted(kCover + 2 * kMargin, 0, 0, 0);
    const QColor plain = o.palette.color(
        o.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    for (int i = 0; i < lines.size(); ++i) {
      QFont f = o.font;
      if (i == 0) {
        f.setBold(true);
        f.setPixelSize(TitlePixels(o.font));
      }
      painter->setFont(f);
      // Only the line ItemText builds for the saved page starts with this translated prefix, so
      // translating it here and there with the same context and source text is what makes it stand
      // out; the other lines take the palette's text colour, the highlighted one on a selected
      // row.
      const bool stopped =
          lines[i].startsWith(QCoreApplication::translate("ShelfWindow", "Остановились на"));
      painter->setPen(stopped ? kStoppedColour : plain);
      const QFontMetrics m(f);
      // Too wide a line ends in an ellipsis instead of wrapping, so each model line takes exactly
      // one drawn line, as sizeHint counts them.
      painter->drawText(text, Qt::AlignLeft | Qt::AlignTop,
                        m.elidedText(lines[i], Qt::ElideRight, text.width()));
      // One line spacing down, plus a margin under the title.
      text.setTop(text.top() + m.lineSpacing() + (i == 0 ? kMargin : 0));
    }
    painter->restore();
  }

  // Row height: the title's line spacing, a margin, one normal line spacing per further line, at
  // least the cover's height, plus a margin above and below. Example, with spacings 24 for the
  // title and 18 otherwise and three lines: 24 + 4 + 2 * 18 = 64, raised to 96, plus 8 gives 104.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QStringList lines = index.data(Qt::DisplayRole).toString().split('\n');
    QFont title = option.font;
    title.setPixelSize(TitlePixels(option.font));
    const int height = QFontMetrics(title).lineSpacing() + kMargin +
                       static_cast<int>(lines.size() - 1) * QFontMetrics(option.font).lineSpacing();
    return QSize(kCover * 4, std::max(kCover, height) + 2 * kMargin);
  }

 private:
  static constexpr int kMargin = 4;
  // Pen for the line telling where the reading stopped.
  static inline const QColor kStoppedColour = QColor(0xFF, 0xE0, 0x8A);

  // A font set in points has pixelSize() -1, so the pixel size it resolves to is used instead; a
  // third is added with integer division: 15 px gives 15 + 5 = 20.
  static int TitlePixels(const QFont& font) {
    const int base = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return base + base / 3;
  }
};

// The delegate draws one line per '\n' piece: the title, then either why the story does not open,
// that it was not read yet (Page < 0), or the page where it stopped; a problem wins over a page.
// The time of the last reading follows when known.
QString ItemText(const ShelfStory& story) {
  QString text = FromUtf8(story.Title);
  if (!story.Problem.empty()) {
    text += QCoreApplication::translate("ShelfWindow", "\nНе открывается: %1")
                .arg(FromUtf8(story.Problem));
  } else if (story.Page < 0) {
    text += QCoreApplication::translate("ShelfWindow", "\nЕщё не читали");
  } else {
    // With a page title: the title in guillemets and the number; without one: the number alone.
    const QString page =
        story.PageTitle.empty()
            ? QCoreApplication::translate("ShelfWindow", "страница %1").arg(story.Page)
            : QCoreApplication::translate("ShelfWindow", "«%1» (страница %2)")
                  .arg(FromUtf8(story.PageTitle))
                  .arg(story.Page);
    text += QCoreApplication::translate("ShelfWindow", "\nОстановились на: %1").arg(page);
  }
  if (story.LastRead) {
    text +=
        QCoreApplication::translate("ShelfWindow", "\nЧитали %1").arg(WhenText(*story.LastRead));
  }
  return text;
}

}  // namespace

// cache_ is built from dataFolder_, which the class declares before it and so is already set here;
// an empty data folder gives the cache an empty path.
ShelfWindow::ShelfWindow(fs::path dataFolder, QSettings* store, ConfirmFunction confirm,
                         QWidget* parent)
    : QWidget(parent),
      dataFolder_(std::move(dataFolder)),
      store_(store),
      confirm_(confirm),
      cache_(dataFolder_.empty() ? fs::path() : dataFolder_ / "shelf-cache.txt") {
  setObjectName(QStringLiteral("Shelf"));
  setWindowTitle(QCoreApplication::translate("ShelfWindow", "Полка историй"));
  setAcceptDrops(true);
  // Without a store the list starts empty, and folders added last only for this run.
  if (store_ != nullptr) otherFolders_ = store_->value(kFoldersKey).toStringList();
  // The reading window's night: its background, white text, the page text's font.
  QPalette night = palette();
  night.setColor(QPalette::Window, NightColour());
  night.setColor(QPalette::WindowText, Qt::white);
  night.setColor(QPalette::Base, QColor(0x24, 0x20, 0x40));
  night.setColor(QPalette::AlternateBase, QColor(0x2C, 0x27, 0x4C));
  night.setColor(QPalette::Text, Qt::white);
  night.setColor(QPalette::Button, QColor(0x34, 0x2E, 0x5A));
  night.setColor(QPalette::ButtonText, Qt::white);
  night.setColor(QPalette::Highlight, QColor(0x5A, 0x4A, 0x9A));
  night.setColor(QPalette::HighlightedText, Qt::white);
  night.setColor(QPalette::ToolTipBase, QColor(0x24, 0x20, 0x40));
  night.setColor(QPalette::ToolTipText, Qt::white);
  night.setColor(QPalette::PlaceholderText, QColor(0xB0, 0xA8, 0xD0));
  night.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x88, 0xB0));
  // Set on the window, so the list, labels and buttons inherit it; with auto-fill the Window
  // colour is painted before paintEvent, and it shows when there is no background picture.
  setPalette(night);
  setAutoFillBackground(true);
  // Arial, or any sans-serif font through the style hint, at 15 px; the delegate reads it back
  // from the option's font.
  QFont text(QStringLiteral("Arial"));
  text.setStyleHint(QFont::SansSerif);
  text.setPixelSize(15);
  setFont(text);

  auto* layout = new QVBoxLayout(this);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("ShelfMessage"));
  message_->setWordWrap(true);
  // Hidden until ShowMessage gets non-empty text.
  message_->hide();
  layout->addWidget(message_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ShelfStories"));
  list_->setIconSize(QSize(kCover, kCover));
  list_->setAccessibleName(QCoreApplication::translate("ShelfWindow", "Истории"));
  // The list owns the delegate and deletes it with itself.
  list_->setItemDelegate(new StoryDelegate(list_));
  // Rows differ in height, as stories have different numbers of lines.
  list_->setUniformItemSizes(false);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  read_ = new QPushButton(QCoreApplication::translate("ShelfWindow", "Читать"), this);
  read_->setObjectName(QStringLiteral("ShelfRead"));
  read_->setDefault(true);
  auto* folder =
      new QPushButton(QCoreApplication::translate("ShelfWindow", "Открыть папку…"), this);
  folder->setObjectName(QStringLiteral("ShelfOpenFolder"));
  auto* archive =
      new QPushButton(QCoreApplication::translate("ShelfWindow", "Открыть архив…"), this);
  archive->setObjectName(QStringLiteral("ShelfOpenArchive"));
  buttons->addWidget(read_);
  buttons->addStretch();
  buttons->addWidget(folder);
  buttons->addWidget(archive);
  layout->addLayout(buttons);
  auto* hint = new QLabel(
      QCoreApplication::translate(
          "ShelfWindow", "Папку истории или архив (.zip, .7z, .tar.gz) можно перетащить сюда."),
      this);
  layout->addWidget(hint);

  // The button and activating a row both lead to OpenChosen.
  connect(read_, &QPushButton::clicked, this, &ShelfWindow::OpenChosen);
  connect(list_, &QListWidget::itemActivated, this, &ShelfWindow::OpenChosen);
  connect(folder, &QPushButton::clicked, this, &ShelfWindow::ChooseFolder);
  connect(archive, &QPushButton::clicked, this, &ShelfWindow::ChooseArchive);
  resize(640, 560);
  // Called last: Refresh needs list_ and read_ to exist.
  Refresh();
}

fs::path ShelfWindow::StoriesFolder() const {
  // With an empty data folder this is the relative path "stories".
  return dataFolder_ / "stories";
}

void ShelfWindow::Refresh() {
  // The chosen story is remembered by its folder text before clear() deletes the items, so it can
  // be chosen again when it is still listed.
  const QString chosen = list_->currentItem() != nullptr
                             ? list_->currentItem()->data(Qt::UserRole).toString()
                             : QString();
  std::vector<fs::path> others;
  for (const QString& folder : otherFolders_) others.push_back(ToPath(folder));
  list_->clear();
  // ListShelf takes the cache so unchanged stories need not be compiled again; saving right after
  // keeps what it learned for the next Refresh and the next run.
  const std::vector<ShelfStory> shelf = ListShelf(StoriesFolder(), others, &cache_);
  cache_.Save();
  for (const ShelfStory& story : shelf) {
    auto* item = new QListWidgetItem(Cover(story.Cover), ItemText(story), list_);
    item->setData(Qt::UserRole, FromPath(story.Folder));
    if (item->data(Qt::UserRole).toString() == chosen) list_->setCurrentItem(item);
  }
  // When the chosen story is gone, or none was chosen, the first row is taken.
  if (list_->currentItem() == nullptr && list_->count() > 0) list_->setCurrentRow(0);
  // Reading is disabled on an empty shelf; OpenChosen returns on no current row as well.
  read_->setEnabled(list_->count() > 0);
}

void ShelfWindow::ShowMessage(const QString& text) {
  message_->setText(text);
  // Empty text hides the line, so it leaves no gap above the list.
  message_->setVisible(!text.isEmpty());
}

QString ShelfWindow::Message() const {
  return message_->text();
}

bool ShelfWindow::AddFolder(const fs::path& given) {
  std::error_code ec;
  // Made absolute and normalized, so a relative or "a/../b" path names the folder the same way as
  // the stored list and StoriesFolder.
  const fs::path folder = fs::absolute(given, ec).lexically_normal();
  // With an error code this yields false on failure, so an unreadable folder gets the same message
  // as one without story.pas.
  if (!fs::is_regular_file(folder / "story.pas", ec)) {
    ShowMessage(QCoreApplication::translate("ShelfWindow", "В папке «%1» нет истории (story.pas).")
                    .arg(FromPath(folder)));
    return false;
  }
  const QString name = FromPath(folder);
  // Folders directly in stories/ are listed from there anyway; only others are remembered, each
  // once.
  if (folder.parent_path() != StoriesFolder() && !otherFolders_.contains(name)) {
    otherFolders_.append(name);
    if (store_ != nullptr) store_->setValue(kFoldersKey, otherFolders_);
  }
  ShowMessage(QString());
  Refresh();
  // After Refresh, which rebuilds the items Select looks through.
  Select(folder);
  return true;
}

std::optional<fs::path> ShelfWindow::AddArchive(const fs::path& archive) {
  // First try without replacing; Exists means a story folder of that name is already there, and
  // only after the reader agrees is the import repeated with replacing allowed.
  ArchiveImport result = ImportStoryArchive(archive, StoriesFolder());
  if (result.What == ArchiveImport::Outcome::Exists) {
    const QString question = QCoreApplication::translate(
                                 "ShelfWindow",
                                 "История «%1» уже есть на полке. Заменить её историей из архива? "
                                 "Прочитанное в ней сохранится.")
                                 .arg(FromPath(result.Folder.filename()));
    // Declining clears the message and leaves the existing story chosen.
    if (!Confirmed(confirm_, this, question)) {
      ShowMessage(QString());
      Select(result.Folder);
      return std::nullopt;
    }
    result = ImportStoryArchive(archive, StoriesFolder(), true);
  }
  // Any outcome but Imported, from either call, shows the library's message.
  if (result.What != ArchiveImport::Outcome::Imported) {
    ShowMessage(FromUtf8(result.Message));
    return std::nullopt;
  }
  ShowMessage(QString());
  Refresh();
  Select(result.Folder);
  return result.Folder;
}

void ShelfWindow::Select(const fs::path& folder) {
  for (int i = 0; i < list_->count(); ++i) {
    // Paths compare element by element; with no match the selection stays as it was.
    if (ToPath(list_->item(i)->data(Qt::UserRole).toString()) == folder) list_->setCurrentRow(i);
  }
}

void ShelfWindow::OpenChosen() {
  if (list_->currentItem() == nullptr) return;
  emit OpenStory(list_->currentItem()->data(Qt::UserRole).toString());
}

void ShelfWindow::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(
      this, QCoreApplication::translate("ShelfWindow", "Папка истории"));
  // Empty when the dialog is cancelled.
  if (!folder.isEmpty()) AddFolder(ToPath(folder));
}

void ShelfWindow::ChooseArchive() {
  const QString file = QFileDialog::getOpenFileName(
      this, QCoreApplication::translate("ShelfWindow", "Архив истории"), QString(),
      QCoreApplication::translate(
          "ShelfWindow",
          "Архивы историй (*.zip *.7z *.tar.gz *.tgz *.tar.bz2 *.tar.xz *.tar *.rar);;"
          "Все файлы (*)"));
  if (!file.isEmpty()) AddArchive(ToPath(file));
}

void ShelfWindow::AddDropped(const fs::path& path) {
  std::error_code ec;
  // A folder goes to AddFolder; anything else, even a path that does not exist (is_directory is
  // false on error), goes to the archive import, which reports it.
  if (fs::is_directory(path, ec)) {
    AddFolder(path);
  } else {
    AddArchive(path);
  }
}

// The reading window's own background, covering the window in its proportions.
void ShelfWindow::paintEvent(QPaintEvent*) {
  // Static: read once per run and shared by every shelf window.
  static const QImage background = BuiltInPictures().Background;
  if (background.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Scaled until both sides cover the window, then centred, with the overflow cut off evenly.
  // Example: a 1000x500 picture in a 640x560 window becomes 1120x560 at x = (640 - 1120) / 2 =
  // -240.
  const QSize shown = background.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
  const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  painter.drawImage(target, background);
}

void ShelfWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; dropEvent picks the local ones.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ShelfWindow::dropEvent(QDropEvent* event) {
  // Non-local URLs are skipped; local ones are added in order, so the last message stays shown and
  // the last one added ends up chosen.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) AddDropped(ToPath(url.toLocalFile()));
  }
  event->acceptProposedAction();
}
