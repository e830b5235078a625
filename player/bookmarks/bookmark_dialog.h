// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QImage>

#include "script/session/snapshot_file.h"

class QListWidget;
class QPushButton;

// The list of bookmarks («Закладки»): each with its page title, its date and a small copy of
// its page picture. «Открыть» (or a double click) opens the chosen one, «Удалить» deletes it.
class BookmarkDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BookmarkDialog(QWidget* parent = nullptr);

  // Lists the bookmarks; picture gives a page picture by its name (a null image when none).
  void List(const std::vector<Bookmark>& bookmarks,
            const std::function<QImage(const ResumeSnapshot&)>& picture);
  // The row chosen by «Открыть», -1 before.
  int Chosen() const { return chosen_; }

  QListWidget* Rows = nullptr;
  QPushButton* OpenButton = nullptr;
  QPushButton* DeleteButton = nullptr;

 signals:
  void DeleteRequested(int row);

 private:
  int chosen_ = -1;
};
