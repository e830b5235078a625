// SPDX-License-Identifier: MIT
#include "player/bookmarks/bookmark_dialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Icon size of the list; images are scaled to fit it while keeping their aspect ratio.
constexpr QSize kThumbnail(80, 60);

}  // namespace

BookmarkDialog::BookmarkDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("BookmarkDialog");
  setWindowTitle(QCoreApplication::translate("BookmarkDialog", "Закладки"));
  setModal(true);
  resize(460, 360);

  Rows = new QListWidget(this);
  Rows->setIconSize(kThumbnail);
  OpenButton = new QPushButton(QCoreApplication::translate("BookmarkDialog", "Открыть"), this);
  DeleteButton = new QPushButton(QCoreApplication::translate("BookmarkDialog", "Удалить"), this);
  auto* close = new QPushButton(QCoreApplication::translate("BookmarkDialog", "Закрыть"), this);
  // Enter in the dialog opens the selected bookmark.
  OpenButton->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OpenButton);
  buttons->addWidget(DeleteButton);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Rows);
  layout->addLayout(buttons);

  // Shared by the button and item activation. With no row selected it does nothing, and it records
  // the row before accept(), so Chosen() is valid once exec() returns Accepted.
  const auto open = [this] {
    if (Rows->currentRow() < 0) return;
    chosen_ = Rows->currentRow();
    accept();
  };
  connect(OpenButton, &QPushButton::clicked, this, open);
  connect(Rows, &QListWidget::itemActivated, this, open);
  // The list itself is left unchanged; a listener to DeleteRequested is expected to remove the row
  // and call List again.
  connect(DeleteButton, &QPushButton::clicked, this, [this] {
    if (Rows->currentRow() >= 0) emit DeleteRequested(Rows->currentRow());
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void BookmarkDialog::List(const std::vector<Bookmark>& bookmarks,
                          const std::function<QImage(const ResumeSnapshot&)>& picture) {
  // Each listing resets the choice, so a later Chosen() reflects only this run of the dialog.
  chosen_ = -1;
  const int row = Rows->currentRow();
  Rows->clear();
  for (const Bookmark& b : bookmarks) {
    // Time is read as seconds since the epoch and shown in local time.
    const QString when =
        QDateTime::fromSecsSinceEpoch(b.Snapshot.Time).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    QString title = QString::fromStdU16String(b.Snapshot.Title).simplified();
    // Whitespace in the title is collapsed; a title that ends up empty shows a placeholder.
    if (title.isEmpty()) title = QCoreApplication::translate("BookmarkDialog", "(без заголовка)");
    auto* item = new QListWidgetItem(
        QStringLiteral("%1\n%2 — %3").arg(QString::fromStdU16String(b.Name), title, when), Rows);
    // picture is called once per bookmark; a null image leaves the row without an icon.
    const QImage image = picture(b.Snapshot);
    if (!image.isNull()) {
      item->setIcon(QPixmap::fromImage(
          image.scaled(kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
  }
  // The old selection is restored, clamped to the new length: after deleting the last of five
  // rows, row 4 becomes row 3, and no previous selection (-1) becomes row 0.
  if (Rows->count() > 0) Rows->setCurrentRow(std::clamp(row, 0, Rows->count() - 1));
  // With an empty list, neither Open nor Delete can be pressed.
  OpenButton->setEnabled(Rows->count() > 0);
  DeleteButton->setEnabled(Rows->count() > 0);
}
