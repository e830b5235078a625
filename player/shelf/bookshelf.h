// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QObject>
#include <QStringList>

#include "player/messages/error_reporter.h"
#include "player/start/story_player.h"

class QSettings;
class ShelfWindow;

// The program started on the shelf: the shelf window, and the story the reader opened from it
// played in the reading window until the reader goes back. A story that cannot be opened
// sends the reader back to the shelf with its message.
class Bookshelf : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    std::filesystem::path DataFolder;
    QSettings* Store = nullptr;  // the folders opened in place
    ConfirmFunction Confirm;
    // The services of a story's player; errors is where its failed handlers report.
    std::function<PlayerServices(const std::filesystem::path& folder, ErrorReporter& errors)>
        Services;
    // Readies a player before it starts (the reader's settings, message parent, ...).
    std::function<void(StoryPlayer&)> Prepare = {};
    // Where failed handlers report once the story is open.
    ErrorReporter* Errors = nullptr;
  };

  explicit Bookshelf(Parts parts);
  ~Bookshelf() override;

  ShelfWindow& Shelf() { return *shelf_; }
  // The story being read, or null on the shelf.
  StoryPlayer* Player() { return player_.get(); }

  // Shows the shelf, listed anew.
  void ShowShelf();
  // Plays the story of the folder; false when it did not open (the shelf shows why).
  bool Play(const std::filesystem::path& folder);
  // Unpacks the archive onto the shelf and plays it; false leaves the reader on the shelf.
  bool PlayArchive(const std::filesystem::path& archive);

 signals:
  // The reader is back on the shelf.
  void ShelfShown();

 private:
  // Keeps what a starting story reports: the shelf tells it if the story does not open.
  class StartReporter : public ErrorReporter {
   public:
    void ReportError(const QString& message) override;
    bool Starting = true;
    QStringList Caught;
    ErrorReporter* Then = nullptr;
  };

  void BackToShelf();

  Parts parts_;
  std::unique_ptr<ShelfWindow> shelf_;
  StartReporter errors_;
  std::unique_ptr<StoryPlayer> player_;
};
