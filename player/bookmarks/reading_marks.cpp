// SPDX-License-Identifier: MIT
#include "player/bookmarks/reading_marks.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

#include "player/bookmarks/bookmark_dialog.h"
#include "player/messages/guard.h"
#include "player/reading/main_window.h"
#include "player/start/local_path.h"
#include "script/interpreter/story_folder.h"
#include "script/session/story_session.h"

namespace {

constexpr QSize kThumbnail(80, 60);
// The cap on pixels decoded for a thumbnail: 8192 × 8192 is exactly the limit and is read, while
// anything larger is skipped.
constexpr qint64 kLargestPicture = 64LL * 1024 * 1024;  // pixels read for a thumbnail

}  // namespace

// Runs a modal input dialog and writes back to name only when the reader accepts.
bool AskBookmarkName(QWidget* parent, QString& name) {
  QInputDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("BookmarkName"));
  dialog.setWindowTitle(QCoreApplication::translate("ReadingMarks", "Закладка"));
  dialog.setLabelText(QCoreApplication::translate("ReadingMarks", "Название закладки:"));
  dialog.setTextValue(name);
  // Russian whether or not Qt's own translations are installed.
  dialog.setOkButtonText(QCoreApplication::translate("ReadingMarks", "ОК"));
  dialog.setCancelButtonText(QCoreApplication::translate("ReadingMarks", "Отмена"));
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.textValue();
  return true;
}

namespace {

// The page picture, read only as large as its small copy needs.
QImage Thumbnail(const ResumeSnapshot& s) {
  // No picture name means no thumbnail, and the row shows no icon.
  if (s.Picture.empty()) return {};
  QImageReader reader(LocalPath(StoryFile(std::filesystem::path(s.State.Folder), s.Picture)));
  // The size is taken from the image header before any pixels are decoded; an unreadable file
  // yields an invalid size and a null image.
  const QSize size = reader.size();
  // Widening to 64 bits keeps width × height from overflowing int on huge images.
  if (!size.isValid() || qint64{size.width()} * size.height() > kLargestPicture) return {};
  // The decoder is asked for the small size directly, so a large page picture is never decoded at
  // full size.
  reader.setScaledSize(size.scaled(kThumbnail, Qt::KeepAspectRatio));
  return reader.read();
}

}  // namespace

// Parented to the form, so it is deleted along with it; AskName defaults to the real dialog, and
// the single BookmarkDialog is reused by each OpenBookmarks call.
ReadingMarks::ReadingMarks(TForm1& form, StorySession& session, ErrorReporter& errors)
    : QObject(&form), form_(form), session_(session), errors_(errors) {
  AskName = AskBookmarkName;
  BackButton = new QPushButton(QCoreApplication::translate("ReadingMarks", "Назад"), &form);
  BackButton->setObjectName("BackButton");
  BackButton->setToolTip(
      QCoreApplication::translate("ReadingMarks", "На страницу назад (Backspace)"));
  // Tab reaches it; a click leaves the focus where it was.
  BackButton->setFocusPolicy(Qt::TabFocus);
  BackButton->setGeometry(2, 2, 60, 22);
  BackButton->raise();
  connect(BackButton, &QPushButton::clicked, this, &ReadingMarks::Back);

  Dialog = new BookmarkDialog(&form);
  connect(Dialog, &BookmarkDialog::DeleteRequested, this, &ReadingMarks::Delete);
}

void ReadingMarks::Back() {
  if (!form_.WaitsForChoice()) return;
  // A failure in the session is reported through errors_ instead of escaping the slot.
  Guarded(errors_, [this] { session_.Back(); });
}

const std::vector<Bookmark>& ReadingMarks::Bookmarks() {
  if (!loaded_) {
    // Set before loading, so a load that fails is reported once and not retried; the list the
    // store returned is kept either way.
    loaded_ = true;
    std::string told;
    bookmarks_ = session_.Store().LoadBookmarks(told);
    if (!told.empty()) errors_.ReportError(QString::fromStdString(told));
  }
  return bookmarks_;
}

void ReadingMarks::SaveBookmark() {
  if (!form_.WaitsForChoice()) return;
  // Called for its side effect of loading the stored bookmarks first; otherwise Keep would
  // overwrite the store with only the new one.
  Bookmarks();
  // Taken before the name is asked, so it is the page on screen at the moment of saving.
  ResumeSnapshot snapshot = session_.Snapshot();
  QString name = QString::fromStdU16String(snapshot.Title).simplified();
  if (!AskName || !AskName(&form_, name)) return;
  name = name.simplified();
  if (name.isEmpty())
    name = QCoreApplication::translate("ReadingMarks", "Закладка %1").arg(bookmarks_.size() + 1);
  bookmarks_.push_back(Bookmark{name.toStdU16String(), std::move(snapshot)});
  Keep();
}

void ReadingMarks::OpenBookmarks() {
  if (!form_.WaitsForChoice()) return;
  Dialog->List(Bookmarks(), Thumbnail);
  if (Dialog->exec() != QDialog::Accepted) return;
  const int row = Dialog->Chosen();
  // The row is checked against the current list, since deletions made while the dialog was open
  // have shortened it.
  if (row < 0 || static_cast<size_t>(row) >= bookmarks_.size()) return;
  const ResumeSnapshot snapshot = bookmarks_[static_cast<size_t>(row)].Snapshot;
  Guarded(errors_, [&] { session_.Restore(snapshot); });
}

void ReadingMarks::Delete(int row) {
  // An out-of-range row is ignored.
  if (row < 0 || static_cast<size_t>(row) >= bookmarks_.size()) return;
  bookmarks_.erase(bookmarks_.begin() + row);
  // The change is saved first and the dialog relisted next, so the open dialog shows the shortened
  // list with a clamped selection.
  Keep();
  Dialog->List(bookmarks_, Thumbnail);
}

void ReadingMarks::Keep() {
  // Writes the whole list each time; a failure is reported, and the in-memory list keeps the
  // change.
  const std::string told = session_.Store().SaveBookmarks(bookmarks_);
  if (!told.empty()) errors_.ReportError(QString::fromStdString(told));
}
