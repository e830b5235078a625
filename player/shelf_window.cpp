// SPDX-License-Identifier: MIT
#include "player/shelf_window.h"

#include <vector>

#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include "library/shelf.h"
#include "library/story_archive.h"

namespace fs = std::filesystem;

namespace {

// QSettings key holding the folders opened in place as a string list; the constructor reads it and
// AddFolder rewrites the whole list each time a folder is added.
const QString kFoldersKey = QStringLiteral("shelf/folders");
constexpr int kCover = 96;

// FromPath and ToPath are used as a pair: each item's UserRole text comes from FromPath and Select
// turns it back with ToPath before comparing.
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
    // The size is asked for before decoding; when unknown, the picture is decoded unscaled.
    // Example: 800x400 scaled into 96x96 with KeepAspectRatio gives 96x48.
    const QSize size = reader.size();
    if (size.isValid()) {
      reader.setScaledSize(size.scaled(kCover, kCover, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (!image.isNull()) {
      cover = QPixmap::fromImage(image);
    }
  }
  return QIcon(cover);
}

QString WhenText(fs::file_time_type time) {
  // Moves the file-clock time onto the system clock by the gap between the two clocks' current
  // times: 3 minutes before the file clock's now becomes 3 minutes before the system clock's now.
  const auto since = time - fs::file_time_type::clock::now() + std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(since.time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Lines split by '\n', which the list shows as they are: the title, then why the story does not
// open, that it was not read yet (Page < 0), or the page where it stopped; a problem wins over a
// page. The time of the last reading follows when known.
QString ItemText(const ShelfStory& story) {
  QString text = FromUtf8(story.Title);
  if (!story.Problem.empty()) {
    text += QStringLiteral("\nНе открывается: %1").arg(FromUtf8(story.Problem));
  } else if (story.Page < 0) {
    text += QStringLiteral("\nЕщё не читали");
  } else {
    // With a page title: the title in guillemets and the number; without one: the number alone.
    const QString page =
        story.PageTitle.empty()
            ? QStringLiteral("страница %1").arg(story.Page)
            : QStringLiteral("«%1» (страница %2)").arg(FromUtf8(story.PageTitle)).arg(story.Page);
    text += QStringLiteral("\nОстановились на: %1").arg(page);
  }
  if (story.LastRead) text += QStringLiteral("\nЧитали %1").arg(WhenText(*story.LastRead));
  return text;
}

}  // namespace

ShelfWindow::ShelfWindow(fs::path dataFolder, QSettings* store, ConfirmFunction confirm,
                         QWidget* parent)
    : QWidget(parent), dataFolder_(std::move(dataFolder)), store_(store), confirm_(confirm) {
  setObjectName(QStringLiteral("Shelf"));
  setWindowTitle(QStringLiteral("Полка историй"));
  setAcceptDrops(true);
  // Without a store the list starts empty, and folders added last only for this run.
  if (store_ != nullptr) otherFolders_ = store_->value(kFoldersKey).toStringList();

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
  list_->setAccessibleName(QStringLiteral("Истории"));
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  read_ = new QPushButton(QStringLiteral("Читать"), this);
  read_->setObjectName(QStringLiteral("ShelfRead"));
  read_->setDefault(true);
  auto* folder = new QPushButton(QStringLiteral("Открыть папку…"), this);
  folder->setObjectName(QStringLiteral("ShelfOpenFolder"));
  auto* archive = new QPushButton(QStringLiteral("Открыть архив…"), this);
  archive->setObjectName(QStringLiteral("ShelfOpenArchive"));
  buttons->addWidget(read_);
  buttons->addStretch();
  buttons->addWidget(folder);
  buttons->addWidget(archive);
  layout->addLayout(buttons);
  auto* hint = new QLabel(
      QStringLiteral("Папку истории или архив (.zip, .7z, .tar.gz) можно перетащить сюда."), this);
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
  // be chosen again when still listed.
  const QString chosen = list_->currentItem() != nullptr
                             ? list_->currentItem()->data(Qt::UserRole).toString()
                             : QString();
  std::vector<fs::path> others;
  for (const QString& folder : otherFolders_) others.push_back(ToPath(folder));
  list_->clear();
  // Every story is read again through ListShelf on each Refresh, in the order it returns them.
  for (const ShelfStory& story : ListShelf(StoriesFolder(), others)) {
    auto* item = new QListWidgetItem(Cover(story.Cover), ItemText(story), list_);
    item->setData(Qt::UserRole, FromPath(story.Folder));
    if (item->data(Qt::UserRole).toString() == chosen) list_->setCurrentItem(item);
  }
  // When the chosen story is gone, or none was chosen, the first row is taken.
  if (list_->currentItem() == nullptr && list_->count() > 0) list_->setCurrentRow(0);
  // Reading is disabled on an empty shelf; OpenChosen also returns on no current row.
  read_->setEnabled(list_->count() > 0);
}

void ShelfWindow::ShowMessage(const QString& text) {
  message_->setText(text);
  message_->setVisible(!text.isEmpty());
}

QString ShelfWindow::Message() const {
  return message_->text();
}

bool ShelfWindow::AddFolder(const fs::path& given) {
  std::error_code ec;
  // Made absolute and normalized, so relative and "a/../b" paths name the folder as the stored
  // list and StoriesFolder do.
  const fs::path folder = fs::absolute(given, ec).lexically_normal();
  // With an error code this yields false on failure, so an unreadable folder gets the same message
  // as one without story.pas.
  if (!fs::is_regular_file(folder / "story.pas", ec)) {
    ShowMessage(QStringLiteral("В папке «%1» нет истории (story.pas).").arg(FromPath(folder)));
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
  // First try without replacing; Exists means a story of that name is already there, and only with
  // the reader's consent is it imported again with replacing allowed.
  ArchiveImport result = ImportStoryArchive(archive, StoriesFolder());
  if (result.What == ArchiveImport::Outcome::Exists) {
    const QString question = QStringLiteral(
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
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка истории"));
  // Empty when the dialog is cancelled.
  if (!folder.isEmpty()) AddFolder(ToPath(folder));
}

void ShelfWindow::ChooseArchive() {
  const QString file = QFileDialog::getOpenFileName(
      this, QStringLiteral("Архив истории"), QString(),
      QStringLiteral("Архивы историй (*.zip *.7z *.tar.gz *.tgz *.tar.bz2 *.tar.xz *.tar *.rar);;"
                     "Все файлы (*)"));
  if (!file.isEmpty()) AddArchive(ToPath(file));
}

void ShelfWindow::AddDropped(const fs::path& path) {
  std::error_code ec;
  // A folder goes to AddFolder; anything else, even a missing path (is_directory is false on
  // error), goes to the archive import, which reports it.
  if (fs::is_directory(path, ec)) {
    AddFolder(path);
  } else {
    AddArchive(path);
  }
}

void ShelfWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag with URLs is accepted here; dropEvent picks the local ones.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ShelfWindow::dropEvent(QDropEvent* event) {
  // Non-local URLs are skipped; local ones are added in order, so the last message stays and the
  // last one added ends up chosen.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) AddDropped(ToPath(url.toLocalFile()));
  }
  event->acceptProposedAction();
}
