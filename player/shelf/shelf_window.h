// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>

#include <QString>
#include <QWidget>

#include "library/shelf.h"
#include "player/messages/confirm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSettings;

// The reader's shelf: the stories of the data folder's stories/ and the folders the reader
// opened in place, each with its cover, title, how far the reading got and when, the last
// read first. Folders and archives are added with the buttons or by dropping them here.
class ShelfWindow : public QWidget {
  Q_OBJECT

 public:
  // store keeps the folders opened in place (null: kept for this run only).
  ShelfWindow(std::filesystem::path dataFolder, QSettings* store, ConfirmFunction confirm,
              QWidget* parent = nullptr);

  std::filesystem::path StoriesFolder() const;
  // Lists the stories anew.
  void Refresh();
  // A line above the stories: what went wrong, or what was added.
  void ShowMessage(const QString& text);
  QString Message() const;

  // Puts a story folder on the shelf where it is; false (with the message shown) when it
  // holds no story.
  bool AddFolder(const std::filesystem::path& folder);
  // Unpacks an archive onto the shelf, asking before it replaces a story of the same name;
  // the story's folder, or nothing (the message shown).
  std::optional<std::filesystem::path> AddArchive(const std::filesystem::path& archive);
  // Marks the story as the chosen one on the shelf.
  void Select(const std::filesystem::path& folder);
  // How many stories Refresh has compiled so far; unchanged ones come from the cache.
  int Compiled() const { return cache_.Compiled(); }

 signals:
  // The reader wants to read the story of this folder.
  void OpenStory(const QString& folder);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void OpenChosen();
  void ChooseFolder();
  void ChooseArchive();
  void AddDropped(const std::filesystem::path& path);

  std::filesystem::path dataFolder_;
  QSettings* store_;
  ConfirmFunction confirm_;
  QStringList otherFolders_;
  ShelfCache cache_;
  QLabel* message_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* read_ = nullptr;
};
