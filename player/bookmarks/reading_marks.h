// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "script/session/snapshot_file.h"

class BookmarkDialog;
class ErrorReporter;
class QPushButton;
class QWidget;
class StorySession;
class TForm1;

// The program's way of asking a new bookmark's name: a small dialog with «ОК» and «Отмена»,
// filled with `name`; false when the reader cancels.
bool AskBookmarkName(QWidget* parent, QString& name);

// Going back and bookmarks on the reading window: Backspace or «Назад» (a small button in
// the top left corner) returns to the page before; Ctrl+S keeps the page under a name, Ctrl+O
// lists the bookmarks to open or delete one (ReadingKeys calls these for the keys). The session
// resumes the pages; the bookmarks are kept in the player's data folder. Each does nothing
// while a battle or the map has the story.
class ReadingMarks : public QObject {
  Q_OBJECT

 public:
  ReadingMarks(TForm1& form, StorySession& session, ErrorReporter& errors);

  void Back();
  void SaveBookmark();
  void OpenBookmarks();
  const std::vector<Bookmark>& Bookmarks();

  // Asks the new bookmark's name, filled with the page title; false when the reader cancels.
  // A dialog in the program; tests answer for the reader.
  std::function<bool(QWidget* parent, QString& name)> AskName;

  QPushButton* BackButton = nullptr;
  BookmarkDialog* Dialog = nullptr;

 private:
  void Keep();
  void Delete(int row);

  TForm1& form_;
  StorySession& session_;
  ErrorReporter& errors_;
  std::vector<Bookmark> bookmarks_;
  bool loaded_ = false;
};
